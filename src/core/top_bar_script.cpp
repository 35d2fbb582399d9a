/*
 * Copies the saved name, then the saved driver's picture, into the top bar; nothing is cached, so
 * a changed key shows only at the next enable or refresh call.
 */
#include "core/top_bar_script.h"

#include <algorithm>

#include "base/saved_keys.h"
#include "platform/core/log.h"

void TopBarScript::describe(eng::TypeBuilder& t) {
  t.field("nameText", &TopBarScript::nameText)
      .field("CurrentDriver", &TopBarScript::CurrentDriver)
      .field("NewCurrentDriver", &TopBarScript::NewCurrentDriver);
}

void TopBarScript::onEnable() {
  refresh();
}

void TopBarScript::refresh() {
  if (eng::Text* name = nameText.get()) {
    name->richText = false;
    name->setText(SavedKeys::PlayerName.get());
  }
  eng::Image* picture = NewCurrentDriver.get();
  if (!picture || CurrentDriver.empty()) return;
  // A saved index from an older list of pictures, or a damaged one, still shows a picture: the
  // nearest one.
  const int driver = SavedKeys::CurrentDriver.get();
  // At least 0, as an empty list has returned above, so the clamp below has a valid range: with 3
  // pictures last is 2, and a saved 7 shows picture 2.
  const int last = static_cast<int>(CurrentDriver.size()) - 1;
  if (driver < 0 || driver > last)
    eng::Log::warning("TopBarScript: saved CurrentDriver " + std::to_string(driver) +
                      " names none of the " + std::to_string(CurrentDriver.size()) +
                      " pictures, the nearest shown");
  picture->sprite = CurrentDriver[static_cast<size_t>(std::clamp(driver, 0, last))];
}
