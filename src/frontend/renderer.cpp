#include "frontend/renderer.h"

#include <algorithm>
#include <cmath>

#include "frontend/drawn_cameras.h"
#include "frontend/gl_api.h"
#include "frontend/help_overlay.h"
#include "frontend/painter.h"
#include "frontend/pose_history.h"
#include "frontend/render_target.h"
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
  PoseHistory* history = engine.findSystem<PoseHistory>();
  const PoseCorrections corrections = history ? history->corrections() : PoseCorrections{};
  const WorldSnapshot world = snapshotWorld(engine, &corrections);
  cameras_->update(engine, corrections, &world);
  for (const std::string& name : world.unknownMeshes)
    if (warned_.insert(name).second)
      eng::Log::warning("no mesh named \"" + name + "\": drawn as a box");
  const std::vector<const eng::Canvas*> canvases = UiRenderer::rootCanvases(engine);

  std::vector<eng::Camera*> cameras;
  for (eng::Camera* c : engine.findComponents<eng::Camera>())
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const eng::Camera* a, const eng::Camera* b) { return a->depth < b->depth; });

  const eng::Camera* main = eng::Camera::main(engine);
  const eng::Color sky = main ? main->background : eng::Color{0.2f, 0.3f, 0.5f, 1};
  // One camera's view into the part of the target its rect takes: the world, then the
  // world-space canvases over it.
  auto pass = [&](const eng::Camera& c, const PixelRect& vp, float aspect) {
    WorldPassOptions o;
    o.ambientSky = eng::Vec3(sky.r, sky.g, sky.b);
    o.background = glm::vec4(c.background.r, c.background.g, c.background.b, 1);
    o.x = vp.x;
    o.y = vp.y;
    o.width = vp.width;
    o.height = vp.height;
    o.shadows = layers.shadows;
    o.shadowMapSize = layers.shadowMapSize;
    const ViewProjection view = cameraView(c, aspect, cameras_->poseOf(c, corrections));
    world_->draw(world, view, o, stats);
    ui_->drawWorld(canvases, layers.ui, view, vp, corrections, stats);
  };
  // A texture no image on show names is not drawn: the big map's camera looks at the whole town
  // every frame, and its picture is seen only while the big map is open. It is drawn again on
  // the frame an image shows it, before the UI reads it, so nothing stale is ever seen.
  const std::set<std::string> shown = UiRenderer::shownSprites(canvases);
  for (const eng::Camera* c : cameras) {
    if (c->targetTexture.empty()) continue;
    if (fitRenderTextures_ && !shown.count(c->targetTexture)) continue;
    const int side = fitRenderTextures_ ? textures_->renderTargetSide(c->targetTexture)
                                        : TextureStore::kRenderTargetSize;
    const PixelRect vp = viewportOf(*c, side, side);
    if (vp.empty()) continue;
    RenderTarget& t = textures_->renderTarget(c->targetTexture, side, side);
    t.bind();
    pass(*c, vp, vp.aspect());
  }
  // The screen cameras draw into a smaller picture at a render scale below 1, which is then
  // stretched over the window; the UI is drawn on top at the window's own size, so its texts
  // and edges stay sharp.
  const float scale = std::clamp(layers.renderScale, kMinRenderScale, 1.0f);
  const int sceneW = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  const int sceneH = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
  const bool scaled = sceneW < width || sceneH < height;
  if (scaled) {
    if (!scene_ || scene_->width() != sceneW || scene_->height() != sceneH)
      scene_ = std::make_unique<RenderTarget>(sceneW, sceneH);
    scene_->bind();
  } else {
    scene_.reset();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
  }
  sceneSize_ = {scaled ? sceneW : width, scaled ? sceneH : height};
  // What no camera's rect covers (a menu, a loading screen, the bars beside a narrow view) is a
  // plain backdrop under the UI.
  std::vector<PixelRect> views;
  bool covered = false;
  for (const eng::Camera* c : cameras) {
    if (!c->targetTexture.empty()) continue;
    views.push_back(viewportOf(*c, sceneSize_.x, sceneSize_.y));
    covered = covered || views.back().covers(sceneSize_.x, sceneSize_.y);
  }
  if (!covered) {
    glClearColor(0.08f, 0.09f, 0.11f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  size_t next = 0;
  for (const eng::Camera* c : cameras) {
    if (!c->targetTexture.empty()) continue;
    const PixelRect vp = views[next++];
    // The view keeps the shape of its rect on the window, whatever the rounding of a smaller one.
    if (!vp.empty()) pass(*c, vp, viewportOf(*c, width, height).aspect());
  }
  if (scaled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_->framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ++stats.drawCalls;
  }

  glViewport(0, 0, width, height);
  painter_->begin(width, height, &stats);
  drawVideoCards(engine, *painter_, *text_);
  ui_->draw(canvases, layers.ui);
  if (layers.ads) drawAds(*painter_, *text_, *layers.ads);
  if (layers.keyboard) layers.keyboard->draw(*painter_, *text_);
  if (layers.help) drawHelp(*painter_, *text_);
  painter_->end();
  text_->endFrame();
  textures_->endFrame();
  return stats;
}

}  // namespace fe
