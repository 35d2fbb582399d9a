#include "core/top_bar_script.h"

#include "base/saved_keys.h"
#include "platform/core/log.h"

void TopBarScript::describe(eng::TypeBuilder& t) {
  t.field("nameText", &TopBarScript::nameText)
      .field("CurrentDriver", &TopBarScript::CurrentDriver)
      .field("NewCurrentDriver", &TopBarScript::NewCurrentDriver);
}

void TopBarScript::onEnable() {
  if (eng::Text* name = nameText.get()) name->setText(SavedKeys::PlayerName.get());
  const int driver = SavedKeys::CurrentDriver.get();
  eng::Image* picture = NewCurrentDriver.get();
  if (driver >= 0 && static_cast<size_t>(driver) < CurrentDriver.size()) {
    if (picture) picture->sprite = CurrentDriver[static_cast<size_t>(driver)];
  } else if (!CurrentDriver.empty()) {
    // An index another build saved, or someone edited: the picture stays as it is.
    eng::Log::warning("TopBarScript: saved CurrentDriver " + std::to_string(driver) +
                      " names none of the " + std::to_string(CurrentDriver.size()) + " pictures");
  }
}
