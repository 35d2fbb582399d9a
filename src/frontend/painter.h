#pragma once
// Flat 2D drawing in screen pixels (origin at the lower left) for the UI and the overlays:
// coloured and textured triangles, batched until the texture changes.
#include <initializer_list>
#include <memory>
#include <vector>

#include "frontend/frame_stats.h"
#include "frontend/glsl.h"
#include "platform/core/math.h"
#include "platform/ui/rect_layout.h"

namespace fe {

class ShaderProgram;

struct PaintVertex {
  eng::Vec2 position;
  eng::Vec2 uv;
  glm::vec4 color;
};

class Painter {
 public:
  explicit Painter(GlslDialect dialect);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Starts drawing over the framebuffer bound now, `width` x `height` pixels.
  void begin(int width, int height, FrameStats* stats);
  // Starts drawing shapes laid out in a `size` rectangle that `toClip` places in a view (a
  // canvas in the world), into the viewport set now: hidden by the depth drawn there, writing
  // none of their own.
  void beginPlaced(const glm::mat4& toClip, eng::Vec2 size, FrameStats* stats);
  void end();  // draws what is batched

  // Texture 0 is plain white: the colour alone.
  void rect(const eng::UiRect& r, const glm::vec4& color, unsigned texture = 0,
            eng::Vec2 uv0 = {0, 1}, eng::Vec2 uv1 = {1, 0});
  void roundedRect(const eng::UiRect& r, float radius, const glm::vec4& color);
  void frame(const eng::UiRect& r, float thickness, const glm::vec4& color);
  // Triangles given in r's unit square; texture coordinates follow the unit square, with v
  // flipped when the texture's rows run top first (pictures, text).
  void unitTriangles(const std::vector<eng::Vec2>& tris, const eng::UiRect& r,
                     const glm::vec4& color, unsigned texture = 0, bool topFirst = true);
  void triangles(const std::vector<PaintVertex>& v, unsigned texture = 0);

  // A 2D affine map applied to what is drawn from now on (a turned needle, a turned wheel), in
  // the painter's units; identity at each begin.
  void setTransform(const glm::mat3& m);
  const glm::mat3& transform() const { return transform_; }

  unsigned whiteTexture() const { return white_; }
  eng::Vec2 size() const { return size_; }

 private:
  void useTexture(unsigned texture);
  void flush();
  void put(std::initializer_list<PaintVertex> vertices);
  void start(const glm::mat4& toClip, eng::Vec2 size, bool depthTested, FrameStats* stats);

  std::unique_ptr<ShaderProgram> shader_;
  unsigned vao_ = 0, vbo_ = 0, white_ = 0;
  unsigned texture_ = 0;
  std::vector<PaintVertex> batch_;
  eng::Vec2 size_{1};
  glm::mat3 transform_{1};
  bool turned_ = false;
  FrameStats* stats_ = nullptr;
};

}  // namespace fe
