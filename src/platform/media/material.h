#pragma once
// Materials kept headless: a shader by name and the colour and number properties set on it. A
// front end draws from these; the game only sets them.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/value_type.h"

namespace eng {

// Shaders known by name; lookup of an unknown name gives null, as on the platform.
bool shaderExists(const std::string& name);
// The shader of that name, or none: what the platform's lookup by name answers.
std::optional<std::string> findShader(const std::string& name);
// Every shader name the lookup knows, in a fixed order.
const std::vector<std::string>& knownShaders();

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
 public:
  // The name is kept as given; make materials from a lookup (findShader or create) so that an
  // unknown shader never gets this far.
  explicit Material(std::string shader) : shader_(std::move(shader)) {}
  // A material on the named shader, or null (with an error in the log) when there is none.
  static MaterialPtr create(const std::string& shader);

  const std::string& shader() const { return shader_; }
  void setShader(std::string s) { shader_ = std::move(s); }
  void setColor(const std::string& property, const Color& c) { colors_[property] = c; }
  // White for a property never set (the shaders' default).
  Color color(const std::string& property) const;
  bool hasColor(const std::string& property) const { return colors_.count(property) != 0; }
  const std::map<std::string, Color>& colors() const { return colors_; }
  void setFloat(const std::string& property, float v) { floats_[property] = v; }
  float getFloat(const std::string& property) const;  // 0 when never set
  bool hasFloat(const std::string& property) const { return floats_.count(property) != 0; }
  const std::map<std::string, float>& floats() const { return floats_; }

 private:
  std::string shader_;
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
};

// Materials in scene data: a shader name ("Standard"), or
// {"shader": "Unlit/Color", "colors": {"_Color": [r, g, b, a]}, "floats": {"_Intensity": 0.1}}.
// An unknown shader is a data error. Copying an object copies its materials, so each copy can
// be recoloured on its own.
const ValueType& materialType();
template <>
struct ValueTraits<MaterialPtr> {
  static const ValueType& get() { return materialType(); }
};

}  // namespace eng
