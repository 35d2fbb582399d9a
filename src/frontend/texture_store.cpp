/*
 * Turns sprite names into GL textures and keeps them between frames. A lookup asks the render
 * targets first on each call, since they can be remade at another size; other names are settled
 * once, as a built-in shape, a PNG from the folder or a remembered miss. Sizes travel the other
 * way: images note how large a target was shown, endFrame turns those notes into last frame's, and
 * renderTargetSide reads them to choose the next size.
 */
#include "frontend/texture_store.h"

#include <stb_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <vector>

#include "frontend/gl_objects.h"
#include "platform/core/log.h"

namespace fe {

namespace {

// A built-in shape as white pixels with alpha, 64 x 64, rows top first.
std::vector<unsigned char> builtIn(const std::string& name, int n) {
  // Starts as opaque white; the loop below writes just the alpha byte of each pixel.
  std::vector<unsigned char> px(static_cast<size_t>(n * n * 4), 255);
  auto alpha = [&](int x, int y) -> float {
    // Pixel centres mapped to -1..1 with y up: for n = 64 the top left pixel sits at (-0.984,
    // 0.984).
    const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2 - 1;
    const float fy = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2;
    const float aa = 2.0f / static_cast<float>(n);  // one pixel of smoothing
    if (name == "Circle" || name == "Knob") {
      const float d = std::sqrt(fx * fx + fy * fy);
      return std::clamp((1 - d) / aa, 0.0f, 1.0f);
    }
    if (name == "Ring") {  // a steering wheel's rim: the outer quarter of a circle
      const float d = std::sqrt(fx * fx + fy * fy);
      // Distance to the nearer edge of the band from 0.75 to 1, so both edges are smoothed alike.
      return std::clamp(std::min(1 - d, d - 0.75f) / aa, 0.0f, 1.0f);
    }
    if (name == "RoundedRect") {
      const float r = 0.35f;
      // How far the point lies beyond an inner square of half side 0.65. Both are 0 inside it, so
      // the radius rounds just the corners.
      const float qx = std::max(std::abs(fx) - (1 - r), 0.0f);
      const float qy = std::max(std::abs(fy) - (1 - r), 0.0f);
      return std::clamp((r - std::sqrt(qx * qx + qy * qy)) / aa, 0.0f, 1.0f);
    }
    if (name == "Checkmark") {
      // Two strokes: down to the lower middle, then up to the right.
      auto stroke = [&](float ax, float ay, float bx, float by) {
        const float dx = bx - ax, dy = by - ay;
        // The nearest point of the stroke, as a fraction of its length; the clamp gives it round
        // ends.
        const float t =
            std::clamp(((fx - ax) * dx + (fy - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        const float ex = fx - (ax + t * dx), ey = fy - (ay + t * dy);
        return std::clamp((0.14f - std::sqrt(ex * ex + ey * ey)) / aa, 0.0f, 1.0f);
      };
      return std::max(stroke(-0.65f, 0.05f, -0.2f, -0.5f), stroke(-0.2f, -0.5f, 0.7f, 0.6f));
    }
    return -1;
  };
  // One pixel tells whether the name is known: the shapes clamp to 0 or more, and -1 comes back
  // just for other names.
  if (alpha(0, 0) < 0) return {};
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      px[static_cast<size_t>((y * n + x) * 4 + 3)] =
          static_cast<unsigned char>(std::lround(alpha(x, y) * 255));
  return px;
}

unsigned upload(const unsigned char* px, int w, int h) {
  return newTexture(GL_RGBA8, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px);
}

// A sprite name is a file name in the folder, never a path out of it.
bool safeName(const std::string& name) {
  if (name.empty() || name.size() > 128) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ' ||
          c == '.'))
      return false;
  // Slashes were refused above; this refuses "..", and names of hidden files.
  return name[0] != '.';
}

}  // namespace

// An empty folder name turns picture files off; built-in shapes still work.
TextureStore::TextureStore(std::string spritesFolder) : folder_(std::move(spritesFolder)) {}

// Needs the GL context still current. The handles in targetViews_ are copies and are not deleted
// here.
TextureStore::~TextureStore() {
  for (auto& [name, s] : sprites_)
    if (s.texture) glDeleteTextures(1, &s.texture);
}

RenderTarget& TextureStore::renderTarget(const std::string& name, int width, int height) {
  auto it = targets_.find(name);
  if (it != targets_.end() && it->second->width() == width && it->second->height() == height)
    return *it->second;
  // Made before the old one goes, so a texture that cannot be made leaves the store as it was.
  auto made = std::make_unique<RenderTarget>(width, height);
  // Taken before the move, which leaves `made` null. The reference lasts until the same name is
  // asked for at another size.
  RenderTarget& t = *made;
  targets_[name] = std::move(made);
  return t;
}

// Several images may show one texture in a frame; the largest counts.
void TextureStore::noteShown(const std::string& name, float pixels) {
  float& most = shown_[name].now;
  most = std::max(most, pixels);
}

void TextureStore::endFrame() {
  // Kept, not cleared: a frame makes no entries once every texture has been shown.
  for (auto& [name, s] : shown_) {
    // A texture without a note this frame gets 0 here, and so the full side next time.
    s.last = s.now;
    s.now = 0;
  }
}

int TextureStore::renderTargetSide(const std::string& name) const {
  const auto it = shown_.find(name);
  if (it == shown_.end() || it->second.last <= 0) return kRenderTargetSize;
  // Doubles until it covers the size shown: 200 pixels give 256, 100 give 128, and 600 stop at
  // 512.
  int side = kMinRenderTargetSize;
  while (side < kRenderTargetSize && static_cast<float>(side) < it->second.last) side *= 2;
  return side;
}

const SpriteTexture* TextureStore::sprite(const std::string& name) {
  if (name.empty()) return nullptr;
  if (auto t = targets_.find(name); t != targets_.end()) {
    SpriteTexture& view = targetViews_[name];
    // Filled again on each call, because the target may have been remade with another texture
    // since the last one.
    view = SpriteTexture{t->second->texture(), t->second->width(), t->second->height(), false};
    return &view;
  }
  auto it = sprites_.find(name);
  if (it == sprites_.end()) {
    SpriteTexture s;
    const int n = 64;
    // Shapes come before the folder, so a picture called Knob.png would not be read.
    if (std::vector<unsigned char> px = builtIn(name, n); !px.empty()) {
      s = SpriteTexture{upload(px.data(), n, n), n, n, true};
    } else if (safeName(name) && !folder_.empty()) {
      const std::filesystem::path file = std::filesystem::path(folder_) / (name + ".png");
      std::error_code ec;
      if (std::filesystem::exists(file, ec)) {
        int w = 0, h = 0, channels = 0;
        // The 4 asks for RGBA whatever the file holds, which is the layout upload expects.
        unsigned char* loaded = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
        if (loaded) {
          s = SpriteTexture{upload(loaded, w, h), w, h, true};
          stbi_image_free(loaded);
        } else {
          eng::Log::warning("sprite \"" + name + "\": " + file.string() +
                            " is not a picture that can be read");
        }
      }
    }
    // Misses are stored too, so the disk is searched and the warning logged once per name; a
    // picture added later is not noticed.
    it = sprites_.emplace(name, s).first;
  }
  return it->second.texture ? &it->second : nullptr;
}

}  // namespace fe
