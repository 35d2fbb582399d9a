/*
 * Turns the engine's current state into one finished frame in the window. drawFrame first gathers
 * what the whole frame shares: the pose corrections, a world snapshot, the camera poses, the root
 * canvases and the enabled cameras sorted by depth. A local pass then draws the world and its
 * world-space canvases for one camera, first for cameras that name a target texture and then for
 * those that draw to the window. The flat layers go last through one painter begin and end pair,
 * so they cover the views.
 */
#include "frontend/renderer.h"

#include <algorithm>

#include "frontend/drawn_cameras.h"
#include "frontend/gl_api.h"
#include "frontend/help_overlay.h"
#include "frontend/painter.h"
#include "frontend/pose_history.h"
#include "frontend/screen_keyboard.h"
#include "frontend/text_renderer.h"
#include "frontend/texture_store.h"
#include "frontend/video_card.h"
#include "frontend/world_renderer.h"
#include "frontend/world_snapshot.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/camera.h"
#include "platform/ui/canvas.h"

namespace fe {

Renderer::Renderer(GlslDialect dialect, std::string spritesFolder)
    : world_(std::make_unique<WorldRenderer>(dialect)),
      painter_(std::make_unique<Painter>(dialect)),
      text_(std::make_unique<TextRenderer>()),
      textures_(std::make_unique<TextureStore>(std::move(spritesFolder))),
      ui_(std::make_unique<UiRenderer>(*painter_, *text_, *textures_)),
      cameras_(std::make_unique<DrawnCameras>()) {}

Renderer::~Renderer() = default;

FrameStats Renderer::drawFrame(eng::Engine& engine, int width, int height,
                               const FrameLayers& layers) {
  FrameStats stats;
  // PoseHistory is optional: without one the corrections stay default-built, and the same path
  // runs for the snapshot, the cameras and the canvases.
  PoseHistory* history = engine.findSystem<PoseHistory>();
  const PoseCorrections corrections = history ? history->corrections() : PoseCorrections{};
  const WorldSnapshot world = snapshotWorld(engine, &corrections);
  // Must come before the passes, which ask cameras_ for their poses through poseOf.
  cameras_->update(engine, corrections, &world);
  // insert reports true just the first time a name is seen, so a missing mesh is logged once per
  // Renderer and not once per frame.
  for (const std::string& name : world.unknownMeshes)
    if (warned_.insert(name).second)
      eng::Log::warning("no mesh named \"" + name + "\": drawn as a box");
  const std::vector<const eng::Canvas*> canvases = UiRenderer::rootCanvases(engine);

  std::vector<eng::Camera*> cameras;
  for (eng::Camera* c : engine.findComponents<eng::Camera>())
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  // Stable, so cameras of equal depth keep the order the engine listed them in and do not swap
  // from frame to frame.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const eng::Camera* a, const eng::Camera* b) { return a->depth < b->depth; });

  const eng::Camera* main = eng::Camera::main(engine);
  // The main camera's background tints the ambient light of every pass, while each pass clears to
  // its own camera's background.
  const eng::Color sky = main ? main->background : eng::Color{0.2f, 0.3f, 0.5f, 1};
  // One camera's view into the part of the target its rect takes: the world, then the
  // world-space canvases over it.
  auto pass = [&](const eng::Camera& c, const PixelRect& vp) {
    WorldPassOptions o;
    o.ambientSky = eng::Vec3(sky.r, sky.g, sky.b);
    o.background = glm::vec4(c.background.r, c.background.g, c.background.b, 1);
    o.x = vp.x;
    o.y = vp.y;
    o.width = vp.width;
    o.height = vp.height;
    o.shadows = layers.shadows;
    const ViewProjection view = cameraView(c, vp.aspect(), cameras_->poseOf(c, corrections));
    world_->draw(world, view, o, stats);
    ui_->drawWorld(canvases, layers.ui, view, vp, corrections, stats);
  };
  for (const eng::Camera* c : cameras) {
    if (c->targetTexture.empty()) continue;
    const int side = TextureStore::kRenderTargetSize;
    const PixelRect vp = viewportOf(*c, side, side);
    if (vp.empty()) continue;
    RenderTarget& t = textures_->renderTarget(c->targetTexture, side, side);
    t.bind();
    pass(*c, vp);
  }
  // Back to the window's framebuffer, since the texture passes above left their own targets bound.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // What no camera's rect covers (a menu, a loading screen, the bars beside a narrow view) is a
  // plain backdrop under the UI.
  std::vector<PixelRect> views;
  // Set when a single rect fills the window. Two half-width views side by side leave it false, and
  // the backdrop is then cleared beneath them.
  bool covered = false;
  for (const eng::Camera* c : cameras) {
    if (!c->targetTexture.empty()) continue;
    views.push_back(viewportOf(*c, width, height));
    covered = covered || views.back().covers(width, height);
  }
  if (!covered) {
    glClearColor(0.08f, 0.09f, 0.11f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // views was filled by a loop with the same filter and order, so next stays in step with the
  // cameras as long as both loops skip the same ones.
  size_t next = 0;
  for (const eng::Camera* c : cameras) {
    if (!c->targetTexture.empty()) continue;
    const PixelRect vp = views[next++];
    if (!vp.empty()) pass(*c, vp);
  }

  // A camera's pass may have left a smaller viewport, and the flat layers need the full window.
  glViewport(0, 0, width, height);
  painter_->begin(width, height, &stats);
  drawVideoCards(engine, *painter_, *text_);
  ui_->draw(canvases, layers.ui);
  if (layers.ads) drawAds(*painter_, *text_, *layers.ads);
  if (layers.keyboard) layers.keyboard->draw(*painter_, *text_);
  if (layers.help) drawHelp(*painter_, *text_);
  painter_->end();
  text_->endFrame();
  return stats;
}

}  // namespace fe
