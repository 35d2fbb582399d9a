#include "frontend/world_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "frontend/gl_objects.h"
#include "frontend/line_ribbon.h"
#include "frontend/shader_program.h"

namespace fe {

namespace {

// Locations 2 to 5 carry the model matrix by columns and advance once per instance, not per
// corner. The numbers must match the attribute pointers set in drawGroups; location 1 is left to
// the line shader.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in float iEmission;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec4 vColor;
out float vEmission;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vColor = iColor;
  vEmission = iEmission;
  gl_Position = uViewProj * world;
}
)";

constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec4 vColor;
in float vEmission;
uniform int uLit;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uShadowOn;
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform float uShadowBias;
uniform float uShadowNormalOffset;
uniform int uLampCount;
uniform vec3 uLampPosition[4];
uniform vec3 uLampColor[4];
uniform float uLampRange[4];
uniform vec3 uLampDirection[4];
uniform float uLampConeCos[4];
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uEye;
layout(location = 0) out vec4 oColor;

float sunShadow(vec3 n) {
  if (uShadowOn == 0) return 1.0;
  // Looked up a little off the face, along its normal: a face the sun grazes would otherwise
  // shadow itself in stripes that crawl as it turns.
  vec4 s = uShadowMatrix * vec4(vWorld + n * uShadowNormalOffset, 1.0);
  vec3 p = s.xyz / s.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // A slope-scaled bias keeps lit faces from shadowing themselves.
  float bias = uShadowBias * (1.0 + 2.0 * (1.0 - abs(dot(n, uToSun))));
  // Four lookups a texel apart, each filtered over its texel: the edge is softened over three
  // texels, so the map's stair steps do not show as teeth and specks where an edge crosses its
  // texels at a slant (under eaves, round a roof box).
  vec2 t = 1.0 / vec2(textureSize(uShadowMap, 0));
  float z = p.z - bias;
  return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-t.x, -t.y), z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(t.x, -t.y), z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(-t.x, t.y), z)) +
                 texture(uShadowMap, vec3(p.xy + vec2(t.x, t.y), z)));
}

void main() {
  vec3 base = vColor.rgb;
  vec3 color = base;
  if (uLit == 1) {
    // The face's own normal, from how the world position changes across the screen: exact for
    // flat faces, and no per-corner normals to store or transform. Screen right and up cross to
    // the way the camera looks (the world is left-handed), so the face's normal is the reverse.
    vec3 n = -normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    light += uSunColor * max(dot(n, uToSun), 0.0) * sunShadow(n);
    for (int i = 0; i < uLampCount; ++i) {
      vec3 d = uLampPosition[i] - vWorld;
      float dist = max(length(d), 1e-4);
      float fall = clamp(1.0 - dist / uLampRange[i], 0.0, 1.0);
      // A spot's cone, with a soft edge a tenth of the way in; a point light's cosine is -1.
      if (uLampConeCos[i] > -1.0) {
        float cosAngle = dot(-d / dist, uLampDirection[i]);
        float edge = max((1.0 - uLampConeCos[i]) * 0.1, 0.001);
        fall *= clamp((cosAngle - uLampConeCos[i]) / edge, 0.0, 1.0);
      }
      light += uLampColor[i] * max(dot(n, d / dist), 0.0) * fall * fall;
    }
    color = base * light + base * vEmission;
  }
  float fog = clamp((distance(vWorld, uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
  oColor = vec4(mix(color, uFogColor, fog * fog), vColor.a);
}
)";

// Uses the same locations for the corner and matrix as the world shader, so drawGroups and the
// mesh vertex arrays serve both. Colour and emission are still supplied but not read.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
  gl_Position = uViewProj * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

// Nothing to output: the depth is written by the fixed part of the pipeline.
constexpr const char* kDepthFragment = R"(
void main() {}
)";

// Corners arrive already in world space, so there is no model matrix.
constexpr const char* kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Lines take neither light nor fog.
constexpr const char* kLineFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() { oColor = vColor; }
)";

// A full-screen triangle behind everything: the sky's colour by the height of the view ray,
// the camera's background overhead, paler towards the horizon.
constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec3 vRay;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
  vec4 near = uInverseViewProj * vec4(p, -1.0, 1.0);
  vRay = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
layout(location = 0) out vec4 oColor;
void main() {
  float up = normalize(vRay).y;
  oColor = vec4(mix(uHorizon, uZenith, clamp(up * 2.5, 0.0, 1.0)), 1.0);
}
)";

// The packing in uploadInstances and the byte offsets in drawGroups both follow this layout;
// change all three together with the shader's inputs.
constexpr int kInstanceFloats = 21;  // model (16), colour (4), emission (1)

// The six planes of a view's frustum, each pointing inwards (a, b, c, d with a unit normal).
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
  // A point is inside when -w <= x, y, z <= w in clip space. Each of those six conditions is a sum
  // or difference of the matrix's fourth row and another row, for example w + x >= 0. glm stores
  // columns, so m[column][row] picks the rows out.
  std::array<glm::vec4, 6> p;
  const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  p[0] = r3 + r0;
  p[1] = r3 - r0;
  p[2] = r3 + r1;
  p[3] = r3 - r1;
  p[4] = r3 + r2;
  p[5] = r3 - r2;
  // Dividing by the normal's length turns the plane equation into a distance in world units, which
  // sphereVisible compares with a radius.
  for (glm::vec4& q : p) q /= glm::length(glm::vec3(q));
  return p;
}

// Rejects a sphere that lies wholly behind one plane. One near a corner of the frustum can pass
// although it is outside; that costs a needless draw but does not lose a visible shape.
bool sphereVisible(const std::array<glm::vec4, 6>& planes, const eng::Vec3& c, float r) {
  for (const glm::vec4& q : planes)
    if (glm::dot(glm::vec3(q), c) + q.w < -r) return false;
  return true;
}

// A negative determinant means the matrix flips handedness, as a scale of -1 along one axis does;
// flips along two axes cancel out.
bool mirrored(const glm::mat4& m) {
  return glm::determinant(glm::mat3(m)) < 0;
}

}  // namespace

// Instances that can go into one draw call. The items point into the snapshot's own list, so a
// group must not outlive the snapshot or a change to that list.
struct WorldRenderer::Group {
  MeshKind mesh = MeshKind::Box;
  bool lit = true;
  bool mirrored = false;
  bool additive = false;
  std::vector<const MeshInstance*> items;
};

WorldRenderer::WorldRenderer(GlslDialect dialect) {
  lit_ = std::make_unique<ShaderProgram>(dialect, "world", kMeshVertex, kMeshFragment);
  depth_ = std::make_unique<ShaderProgram>(dialect, "shadow depth", kDepthVertex, kDepthFragment);
  lines_ = std::make_unique<ShaderProgram>(dialect, "lines", kLineVertex, kLineFragment);
  sky_ = std::make_unique<ShaderProgram>(dialect, "sky", kSkyVertex, kSkyFragment);
  glGenVertexArrays(1, &skyVao_);

  glGenBuffers(1, &instanceVbo_);
  glGenBuffers(kMeshKinds, meshVbo_);
  glGenVertexArrays(kMeshKinds, meshVao_);
  glGenBuffers(kMeshKinds, meshIbo_);
  for (int k = 0; k < kMeshKinds; ++k) {
    const IndexedMesh m = weld(buildMesh(static_cast<MeshKind>(k)));
    meshIndices_[k] = static_cast<int>(m.indices.size());
    glBindVertexArray(meshVao_[k]);
    glBindBuffer(GL_ARRAY_BUFFER, meshVbo_[k]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.positions.size() * sizeof(eng::Vec3)),
                 m.positions.data(), GL_STATIC_DRAW);
    floatAttribute(0, 3, sizeof(eng::Vec3), 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_[k]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint16_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    for (GLuint a = 2; a <= 7; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  }
  glBindVertexArray(0);

  glGenVertexArrays(1, &lineVao_);
  glGenBuffers(1, &lineVbo_);
  glBindVertexArray(lineVao_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
  floatAttribute(0, 3, sizeof(ColorVertex), offsetof(ColorVertex, position));
  floatAttribute(1, 4, sizeof(ColorVertex), offsetof(ColorVertex, color));
  glBindVertexArray(0);

  glGenFramebuffers(1, &shadowFbo_);
  makeShadowMap(WorldPassOptions{}.shadowMapSize);
}

void WorldRenderer::makeShadowMap(int size) {
  if (shadowTex_) glDeleteTextures(1, &shadowTex_);
  shadowTex_ =
      newTexture(GL_DEPTH_COMPONENT24, size, size, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowMapSize_ = size;
}

WorldRenderer::~WorldRenderer() {
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTex_);
  glDeleteBuffers(1, &lineVbo_);
  glDeleteVertexArrays(1, &lineVao_);
  glDeleteBuffers(kMeshKinds, meshVbo_);
  glDeleteBuffers(kMeshKinds, meshIbo_);
  glDeleteVertexArrays(kMeshKinds, meshVao_);
  glDeleteBuffers(1, &instanceVbo_);
}

// Packs the instances in list order and leaves the instance buffer bound, which the attribute
// pointers set next in drawGroups depend on. The scratch vector is a member, so its memory is
// reused from call to call.
void WorldRenderer::uploadInstances(const std::vector<const MeshInstance*>& list) {
  instanceData_.resize(list.size() * kInstanceFloats);
  float* out = instanceData_.data();
  for (const MeshInstance* m : list) {
    // glm keeps a matrix as 16 floats in a row, column after column, the order the shader's four
    // inputs expect.
    const float* model = &m->model[0][0];
    std::copy(model, model + 16, out);
    out[16] = m->color.x;
    out[17] = m->color.y;
    out[18] = m->color.z;
    out[19] = m->color.w;
    out[20] = m->emission;
    out += kInstanceFloats;
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // A fresh store each time: the driver need not wait for the last draw that used the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
               instanceData_.data(), GL_STREAM_DRAW);
}

// Each group is a run of instances in the uploaded buffer, drawn with one call.
void WorldRenderer::drawGroups(std::vector<Group>& groups, bool depthOnly, FrameStats& stats,
                               bool sunView) {
  std::vector<const MeshInstance*> all;
  for (const Group& g : groups) all.insert(all.end(), g.items.begin(), g.items.end());
  if (all.empty()) return;
  uploadInstances(all);
  size_t first = 0;
  for (const Group& g : groups) {
    if (g.items.empty()) continue;
    const int k = static_cast<int>(g.mesh);
    glBindVertexArray(meshVao_[k]);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    const size_t base = first * kInstanceFloats * sizeof(float);
    for (GLuint c = 0; c < 4; ++c)
      glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + 16 * sizeof(float)));
    glVertexAttribPointer(7, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + 20 * sizeof(float)));
    if (!depthOnly) lit_->set("uLit", g.lit ? 1 : 0);
    if (sunView) {
      // Counter-clockwise in the sun's view, which is turned the other way round from the
      // cameras'. A mirrored shape keeps both sides, as every shape did before the faces away
      // from the sun were left out.
      glFrontFace(GL_CCW);
      if (g.mirrored)
        glDisable(GL_CULL_FACE);
      else
        glEnable(GL_CULL_FACE);
    } else {
      // Faces are clockwise on screen (camera_view.h); a mirrored object turns them round.
      glFrontFace(g.mirrored ? GL_CCW : GL_CW);
    }
    glDrawElementsInstanced(GL_TRIANGLES, meshIndices_[k], GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(g.items.size()));
    ++stats.drawCalls;
    stats.instances += static_cast<int>(g.items.size());
    first += g.items.size();
  }
  glBindVertexArray(0);
}

void WorldRenderer::drawShadowPass(const WorldSnapshot& world, const ViewProjection& view,
                                   int mapSize, glm::mat4& shadowMatrix, float& bias,
                                   float& normalOffset, FrameStats& stats) {
  if (mapSize != shadowMapSize_) makeShadowMap(mapSize);
  // The sun's box covers the stretch in front of the camera where shadows are worth seeing, or
  // less when the shapes that cast shadows there take less room: a small scene gets sharp ones.
  const float reach = std::min(view.farClip, 80.0f);
  float radius = reach * 0.6f;
  eng::Vec3 center = view.eye + view.forward * (reach * 0.5f);
  eng::Vec3 lo(1e30f), hi(-1e30f);
  for (const MeshInstance& m : world.meshes) {
    if (!m.castShadows || glm::distance(m.center, center) > radius + m.radius) continue;
    lo = glm::min(lo, m.center - eng::Vec3(m.radius));
    hi = glm::max(hi, m.center + eng::Vec3(m.radius));
  }
  if (lo.x <= hi.x) {
    const float fit = glm::length(hi - lo) * 0.5f;
    // Whole powers of two, so the texel size holds still while things move a little.
    const float stepped = std::exp2(std::ceil(std::log2(std::max(fit, 2.0f))));
    if (stepped < radius) {
      radius = stepped;
      center = (lo + hi) * 0.5f;
    }
  }
  const float depth = std::max(radius * 2, 60.0f);  // receivers well below the casters too
  const eng::Vec3 dir = glm::normalize(world.sun.direction);
  const eng::Vec3 up = std::abs(dir.y) > 0.99f ? eng::Vec3(0, 0, 1) : eng::Vec3(0, 1, 0);
  glm::mat4 lightView = glm::lookAt(center - dir * depth, center, up);
  // Moving the box in whole texels keeps shadow edges from crawling as the camera moves.
  const float texel = 2 * radius / static_cast<float>(shadowMapSize_);
  glm::vec4 origin = lightView * glm::vec4(0, 0, 0, 1);
  const glm::vec4 snapped(std::floor(origin.x / texel) * texel,
                          std::floor(origin.y / texel) * texel, origin.z, 1);
  lightView = glm::translate(glm::mat4(1), eng::Vec3(snapped - origin)) * lightView;
  const glm::mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 0.0f, depth * 2);
  const glm::mat4 lightViewProj = lightProj * lightView;
  // A texel and a half of depth, in the map's depth units: enough that a lit face does not
  // shadow itself, little enough that shadows still touch the feet of what casts them.
  bias = texel * 1.5f / (depth * 2);
  normalOffset = texel * 1.5f;

  // By shape and handedness: only the faces towards the sun are drawn. The shapes that cast
  // shadows are closed, so the nearest depth is the same and the faces away from the sun, half
  // of the pass's pixels, are left out (render tests hold the shadows where they were).
  std::vector<Group> groups(kMeshKinds * 2);
  const auto planes = frustumPlanes(lightViewProj);
  for (int i = 0; i < kMeshKinds * 2; ++i) {
    groups[i].mesh = static_cast<MeshKind>(i / 2);
    groups[i].mirrored = i % 2 == 1;
  }
  for (const MeshInstance& m : world.meshes)
    if (m.castShadows && sphereVisible(planes, m.center, m.radius))
      groups[static_cast<int>(m.mesh) * 2 + (mirrored(m.model) ? 1 : 0)].items.push_back(&m);

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowMapSize_, shadowMapSize_);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  depth_->use();
  depth_->set("uViewProj", lightViewProj);
  drawGroups(groups, true, stats, true);

  // From clip space, -1 .. 1, to the map's texture coordinates and depth, 0 .. 1.
  const glm::mat4 toMap =
      glm::translate(glm::mat4(1), eng::Vec3(0.5f)) * glm::scale(glm::mat4(1), eng::Vec3(0.5f));
  shadowMatrix = toMap * lightViewProj;
}

void WorldRenderer::draw(const WorldSnapshot& world, const ViewProjection& view,
                         const WorldPassOptions& o, FrameStats& stats) {
  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);

  glm::mat4 shadowMatrix(0);
  float shadowBias = 0, shadowOffset = 0;
  const bool shadows = o.shadows && world.sun.present && !view.orthographic;
  if (shadows)
    drawShadowPass(world, view, std::clamp(o.shadowMapSize, kMinShadowMapSize, kMaxShadowMapSize),
                   shadowMatrix, shadowBias, shadowOffset, stats);

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(o.x, o.y, o.width, o.height);
  // A clear ignores the viewport: the scissor keeps it to this view's part of the screen.
  glEnable(GL_SCISSOR_TEST);
  glScissor(o.x, o.y, o.width, o.height);
  glClearColor(o.background.x, o.background.y, o.background.z, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  const glm::mat4 viewProj = view.viewProjection();
  const eng::Vec3 sky(o.background);
  const eng::Vec3 horizon = glm::mix(sky, eng::Vec3(1), 0.45f);
  const auto planes = frustumPlanes(viewProj);
  // Opaque groups by shape, shading and handedness; blended ones sorted far to near.
  std::vector<Group> opaque(kMeshKinds * 4);
  for (int i = 0; i < kMeshKinds * 4; ++i) {
    opaque[i].mesh = static_cast<MeshKind>(i / 4);
    opaque[i].lit = (i % 2) == 0;
    opaque[i].mirrored = ((i / 2) % 2) == 1;
  }
  std::vector<const MeshInstance*> blended;
  for (const MeshInstance& m : world.meshes) {
    if (!sphereVisible(planes, m.center, m.radius)) {
      ++stats.culled;
      continue;
    }
    if (isBlended(m.shading)) {
      blended.push_back(&m);
      continue;
    }
    const int lit = m.shading == Shading::Lit ? 0 : 1;
    opaque[static_cast<int>(m.mesh) * 4 + (mirrored(m.model) ? 2 : 0) + lit].items.push_back(&m);
  }

  lit_->use();
  lit_->set("uViewProj", viewProj);
  lit_->set("uShadowMatrix", shadowMatrix);
  lit_->set("uShadowOn", shadows ? 1 : 0);
  lit_->set("uShadowBias", shadowBias);
  lit_->set("uShadowNormalOffset", shadowOffset);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  lit_->set("uShadowMap", 0);
  lit_->set("uToSun",
            world.sun.present ? -glm::normalize(world.sun.direction) : eng::Vec3(0, 1, 0));
  lit_->set("uSunColor", world.sun.present ? world.sun.color : eng::Vec3(0));
  // Ambient light from the sky above and the ground below keeps faces in shade readable.
  lit_->set("uSkyAmbient", glm::mix(o.ambientSky, eng::Vec3(1), 0.5f) * 0.45f);
  lit_->set("uGroundAmbient", eng::Vec3(0.22f, 0.2f, 0.18f));
  lit_->set("uFogColor", sky);
  const float fogEnd = std::min(view.farClip, 600.0f);
  lit_->set("uFogRange",
            view.orthographic ? eng::Vec2(1e6f, 2e6f) : eng::Vec2(fogEnd * 0.35f, fogEnd));
  lit_->set("uEye", view.eye);

  // The lamps nearest the camera light the scene.
  std::vector<const LampLight*> lamps;
  for (const LampLight& l : world.lamps) lamps.push_back(&l);
  std::sort(lamps.begin(), lamps.end(), [&](const LampLight* a, const LampLight* b) {
    return glm::distance(a->position, view.eye) < glm::distance(b->position, view.eye);
  });
  const int lampCount = std::min(static_cast<int>(lamps.size()), kMaxLamps);
  lit_->set("uLampCount", lampCount);
  for (int i = 0; i < lampCount; ++i) {
    const std::string n = std::to_string(i);
    lit_->set(("uLampPosition[" + n + "]").c_str(), lamps[i]->position);
    lit_->set(("uLampColor[" + n + "]").c_str(), lamps[i]->color);
    lit_->set(("uLampRange[" + n + "]").c_str(), std::max(lamps[i]->range, 0.01f));
    lit_->set(("uLampDirection[" + n + "]").c_str(), lamps[i]->direction);
    lit_->set(("uLampConeCos[" + n + "]").c_str(), lamps[i]->coneCos);
  }

  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Near to far within each batch: hidden fragments then fail the depth test before shading.
  for (Group& g : opaque)
    std::sort(g.items.begin(), g.items.end(), [&](const MeshInstance* a, const MeshInstance* b) {
      return glm::dot(a->center - view.eye, view.forward) <
             glm::dot(b->center - view.eye, view.forward);
    });
  drawGroups(opaque, false, stats);

  // The sky after the opaque world, at the far plane: only the pixels nothing covers are shaded.
  if (!view.orthographic) {
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky_->use();
    sky_->set("uInverseViewProj", glm::inverse(viewProj));
    sky_->set("uZenith", sky);
    sky_->set("uHorizon", horizon);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
  }

  // Blended: no depth writes, so what is behind still shows through.
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  if (!blended.empty()) {
    std::sort(blended.begin(), blended.end(), [&](const MeshInstance* a, const MeshInstance* b) {
      return glm::distance(a->center, view.eye) > glm::distance(b->center, view.eye);
    });
    // Runs of the same shape and blending stay one draw.
    std::vector<Group> runs;
    for (const MeshInstance* m : blended) {
      const bool lit = m->shading == Shading::LitTransparent;
      const bool add = m->shading == Shading::Additive;
      if (runs.empty() || runs.back().mesh != m->mesh || runs.back().lit != lit ||
          runs.back().additive != add) {
        Group g;
        g.mesh = m->mesh;
        g.lit = lit;
        g.additive = add;
        runs.push_back(std::move(g));
      }
      runs.back().items.push_back(m);
    }
    // Seen-through shapes show their far sides too. The sky's program was the last one bound.
    glDisable(GL_CULL_FACE);
    lit_->use();
    for (Group& run : runs) {
      glBlendFunc(GL_SRC_ALPHA, run.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
      std::vector<Group> one{run};
      drawGroups(one, false, stats);
    }
  }

  if (!world.lines.empty()) {
    std::vector<ColorVertex> additive, alpha;
    for (const LineStrip& l : world.lines)
      appendRibbon(l, view.eye, l.shading == Shading::Additive ? additive : alpha);
    glDisable(GL_CULL_FACE);
    lines_->use();
    lines_->set("uViewProj", viewProj);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    for (int pass = 0; pass < 2; ++pass) {
      const std::vector<ColorVertex>& v = pass == 0 ? alpha : additive;
      if (v.empty()) continue;
      glBlendFunc(GL_SRC_ALPHA, pass == 0 ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(ColorVertex)),
                   v.data(), GL_STREAM_DRAW);
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
      ++stats.drawCalls;
    }
    glBindVertexArray(0);
  }

  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace fe
