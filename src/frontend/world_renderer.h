#pragma once
// Draws a world snapshot as one camera sees it: a shadow pass from the sun, the opaque meshes
// batched by shape (one instanced draw per shape and shading), then lines and see-through
// meshes, blended, far to near.
#include <memory>
#include <vector>

#include "frontend/camera_view.h"
#include "frontend/frame_stats.h"
#include "frontend/glsl.h"
#include "frontend/world_snapshot.h"

namespace fe {

class ShaderProgram;

struct WorldPassOptions {
  glm::vec4 background{0.2f, 0.3f, 0.5f, 1};
  // The scene's sky, which lights faces in shade: the main camera's background for every camera,
  // so a map drawn on black is lit as the world is.
  eng::Vec3 ambientSky{0.2f, 0.3f, 0.5f};
  // The part of the framebuffer bound for drawing that this view fills; only that is cleared.
  int x = 0, y = 0, width = 1, height = 1;
  bool shadows = true;
  int shadowMapSize = 2048;  // the sun's depth map's side, in texels
};

class WorldRenderer {
 public:
  static constexpr int kMinShadowMapSize = 256, kMaxShadowMapSize = 4096;

  explicit WorldRenderer(GlslDialect dialect);
  ~WorldRenderer();
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Draws into the framebuffer bound now; leaves it bound with the view's viewport, its depth
  // drawn, depth testing off and blending on for the UI that follows.
  void draw(const WorldSnapshot& world, const ViewProjection& view, const WorldPassOptions& o,
            FrameStats& stats);

 private:
  struct Group;
  void drawShadowPass(const WorldSnapshot& world, const ViewProjection& view, int mapSize,
                      glm::mat4& shadowMatrix, float& bias, float& normalOffset, FrameStats& stats);
  // `sunView`: drawn as the sun sees them, whose view turns faces the other way round.
  void drawGroups(std::vector<Group>& groups, bool depthOnly, FrameStats& stats,
                  bool sunView = false);
  void uploadInstances(const std::vector<const MeshInstance*>& list);
  void makeShadowMap(int size);

  std::unique_ptr<ShaderProgram> lit_, depth_, lines_, sky_;
  unsigned skyVao_ = 0;
  unsigned meshVbo_[kMeshKinds] = {}, meshIbo_[kMeshKinds] = {}, meshVao_[kMeshKinds] = {};
  int meshIndices_[kMeshKinds] = {};
  unsigned instanceVbo_ = 0;
  unsigned lineVao_ = 0, lineVbo_ = 0;
  unsigned shadowFbo_ = 0, shadowTex_ = 0;
  int shadowMapSize_ = 0;
  std::vector<float> instanceData_;
};

}  // namespace fe
