#pragma once
// Texts drawn with DejaVu Sans through SDL_ttf: a text's runs are laid out (text_layout.h),
// rendered into one texture and kept while it is drawn unchanged; a text left undrawn for a
// while is dropped.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "frontend/rich_text.h"
#include "frontend/text_layout.h"
#include "platform/ui/text.h"

namespace fe {

struct TextRequest {
  std::string text;
  bool rich = true;
  TextStyle style;  // size in the text's own units, as <size=N> tags are
  float scale = 1;  // pixels to a unit: every size, the style's and the tags', is drawn this big
  float wrapWidth = 0;                                           // 0: lines break at newlines only
  eng::TextAlignment alignment = eng::TextAlignment::UpperLeft;  // lines within the block
};

struct TextBlock {
  unsigned texture = 0;  // rows top first; 0 for a text with nothing to show
  int width = 0, height = 0;
};

class TextRenderer : public TextMetrics {
 public:
  // Opens the regular and bold faces; throws FrontendError when they are not installed.
  TextRenderer();
  ~TextRenderer() override;
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  const TextBlock& render(const TextRequest& r);
  // Drops the texts not drawn for a number of frames.
  void endFrame();

  float width(std::string_view text, const TextStyle& style) const override;
  float lineHeight(const TextStyle& style) const override;
  float ascent(const TextStyle& style) const override;

  // Where the regular face was found.
  static std::string fontPath(bool bold);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fe
