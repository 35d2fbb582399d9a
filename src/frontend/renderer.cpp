#include "frontend/renderer.h"

#include <algorithm>

#include "frontend/gl_api.h"
#include "frontend/help_overlay.h"
#include "frontend/painter.h"
#include "frontend/screen_keyboard.h"
#include "frontend/text_renderer.h"
#include "frontend/texture_store.h"
#include "frontend/video_card.h"
#include "frontend/world_renderer.h"
#include "frontend/world_snapshot.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/camera.h"

namespace fe {

Renderer::Renderer(GlslDialect dialect, std::string spritesFolder)
    : world_(std::make_unique<WorldRenderer>(dialect)),
      painter_(std::make_unique<Painter>(dialect)),
      text_(std::make_unique<TextRenderer>()),
      textures_(std::make_unique<TextureStore>(std::move(spritesFolder))),
      ui_(std::make_unique<UiRenderer>(*painter_, *text_, *textures_)) {}

Renderer::~Renderer() = default;

FrameStats Renderer::drawFrame(eng::Engine& engine, int width, int height,
                               const FrameLayers& layers) {
  FrameStats stats;
  const WorldSnapshot world = snapshotWorld(engine);
  for (const std::string& name : world.unknownMeshes)
    if (warned_.insert(name).second)
      eng::Log::warning("no mesh named \"" + name + "\": drawn as a box");

  std::vector<eng::Camera*> cameras;
  for (eng::Camera* c : engine.findComponents<eng::Camera>())
    if (c->isActiveAndEnabled()) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const eng::Camera* a, const eng::Camera* b) { return a->depth < b->depth; });

  const eng::Camera* main = eng::Camera::main(engine);
  const eng::Color sky = main ? main->background : eng::Color{0.2f, 0.3f, 0.5f, 1};
  auto options = [&](const eng::Camera& c, int w, int h) {
    WorldPassOptions o;
    o.ambientSky = eng::Vec3(sky.r, sky.g, sky.b);
    o.background = glm::vec4(c.background.r, c.background.g, c.background.b, 1);
    o.width = w;
    o.height = h;
    o.shadows = layers.shadows;
    return o;
  };
  for (const eng::Camera* c : cameras) {
    if (c->targetTexture.empty()) continue;
    const int side = TextureStore::kRenderTargetSize;
    RenderTarget& t = textures_->renderTarget(c->targetTexture, side, side);
    t.bind();
    world_->draw(world, cameraView(*c, 1.0f), options(*c, side, side), stats);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  bool drewWorld = false;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  for (const eng::Camera* c : cameras) {
    if (!c->targetTexture.empty()) continue;
    world_->draw(world, cameraView(*c, aspect), options(*c, width, height), stats);
    drewWorld = true;
  }
  if (!drewWorld) {
    // No camera sees the scene: a menu, a loading screen. The UI goes on a plain backdrop.
    glClearColor(0.08f, 0.09f, 0.11f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  painter_->begin(width, height, &stats);
  drawVideoCards(engine, *painter_, *text_);
  ui_->draw(engine, layers.ui);
  if (layers.ads) drawAds(*painter_, *text_, *layers.ads);
  if (layers.keyboard) layers.keyboard->draw(*painter_, *text_);
  if (layers.help) drawHelp(*painter_, *text_);
  painter_->end();
  text_->endFrame();
  return stats;
}

}  // namespace fe
