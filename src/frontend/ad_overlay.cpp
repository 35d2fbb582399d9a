/*
 * Draws the ad state back to front: native cards, then banners, then the full-screen ad, whose
 * opaque fill covers both. Nothing is kept between calls, so the picture follows from the state
 * and the painter's size alone. Two scales are in use: banners measure the screen as 360 units
 * high, the rest as 720. The close button's rectangle has its own function, so the drawn button
 * and the one a caller asks for agree.
 */
#include "frontend/ad_overlay.h"

#include <cmath>

#include "frontend/draw_text.h"

namespace fe {

namespace {

TextRequest label(std::string text, float size, eng::Color color, bool bold,
                  eng::TextAlignment align, float wrap = 0) {
  TextRequest r;
  r.text = std::move(text);
  r.rich = false;
  r.style.size = size;
  r.style.color = color;
  r.style.bold = bold;
  r.alignment = align;
  r.wrapWidth = wrap;
  return r;
}

constexpr eng::Color kInk{0.1f, 0.1f, 0.12f, 1};
constexpr eng::Color kPaper{1, 1, 1, 1};

}  // namespace

// Starts at bottom centre, and each slot changes only the axis on which it differs. At 1280 by 720
// a unit is 2 pixels, so a 320 by 50 banner becomes 640 by 100 and the Top slot puts its corner at
// (320, 620).
eng::UiRect adBannerRect(const AdBanner& b, eng::Vec2 screen) {
  const float dp = screen.y / 360;
  const eng::Vec2 size = b.size * dp;
  float x = (screen.x - size.x) / 2, y = 0;
  switch (b.slot) {
    case AdSlot::Top:
      y = screen.y - size.y;
      break;
    case AdSlot::Bottom:
      break;
    case AdSlot::TopLeft:
      x = 0;
      y = screen.y - size.y;
      break;
    case AdSlot::TopRight:
      x = screen.x - size.x;
      y = screen.y - size.y;
      break;
    case AdSlot::BottomLeft:
      x = 0;
      break;
    case AdSlot::BottomRight:
      x = screen.x - size.x;
      break;
    case AdSlot::Center:
      y = (screen.y - size.y) / 2;
      break;
  }
  // Only the corner is rounded to whole pixels; the size may stay fractional.
  return {{std::round(x), std::round(y)}, size};
}

// Depends on the height for its size and margin: at 1280 by 720 the side is 65, the margin 22 and
// the lower left corner (1193, 633).
eng::UiRect adCloseButtonRect(eng::Vec2 screen) {
  const float side = std::round(screen.y * 0.09f);
  const float margin = std::round(screen.y * 0.03f);
  return {{screen.x - side - margin, screen.y - side - margin}, {side, side}};
}

void drawAds(Painter& painter, TextRenderer& text, const AdDisplayState& state) {
  const eng::Vec2 screen = painter.size();
  const float u = screen.y / 720;
  for (const AdNative& n : state.natives) {
    const eng::UiRect& r = n.rect;
    painter.roundedRect(r, 10 * u, glm::vec4(0.97f, 0.97f, 0.95f, 1));
    // The badge's top edge ends up 8 units below the card's top, since y grows upwards and the
    // badge is 18 high.
    painter.rect({{r.min.x + 8 * u, r.max().y - 26 * u}, {34 * u, 18 * u}},
                 glm::vec4(0.95f, 0.75f, 0.2f, 1));
    drawText(painter, text, label("Ad", 13 * u, kInk, true, eng::TextAlignment::MiddleCenter),
             {{r.min.x + 8 * u, r.max().y - 26 * u}, {34 * u, 18 * u}});
    const eng::UiRect inner{r.min + eng::Vec2(12 * u), r.size - eng::Vec2(24 * u)};
    // Lowering the title box by 20 units puts its top 32 below the card's, clear of the badge,
    // which ends at 26.
    drawText(painter, text,
             label(n.title, 22 * u, kInk, true, eng::TextAlignment::UpperLeft, inner.size.x),
             {inner.min, {inner.size.x, inner.size.y - 20 * u}});
    drawText(painter, text,
             label(n.body, 16 * u, eng::Color{0.3f, 0.3f, 0.33f, 1}, false,
                   eng::TextAlignment::MiddleLeft, inner.size.x),
             inner);
    if (!n.action.empty()) {
      // Sits in the lower right corner of the inner box, over whatever text reaches there, as it
      // is drawn last.
      const eng::UiRect cta{{inner.max().x - 140 * u, inner.min.y}, {140 * u, 40 * u}};
      painter.roundedRect(cta, 8 * u, glm::vec4(0.15f, 0.5f, 0.95f, 1));
      drawText(painter, text,
               label(n.action, 17 * u, kPaper, true, eng::TextAlignment::MiddleCenter), cta);
    }
  }
  for (const AdBanner& b : state.banners) {
    const eng::UiRect r = adBannerRect(b, screen);
    painter.rect(r, glm::vec4(0.98f, 0.98f, 0.98f, 1));
    // Below a height of 720 the unit is less than a pixel, so the frame is kept at least one pixel
    // thick.
    painter.frame(r, std::max(1.0f, u), glm::vec4(0.7f, 0.7f, 0.7f, 1));
    drawText(painter, text,
             label(b.label.empty() ? std::string("Ad banner") : b.label, r.size.y * 0.35f, kInk,
                   false, eng::TextAlignment::MiddleCenter),
             r);
  }
  if (const auto& f = state.fullScreen) {
    painter.rect({{0, 0}, screen}, glm::vec4(0.1f, 0.12f, 0.2f, 1));
    drawText(painter, text,
             label(f->kind, 26 * u, eng::Color{0.95f, 0.75f, 0.2f, 1}, true,
                   eng::TextAlignment::MiddleCenter),
             {{0, screen.y * 0.6f}, {screen.x, 40 * u}});
    drawText(painter, text,
             label(f->title.empty() ? std::string("Advertisement") : f->title, 44 * u, kPaper, true,
                   eng::TextAlignment::MiddleCenter, screen.x * 0.8f),
             {{0, screen.y * 0.42f}, {screen.x, 100 * u}});
    // Rounded up, so 4.2 seconds reads 5 and the last fraction of a second still reads 1, never 0.
    if (f->secondsLeft > 0)
      drawText(painter, text,
               label(std::to_string(static_cast<int>(std::ceil(f->secondsLeft))), 30 * u,
                     eng::Color{0.8f, 0.82f, 0.9f, 1}, false, eng::TextAlignment::MiddleCenter),
               {{0, screen.y * 0.25f}, {screen.x, 50 * u}});
    if (f->closable) {
      const eng::UiRect close = adCloseButtonRect(screen);
      // A corner radius of half the side makes the square a disc.
      painter.roundedRect(close, close.size.x / 2, glm::vec4(0.95f, 0.95f, 0.95f, 1));
      drawText(painter, text,
               label("X", close.size.y * 0.55f, kInk, true, eng::TextAlignment::MiddleCenter),
               close);
    }
  }
}

}  // namespace fe
