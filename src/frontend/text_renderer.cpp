/*
 * Turns a text request into one texture and caches it under a key built from the request's fields.
 * On a miss the runs are parsed and scaled, layoutText breaks them into lines with this class as
 * its metrics, and the pieces are composed on an SDL surface and uploaded. Measuring and drawing
 * share the same opened faces, so the layout matches the glyphs. endFrame belongs after a frame's
 * render calls: it advances the frame counter and deletes stale textures, so a block returned by
 * render may not outlive it.
 */
#include "frontend/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "frontend/frontend_error.h"
#include "frontend/gl_objects.h"

namespace fe {

namespace {

constexpr long kKeepFrames = 120;   // a text not drawn for this long is dropped
constexpr size_t kMostTexts = 600;  // and the cache never holds more than this

// Rounds to whole pixels and holds the result between 4 and 400: 12.5 gives 13, and 1 gives 4.
int pixelSize(float size) {
  const long px = std::lround(size);
  return static_cast<int>(std::clamp(px, 4L, 400L));
}

std::string cacheKey(const TextRequest& r) {
  char buf[160];
  // The wrap width is floored, so 200.3 and 200.9 share one entry and a fraction of a pixel does
  // not cost a second texture.
  std::snprintf(buf, sizeof buf, "|%d|%g,%g,%g,%g|%d%d|%g*%g|%g|%d", r.rich ? 1 : 0,
                r.style.color.r, r.style.color.g, r.style.color.b, r.style.color.a,
                r.style.bold ? 1 : 0, r.style.italic ? 1 : 0, r.style.size, r.scale,
                std::floor(r.wrapWidth), static_cast<int>(r.alignment));
  return r.text + buf;
}

// Clamped before scaling because a value outside 0 to 1 would not fit the byte; 0.5 becomes 128.
Uint8 byteOf(float f) {
  return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
}

}  // namespace

struct TextRenderer::Impl {
  std::string regular, bold;
  // Faces by (bold, pixel size), opened when first asked for.
  mutable std::map<std::pair<bool, int>, TTF_Font*> fonts;
  struct Entry {
    TextBlock block;
    long lastUsed = 0;
  };
  std::unordered_map<std::string, Entry> cache;
  long frame = 0;

  // Italic is not in the key: upright and slanted text share one face, so width and draw set the
  // font style before they use it. The size arrives already multiplied by the request's scale.
  TTF_Font* font(const TextStyle& s) const {
    const auto key = std::make_pair(s.bold, pixelSize(s.size));
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((s.bold ? bold : regular).c_str(), key.second);
    if (!f) throw FrontendError(std::string("cannot open the font: ") + TTF_GetError());
    fonts.emplace(key, f);
    return f;
  }

  TextBlock draw(const TextRequest& r, const TextMetrics& metrics) {
    std::vector<TextRun> runs = parseRichText(r.text, r.style, r.rich);
    for (TextRun& run : runs) run.style.size *= r.scale;
    TextStyle base = r.style;
    base.size *= r.scale;
    const TextLayout layout = layoutText(runs, r.wrapWidth, base, metrics);
    TextBlock block;
    block.width = static_cast<int>(std::ceil(layout.width));
    block.height = static_cast<int>(std::ceil(layout.height));
    // A block without area is cached by render like any other, so an empty text is not laid out
    // again on every frame.
    if (block.width <= 0 || block.height <= 0) return TextBlock{};
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!canvas) return TextBlock{};
    SDL_FillRect(canvas, nullptr, 0);
    float top = 0;
    const int column = static_cast<int>(r.alignment) % 3;  // 0 left, 1 centre, 2 right
    for (const TextLine& line : layout.lines) {
      const float left = column == 0   ? 0
                         : column == 1 ? (layout.width - line.width) / 2
                                       : layout.width - line.width;
      for (const PlacedText& p : line.pieces) {
        // Blank pieces need no glyphs, and skipping them closes no gap because each piece carries
        // its own x from the layout.
        if (p.text.find_first_not_of(" \t") == std::string::npos) continue;
        TTF_Font* f = font(p.style);
        TTF_SetFontStyle(f, p.style.italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL);
        const SDL_Color c{byteOf(p.style.color.r), byteOf(p.style.color.g), byteOf(p.style.color.b),
                          byteOf(p.style.color.a)};
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, p.text.c_str(), c);
        if (!glyphs) continue;
        // Pieces sit side by side on the line's baseline; copied, not blended, so the edges of
        // the glyphs keep their own alpha.
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        // With a line ascent of 30, a face whose ascent is 20 is placed 10 pixels lower, which
        // puts both sizes on one baseline.
        SDL_Rect at{static_cast<int>(std::lround(left + p.x)),
                    static_cast<int>(
                        std::lround(top + line.ascent - static_cast<float>(TTF_FontAscent(f)))),
                    0, 0};
        SDL_BlitSurface(glyphs, nullptr, canvas, &at);
        SDL_FreeSurface(glyphs);
      }
      top += line.height;
    }
    // The pitch is in bytes and the row length in pixels of four bytes, hence the division; rows
    // may be padded.
    block.texture = newTexture(GL_RGBA8, block.width, block.height, GL_RGBA, GL_UNSIGNED_BYTE,
                               canvas->pixels, canvas->pitch / 4);
    SDL_FreeSurface(canvas);
    return block;
  }
};

std::string TextRenderer::fontPath(bool bold) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/TTF",
                          "/usr/share/fonts/dejavu", "/usr/local/share/fonts"}) {
    std::filesystem::path p = std::filesystem::path(dir) / file;
    std::error_code ec;
    // The error_code overload makes a folder that cannot be examined count as not found instead of
    // throwing.
    if (std::filesystem::exists(p, ec)) return p.string();
  }
  return {};
}

TextRenderer::TextRenderer() : impl_(std::make_unique<Impl>()) {
  impl_->regular = fontPath(false);
  impl_->bold = fontPath(true);
  if (impl_->regular.empty() || impl_->bold.empty())
    throw FrontendError(
        "the DejaVu Sans fonts are not installed (Debian package fonts-dejavu-core)");
  if (!TTF_WasInit() && TTF_Init() != 0)
    throw FrontendError(std::string("SDL_ttf does not start: ") + TTF_GetError());
}

// The GL context must still be current and SDL_ttf still running here.
TextRenderer::~TextRenderer() {
  for (auto& [key, e] : impl_->cache)
    if (e.block.texture) glDeleteTextures(1, &e.block.texture);
  for (auto& [key, f] : impl_->fonts) TTF_CloseFont(f);
}

const TextBlock& TextRenderer::render(const TextRequest& r) {
  const std::string key = cacheKey(r);
  auto it = impl_->cache.find(key);
  // draw runs before the insertion, so an exception from it leaves no entry behind. Elements of an
  // unordered_map do not move on a rehash, so references returned earlier in the frame stay valid.
  if (it == impl_->cache.end())
    it = impl_->cache.emplace(key, Impl::Entry{impl_->draw(r, *this)}).first;
  it->second.lastUsed = impl_->frame;
  return it->second.block;
}

void TextRenderer::endFrame() {
  ++impl_->frame;
  auto& cache = impl_->cache;
  // Above the limit, whatever was not drawn in the frame just ended goes; otherwise a text last
  // drawn in frame 0 goes when the counter reaches 121.
  const long keepAfter = impl_->frame - (cache.size() > kMostTexts ? 1 : kKeepFrames);
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->second.lastUsed < keepAfter) {
      if (it->second.block.texture) glDeleteTextures(1, &it->second.block.texture);
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

float TextRenderer::width(std::string_view text, const TextStyle& style) const {
  if (text.empty()) return 0;
  TTF_Font* f = impl_->font(style);
  TTF_SetFontStyle(f, style.italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL);
  int w = 0, h = 0;
  // A string_view need not end in a null, which SDL_ttf requires, so the text is copied.
  const std::string s(text);
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

float TextRenderer::lineHeight(const TextStyle& style) const {
  return static_cast<float>(TTF_FontLineSkip(impl_->font(style)));
}

float TextRenderer::ascent(const TextStyle& style) const {
  return static_cast<float>(TTF_FontAscent(impl_->font(style)));
}

}  // namespace fe
