/*
 * Turns the input tables into lines of rich text and paints them on a rounded panel over the
 * screen. drawHelp rebuilds the lines through helpLines on each call, so a changed binding needs
 * no edit here.
 */
#include "frontend/help_overlay.h"

#include "frontend/draw_text.h"
#include "frontend/input_map.h"

namespace fe {

namespace {

// The separator goes in only once something has been written, so an empty list gives an empty
// string.
std::string joined(const std::vector<std::string_view>& names, const char* sep) {
  std::string s;
  for (std::string_view n : names) {
    if (!s.empty()) s += sep;
    s += n;
  }
  return s;
}

}  // namespace

std::vector<std::string> helpLines() {
  std::vector<std::string> lines;
  for (const AxisBinding& a : axisBindings())
    lines.push_back("<b>" + joined(a.positive, " / ") + ", " + joined(a.negative, " / ") +
                    "</b>  " + std::string(a.help));
  for (const ActionBinding& b : actionBindings()) {
    // An action with no gamepad buttons gets no note at all, rather than an empty pair of
    // brackets.
    std::string pad =
        b.buttons.empty() ? "" : "  <color=#9AA4B4>(pad " + joined(b.buttons, ", ") + ")</color>";
    lines.push_back("<b>" + joined(b.keys, " / ") + "</b>  " + std::string(b.help) + pad);
  }
  lines.push_back("<b>Left stick, triggers</b>  steer, accelerate and brake with a gamepad");
  for (const FrontEndKey& k : frontEndKeys())
    lines.push_back("<b>" + std::string(k.key) + "</b>  " + std::string(k.help));
  return lines;
}

void drawHelp(Painter& painter, TextRenderer& text) {
  const eng::Vec2 screen = painter.size();
  // Text sizes and margins are given for a screen 720 high: at 1080, u is 1.5 and the title's 30
  // becomes 45.
  const float u = screen.y / 720;
  const eng::UiRect panel{{screen.x * 0.15f, screen.y * 0.12f},
                          {screen.x * 0.7f, screen.y * 0.76f}};
  painter.roundedRect(panel, 16 * u, glm::vec4(0.05f, 0.06f, 0.09f, 0.88f));
  TextRequest title;
  title.text = "Keys and buttons";
  title.rich = false;
  title.style.size = 30 * u;
  title.style.bold = true;
  title.style.color = eng::Color{1, 0.85f, 0.35f, 1};
  title.alignment = eng::TextAlignment::UpperCenter;
  drawText(painter, text, title,
           {{panel.min.x, panel.min.y}, {panel.size.x, panel.size.y - 24 * u}});
  std::string body;
  for (const std::string& l : helpLines()) body += l + "\n";
  TextRequest list;
  list.text = body;
  list.style.size = 19 * u;
  list.style.color = eng::Color{0.93f, 0.94f, 0.96f, 1};
  // Must match the width of the rectangle given to drawText below: the panel less 32 units on
  // either side.
  list.wrapWidth = panel.size.x - 64 * u;
  list.alignment = eng::TextAlignment::UpperLeft;
  // Both text rectangles keep the panel's min.y and lose height, so it is the max.y edge that
  // moves in: by 24 units for the title and 84 for the list, which keeps the two apart.
  drawText(painter, text, list,
           {{panel.min.x + 32 * u, panel.min.y}, {panel.size.x - 64 * u, panel.size.y - 84 * u}});
}

}  // namespace fe
