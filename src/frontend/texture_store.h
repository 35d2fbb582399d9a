#pragma once
// The textures UI images name as their sprite: first the render textures cameras draw into,
// then the small pictures bundled in the sprites folder (<name>.png), then the shapes built in
// ("Circle", "Knob", "Ring", "Checkmark", "RoundedRect"). A name that is none of these is drawn as
// a plain rectangle of the image's colour, as an image without a sprite is.
#include <memory>
#include <string>
#include <unordered_map>

#include "frontend/render_target.h"

namespace fe {

struct SpriteTexture {
  unsigned texture = 0;
  int width = 0, height = 0;
  bool topFirst = true;  // rows run top first (pictures); render textures run bottom first
};

class TextureStore {
 public:
  explicit TextureStore(std::string spritesFolder);
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  // Null for a name that has no texture.
  const SpriteTexture* sprite(const std::string& name);
  // The render texture of that name, made at the given size on first use and made again when
  // asked for at another.
  RenderTarget& renderTarget(const std::string& name, int width, int height);
  bool hasRenderTarget(const std::string& name) const { return targets_.count(name) != 0; }

  // An image drew this texture `pixels` wide or high on screen this frame.
  void noteShown(const std::string& name, float pixels);
  // The frame's notes become the last frame's, read by renderTargetSide.
  void endFrame();
  // The side a render texture is drawn at: the power of two that covers the most pixels it took
  // on screen last frame, from kMinRenderTargetSize to kRenderTargetSize, or kRenderTargetSize
  // when it was not shown. A minimap a fifth of the window high needs no more, and a texture
  // much larger than it is shown only flickers as it shrinks.
  int renderTargetSide(const std::string& name) const;

  static constexpr int kRenderTargetSize = 512;
  static constexpr int kMinRenderTargetSize = 128;

 private:
  std::string folder_;
  std::unordered_map<std::string, std::unique_ptr<RenderTarget>> targets_;
  std::unordered_map<std::string, SpriteTexture> sprites_;  // texture 0: looked up, none there
  std::unordered_map<std::string, SpriteTexture> targetViews_;
  struct Shown {
    float now = 0, last = 0;  // on-screen pixels this frame and the last; 0: not shown
  };
  std::unordered_map<std::string, Shown> shown_;
};

}  // namespace fe
