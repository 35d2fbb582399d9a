#include "core/top_bar_script.h"

#include "base/saved_keys.h"

void TopBarScript::describe(eng::TypeBuilder& t) {
  t.field("nameText", &TopBarScript::nameText)
      .field("CurrentDriver", &TopBarScript::CurrentDriver)
      .field("NewCurrentDriver", &TopBarScript::NewCurrentDriver);
}

void TopBarScript::onEnable() {
  if (eng::Text* name = nameText.get()) name->setText(SavedKeys::PlayerName.get());
  const int driver = SavedKeys::CurrentDriver.get();
  eng::Image* picture = NewCurrentDriver.get();
  if (picture && driver >= 0 && static_cast<size_t>(driver) < CurrentDriver.size())
    picture->sprite = CurrentDriver[static_cast<size_t>(driver)];
}
