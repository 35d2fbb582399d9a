#pragma once
// A UI text. Rich-text markup ("<color=#F00>5</color> coins") is kept exactly as written; the
// front end interprets it when `richText` is on. Links in the text are reported through the
// link-click listeners, which a front end (or a test) raises with clickLink.
#include <string>

#include "platform/core/component.h"
#include "platform/core/listener_list.h"

namespace eng {

enum class TextAlignment {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
inline EnumInfo describeEnum(TextAlignment) {
  static constexpr EnumValue values[] = {{"UpperLeft", 0},  {"UpperCenter", 1},  {"UpperRight", 2},
                                         {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                         {"LowerLeft", 6},  {"LowerCenter", 7},  {"LowerRight", 8}};
  return {"TextAlignment", values};
}

// Scene fields: text (through setText), color, fontSize (14, at least 0), font, richText,
// alignment (0 UpperLeft .. 8 LowerRight).
class Text : public Component {
 public:
  static void describe(TypeBuilder& t);

  std::string text;
  Color color{0, 0, 0, 1};
  int fontSize = 14;
  std::string font;
  bool richText = true;
  TextAlignment alignment = TextAlignment::UpperLeft;

  void setText(std::string s) { text = std::move(s); }

  ListenerList<const std::string&>& linkClickListeners() { return linkClicks_; }
  // A press on the link named `href`: the listeners receive the name.
  void clickLink(const std::string& href);

 private:
  ListenerList<const std::string&> linkClicks_;
};

}  // namespace eng
