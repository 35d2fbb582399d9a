#pragma once
// One linked shader program. Vertex inputs and fragment outputs are bound by explicit
// `layout(location = N)` in the sources.
#include <string>
#include <string_view>
#include <unordered_map>

#include "frontend/glsl.h"
#include "platform/core/math.h"

namespace fe {

class ShaderProgram {
 public:
  // Compiles and links both stages; throws FrontendError naming the program and carrying the
  // driver's log when either fails.
  ShaderProgram(GlslDialect dialect, std::string_view name, std::string_view vertexBody,
                std::string_view fragmentBody);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void use() const;
  // -1 for a uniform the program does not have (or the compiler removed).
  int uniform(const char* name);
  void set(const char* name, int v);
  void set(const char* name, float v);
  void set(const char* name, const eng::Vec2& v);
  void set(const char* name, const eng::Vec3& v);
  void set(const char* name, const eng::Vec4& v);
  void set(const char* name, const glm::mat4& m);

 private:
  unsigned id_ = 0;
  std::string name_;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace fe
