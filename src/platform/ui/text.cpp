#include "platform/ui/text.h"

namespace eng {

void Text::describe(TypeBuilder& t) {
  t.field("text", &Text::text, &Text::setText)
      .field("color", &Text::color)
      .field("fontSize", &Text::fontSize)
      .atLeast(0)
      .field("font", &Text::font)
      .field("richText", &Text::richText)
      .field("alignment", &Text::alignment)
      .op("SetText", &Text::setText);
}

void Text::clickLink(const std::string& href) {
  // Copied: a listener may change the text, or the text the name came from.
  const std::string name = href;
  linkClicks_.invoke(name);
}

}  // namespace eng
