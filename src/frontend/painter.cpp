/*
 * Gathers coloured, textured triangles in one list and sends them to OpenGL in a single draw when
 * the texture changes or drawing ends. The shape methods choose a texture through useTexture and
 * then append corners through put, which applies the current transform. Shapes belong between
 * begin or beginPlaced and end, since start sets the shader, projection and blending that flush
 * relies on but does not set again. Later shapes cover earlier ones, so the order of calls is the
 * order of layers.
 */
#include "frontend/painter.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "frontend/gl_objects.h"
#include "frontend/shader_program.h"

namespace fe {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColor;
void main() { oColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace

Painter::Painter(GlslDialect dialect) {
  shader_ = std::make_unique<ShaderProgram>(dialect, "ui", kVertex, kFragment);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array remembers this layout, so flush only has to bind it before drawing. Locations
  // 0, 1 and 2 must match those written in kVertex.
  floatAttribute(0, 2, sizeof(PaintVertex), offsetof(PaintVertex, position));
  floatAttribute(1, 2, sizeof(PaintVertex), offsetof(PaintVertex, uv));
  floatAttribute(2, 4, sizeof(PaintVertex), offsetof(PaintVertex, color));
  glBindVertexArray(0);
  // The shader multiplies texture by colour, so a white pixel leaves the colour as it is and plain
  // shapes need no second shader.
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = newTexture(GL_RGBA8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

Painter::~Painter() {
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void Painter::begin(int width, int height, FrameStats* stats) {
  glViewport(0, 0, width, height);
  const eng::Vec2 size(static_cast<float>(width), static_cast<float>(height));
  start(glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f), size, false, stats);
}

void Painter::beginPlaced(const glm::mat4& toClip, eng::Vec2 size, FrameStats* stats) {
  start(toClip, size, true, stats);
}

void Painter::start(const glm::mat4& toClip, eng::Vec2 size, bool depthTested, FrameStats* stats) {
  size_ = size;
  stats_ = stats;
  // Starting from the white texture lets the first plain shapes join the batch without a flush;
  // vertices left from before are dropped, not drawn.
  texture_ = white_;
  batch_.clear();
  setTransform(glm::mat3(1));
  if (depthTested) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  // With depth writes off, shapes in one plane do not hide each other.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colours are expected with plain alpha, not already multiplied by it.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  shader_->use();
  shader_->set("uProjection", toClip);
  shader_->set("uTexture", 0);
}

void Painter::end() {
  // The flush comes before stats_ is cleared so that the last draw is counted too. Blending and
  // face culling keep what start gave them, so later drawing must set its own.
  flush();
  stats_ = nullptr;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

void Painter::put(std::initializer_list<PaintVertex> vertices) {
  for (PaintVertex v : vertices) {
    // Points are moved as they are added, so a change of transform needs no flush and leaves
    // shapes already batched where they were.
    if (turned_) v.position = eng::Vec2(transform_ * glm::vec3(v.position, 1));
    batch_.push_back(v);
  }
}

void Painter::setTransform(const glm::mat3& m) {
  transform_ = m;
  turned_ = m != glm::mat3(1);
}

void Painter::useTexture(unsigned texture) {
  // Zero is turned into the white texture before the comparison, so both ways of asking for white
  // share a batch.
  if (texture == 0) texture = white_;
  if (texture == texture_) return;
  // The waiting vertices belong to the old texture and must be drawn before it is replaced.
  flush();
  texture_ = texture;
}

void Painter::flush() {
  if (batch_.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(PaintVertex)),
               batch_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  glBindVertexArray(0);
  if (stats_) ++stats_->drawCalls;
  batch_.clear();
}

void Painter::rect(const eng::UiRect& r, const glm::vec4& color, unsigned texture, eng::Vec2 uv0,
                   eng::Vec2 uv1) {
  useTexture(texture);
  const eng::Vec2 lo = r.min, hi = r.max();
  // Corners run from the lower left through lower right and upper right to upper left, and the two
  // triangles share the diagonal from a to c.
  const PaintVertex a{lo, uv0, color}, b{{hi.x, lo.y}, {uv1.x, uv0.y}, color}, c{hi, uv1, color},
      d{{lo.x, hi.y}, {uv0.x, uv1.y}, color};
  put({a, b, c, a, c, d});
}

void Painter::roundedRect(const eng::UiRect& r, float radius, const glm::vec4& color) {
  // A radius over half the shorter side would make opposite corners overlap: a 100 by 20 rectangle
  // with radius 30 gets 10, and its corner centres then lie 40 left and right of the middle.
  radius = std::min(radius, std::min(r.size.x, r.size.y) * 0.5f);
  if (radius <= 0.5f) {
    rect(r, color);
    return;
  }
  useTexture(0);
  const eng::Vec2 c = r.center();
  const eng::Vec2 inner = r.size * 0.5f - eng::Vec2(radius);
  // A fan round the centre through eight quarter-circle steps at each corner.
  std::vector<eng::Vec2> rim;
  constexpr int kSteps = 6;
  const eng::Vec2 corners[4] = {
      {inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}, {inner.x, -inner.y}};
  for (int q = 0; q < 4; ++q)
    for (int i = 0; i <= kSteps; ++i) {
      // q counts quarter turns and must agree with the order of corners: q = 1 and i = 3 give 1.5
      // quarter turns, 135 degrees, on the upper left corner. Each corner adds seven points, 28 in
      // all.
      const float a = (static_cast<float>(q) + static_cast<float>(i) / kSteps) * 1.5707964f;
      rim.push_back(c + corners[q] + eng::Vec2(std::cos(a), std::sin(a)) * radius);
    }
  for (size_t i = 0; i < rim.size(); ++i) {
    const eng::Vec2& p = rim[i];
    // The remainder joins the last rim point to the first, which closes the shape.
    const eng::Vec2& n = rim[(i + 1) % rim.size()];
    put({PaintVertex{c, {0, 0}, color}, PaintVertex{p, {0, 0}, color},
         PaintVertex{n, {0, 0}, color}});
  }
}

void Painter::frame(const eng::UiRect& r, float t, const glm::vec4& color) {
  rect({r.min, {r.size.x, t}}, color);
  rect({{r.min.x, r.max().y - t}, {r.size.x, t}}, color);
  // The side bars leave out the height of the top and bottom ones, so a see-through colour is not
  // blended twice in the corners: 100 by 50 with t = 2 gives sides 46 high.
  rect({{r.min.x, r.min.y + t}, {t, r.size.y - 2 * t}}, color);
  rect({{r.max().x - t, r.min.y + t}, {t, r.size.y - 2 * t}}, color);
}

void Painter::unitTriangles(const std::vector<eng::Vec2>& tris, const eng::UiRect& r,
                            const glm::vec4& color, unsigned texture, bool topFirst) {
  useTexture(texture);
  for (const eng::Vec2& p : tris)
    put({PaintVertex{r.min + p * r.size, {p.x, topFirst ? 1 - p.y : p.y}, color}});
}

void Painter::triangles(const std::vector<PaintVertex>& v, unsigned texture) {
  useTexture(texture);
  for (const PaintVertex& p : v) put({p});
}

}  // namespace fe
