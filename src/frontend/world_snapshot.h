#pragma once
// What the world looks like this frame, read from the engine's models once and drawn by every
// camera: mesh instances with their colours and shading, the lights, the lines.
#include <string>
#include <vector>

#include "frontend/meshes.h"
#include "platform/core/math.h"

namespace eng {
class Engine;
class Material;
class MeshRenderer;
class SceneObject;
}  // namespace eng

namespace fe {

// How a material's shader is drawn.
enum class Shading {
  Lit = 0,           // lit by the sun and lamps, shadowed
  Unlit,             // its colour as it is
  LitTransparent,    // lit, blended by alpha
  UnlitTransparent,  // blended by alpha
  Additive,          // added to what is behind (glows, spline lines)
};
inline constexpr int kShadings = 5;

// The shading of a shader name; a renderer without a material is lit.
Shading shadingOf(const eng::Material* material);
bool isBlended(Shading s);

struct MeshInstance {
  const eng::SceneObject* object = nullptr;  // drawn for; valid while the frame is drawn
  MeshKind mesh = MeshKind::Box;
  glm::mat4 model{1};
  glm::vec4 color{1};
  float emission = 0;  // share of the colour that glows regardless of light
  Shading shading = Shading::Lit;
  bool castShadows = true;  // never for see-through shapes, planes and quads
  eng::Vec3 center{0};      // of the bounding sphere, in the world
  float radius = 1;
};

struct SunLight {
  bool present = false;
  eng::Vec3 direction{0, -1, 0};  // the way the light travels
  eng::Vec3 color{1};             // times intensity
};

struct LampLight {
  eng::Vec3 position{0};
  eng::Vec3 color{1};  // times intensity
  float range = 10;
  // A spot light lights only its cone: along `direction`, out to where the angle's cosine falls
  // to `coneCos` (the half of its spotAngle); a point light has coneCos -1, all round.
  eng::Vec3 direction{0, 0, 1};
  float coneCos = -1;
};

struct LineStrip {
  std::vector<eng::Vec3> points;  // in the world
  glm::vec4 startColor{1}, endColor{1};
  float startWidth = 0.1f, endWidth = 0.1f;
  Shading shading = Shading::UnlitTransparent;
  bool flat = false;  // lying flat, facing up, rather than turned towards the camera
};

struct WorldSnapshot {
  std::vector<MeshInstance> meshes;
  SunLight sun;
  std::vector<LampLight> lamps;  // the nearest kMaxLamps are drawn
  std::vector<LineStrip> lines;
  std::vector<std::string> unknownMeshes;  // names not drawn as themselves (drawn as boxes)
};

inline constexpr int kMaxLamps = 4;

// The colour a mesh renderer is drawn with: its colour times its material's "_Color".
glm::vec4 instanceColor(const eng::MeshRenderer& r);

struct PoseCorrections;

// With corrections, what is on or under a body moving between its fixed steps is drawn at its
// pose between them (pose_history.h).
WorldSnapshot snapshotWorld(const eng::Engine& engine,
                            const PoseCorrections* corrections = nullptr);

}  // namespace fe
