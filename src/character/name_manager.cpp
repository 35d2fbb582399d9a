/*
 * Runs a name panel that is offered once, with the saved nameSet key deciding whether it opens or
 * hides. Opening goes through Initialization, which clears the panel and schedules the prompt and
 * then the input controls. SelectDriver keeps its choice in CurrentDriver, and SetName writes it
 * to the saved keys together with the accepted name, so a portrait picked without a confirmed name
 * is not saved by this code.
 */
#include "character/name_manager.h"

#include "base/saved_keys.h"
#include "base/show_object.h"
#include "character/player_name.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/device.h"
#include "platform/ui/image.h"

void NameManager::describe(eng::TypeBuilder& t) {
  using N = NameManager;
  t.field("topBarScript", &N::topBarScript)
      .field("namePanel", &N::namePanel)
      .field("nameText", &N::nameText)
      .field("nameInput", &N::nameInput)
      .field("okButton", &N::okButton)
      .field("placeholderText", &N::placeholderText)
      .field("name", &N::name)
      .field("buttonAudioSource", &N::buttonAudioSource)
      .field("DriverButtons", &N::DriverButtons)
      .field("Selectors", &N::Selectors)
      .field("MainDriverButtons", &N::MainDriverButtons)
      .field("CurrentDriver", &N::CurrentDriver)
      .op("Initialization", &N::Initialization)
      .op("EnterNameMethod", &N::EnterNameMethod)
      .op("ActiveButtons", &N::ActiveButtons)
      .op("SetName", &N::SetName)
      .op("SelectDriver", &N::SelectDriver)
      .op("DiableSelector", &N::DiableSelector);
}

void NameManager::onEnable() {
  if (SavedKeys::nameSet.get() != 0) {
    showObject(namePanel, false);
    return;
  }
  Initialization();
  // Written after the panel is prepared, so the next enabling takes the early return above.
  SavedKeys::nameSet.set(1);
}

void NameManager::Initialization() {
  if (eng::Text* prompt = nameText.get()) {
    prompt->setText("");
    showObject(prompt, true);
  }
  // A name is the player's own text: none of it is read as markup.
  if (eng::Text* shown = placeholderText.get()) {
    shown->richText = false;
    shown->setText(SavedKeys::PlayerName.get());
  }
  if (eng::TextInput* field = nameInput.get())
    if (eng::Text* typed = field->textComponent.get()) typed->richText = false;
  showObject(nameInput.get(), false);
  showObject(okButton, false);
  // Both steps are named by strings that match the ops registered in describe(), so renaming one
  // means changing both places.
  invoke(eng::Name("EnterNameMethod"), 0.1f);
  invoke(eng::Name("ActiveButtons"), 2);
}

void NameManager::EnterNameMethod() {
  if (eng::Text* prompt = nameText.get()) prompt->setText(kPrompt);
}

void NameManager::ActiveButtons() {
  showObject(nameInput.get(), true);
  showObject(okButton, true);
}

// A missing field counts as empty text and ends in the vibration branch. For example, "  Ann " is
// saved as "Ann", while a name of spaces alone is refused and the panel stays open.
void NameManager::SetName() {
  const eng::TextInput* field = nameInput.get();
  const std::string typed = PlayerName::clean(field ? field->text() : std::string());
  if (typed.empty()) {
    engine().system<eng::Device>().vibrate();
  } else {
    showObject(namePanel, false);
    name = typed;
    SavedKeys::PlayerName.set(typed);
    SavedKeys::CurrentDriver.set(CurrentDriver);
    // The bar is refreshed after both keys are written, so a refresh that reads them finds the new
    // values.
    if (TopBarScript* bar = topBarScript.get()) bar->refresh();
  }
  SavedKeys::nameSet.set(1);
}

void NameManager::SelectDriver(int i) {
  // Checked before any mark is hidden, so a refused index leaves the current selection as it was.
  // With 3 portraits, 0 to 2 pass.
  if (i < 0 || static_cast<size_t>(i) >= DriverButtons.size()) return;
  DiableSelector();
  CurrentDriver = i;
  eng::SceneObject* portrait = DriverButtons[static_cast<size_t>(i)].get();
  if (!portrait) return;
  if (!portrait->children().empty()) showObject(portrait->children().front(), true);
  const eng::Image* picture = portrait->getComponent<eng::Image>();
  eng::SceneObject* main = MainDriverButtons.get();
  // The large portrait changes only when both images exist; otherwise it keeps its picture.
  if (eng::Image* shown = main ? main->getComponent<eng::Image>() : nullptr; shown && picture)
    shown->sprite = picture->sprite;
}

void NameManager::DiableSelector() {
  for (const eng::ObjectRef& mark : Selectors) showObject(mark, false);
}
