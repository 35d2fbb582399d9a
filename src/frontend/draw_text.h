#pragma once
// A text block placed in a box by its alignment (rows: upper, middle, lower; columns: left,
// centre, right), on whole pixels so glyphs stay sharp.
#include "frontend/painter.h"
#include "frontend/text_renderer.h"

namespace fe {

// The box's lower-left corner the block goes at.
eng::Vec2 placeBlock(const eng::UiRect& box, eng::Vec2 blockSize, eng::TextAlignment alignment);

void drawText(Painter& painter, TextRenderer& text, const TextRequest& request,
              const eng::UiRect& box);

}  // namespace fe
