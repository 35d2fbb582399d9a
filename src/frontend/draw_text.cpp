/*
 * Draws a block of text inside a box. The text is rendered to a texture first, since placing the
 * block needs its size in pixels.
 */
#include "frontend/draw_text.h"

#include <cmath>

namespace fe {

eng::Vec2 placeBlock(const eng::UiRect& box, eng::Vec2 size, eng::TextAlignment alignment) {
  // The values count row by row from the upper left: 5 gives row 1, column 2, the middle right.
  const int a = static_cast<int>(alignment);
  const int row = a / 3, column = a % 3;
  const float x = column == 0   ? box.min.x
                  : column == 1 ? box.min.x + (box.size.x - size.x) / 2
                                : box.max().x - size.x;
  // With y up, row 0 ends at the box's top.
  const float y = row == 0   ? box.max().y - size.y
                  : row == 1 ? box.min.y + (box.size.y - size.y) / 2
                             : box.min.y;
  return {std::round(x), std::round(y)};
}

void drawText(Painter& painter, TextRenderer& text, const TextRequest& request,
              const eng::UiRect& box) {
  const TextBlock& b = text.render(request);
  if (!b.texture) return;
  const eng::Vec2 size(static_cast<float>(b.width), static_cast<float>(b.height));
  painter.rect({placeBlock(box, size, request.alignment), size}, glm::vec4(1), b.texture);
}

}  // namespace fe
