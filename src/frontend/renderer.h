#pragma once
// One frame on the screen, in layers: cameras with a render texture draw into it first (maps),
// then the screen cameras from the lowest depth up, each into its rect with the world-space
// canvases it sees, then full-screen video cards, the screen canvases, the ads, the on-screen
// keyboard and the help. With a PoseHistory in the engine, moving bodies and the cameras that
// follow them are drawn between their last two fixed steps.
#include <memory>
#include <set>
#include <string>

#include "frontend/ad_overlay.h"
#include "frontend/frame_stats.h"
#include "frontend/glsl.h"
#include "frontend/ui_renderer.h"
#include "platform/core/math.h"

namespace eng {
class Engine;
}

namespace fe {

class Painter;
class TextRenderer;
class TextureStore;
class WorldRenderer;
class UiRenderer;
class ScreenKeyboard;
class DrawnCameras;
class RenderTarget;

struct FrameLayers {
  UiState ui;
  const AdDisplayState* ads = nullptr;
  const ScreenKeyboard* keyboard = nullptr;
  bool help = false;
  bool shadows = true;
  // The share of the window's width and height the screen cameras draw at (kMinRenderScale to
  // 1); below 1 the picture is stretched over the window and the UI drawn at full size on it.
  float renderScale = 1;
  int shadowMapSize = 2048;  // the sun's depth map's side (render.shadowMapSize)
};

inline constexpr float kMinRenderScale = 0.25f;

class Renderer {
 public:
  Renderer(GlslDialect dialect, std::string spritesFolder);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws the engine's scene into the window's framebuffer of that size.
  FrameStats drawFrame(eng::Engine& engine, int width, int height, const FrameLayers& layers);

  Painter& painter() { return *painter_; }
  TextRenderer& text() { return *text_; }
  TextureStore& textures() { return *textures_; }
  // On (the default), a render texture is drawn only on frames an image shows it, at the size it
  // is shown (TextureStore::renderTargetSide); off, every one is drawn every frame at the
  // largest size, for measuring what that saves.
  void setFitRenderTextures(bool on) { fitRenderTextures_ = on; }
  // The size in pixels the screen cameras drew the last frame at.
  glm::ivec2 sceneSize() const { return sceneSize_; }

 private:
  std::unique_ptr<WorldRenderer> world_;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<TextureStore> textures_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<DrawnCameras> cameras_;
  std::unique_ptr<RenderTarget> scene_;  // the smaller picture, at a render scale below 1
  glm::ivec2 sceneSize_{0, 0};
  bool fitRenderTextures_ = true;
  std::set<std::string> warned_;  // mesh names already reported
};

}  // namespace fe
