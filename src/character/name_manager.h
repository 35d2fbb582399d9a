#pragma once
// The name panel of the main menu: the first time it is shown the player types a name and picks
// a driver portrait; the name and the portrait go to the top bar. It is offered once only:
// "nameSet" is written as soon as it is first shown, whether or not a name is entered.
//
// When enabled: with "nameSet" already set the panel hides at once. Otherwise Initialization:
// nameText shows empty, the placeholder shows the saved "PlayerName", the field and OK hide;
// 0.1 s later nameText asks "Enter your name......!" (EnterNameMethod), 2 s later the field and
// OK show (ActiveButtons).
//
// SetName (OK): the field's text made plain (player_name.h: no control characters, no spaces at
// the ends, at most 20 characters). Nothing left: the device vibrates and the panel stays.
// Otherwise the panel hides, `name`, "PlayerName" and "CurrentDriver" are saved and the top bar
// shows them. Either way "nameSet" is 1.
//
// What the player typed is shown as plain text wherever this panel puts it (the field's own
// text, the placeholder, the top bar): markup in a name is shown as written, never read.
//
// SelectDriver(i) (a portrait button): every selection mark hides (DiableSelector), portrait i's
// first child shows as its mark and its picture goes to MainDriverButtons; the choice is saved by
// SetName. A portrait that is not there is ignored, so the saved driver is always one of them.
//
// Scene fields: topBarScript, namePanel, nameText, nameInput (the field), okButton,
// placeholderText, name, buttonAudioSource (not used), DriverButtons, Selectors,
// MainDriverButtons, CurrentDriver.
// Operations: Initialization, EnterNameMethod, ActiveButtons, SetName, SelectDriver(int),
// DiableSelector.
// Hooks: onEnable.
#include <string>
#include <vector>

#include "core/top_bar_script.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/media/audio.h"
#include "platform/ui/text.h"
#include "platform/ui/text_input.h"

class NameManager : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  static constexpr const char* kPrompt = "Enter your name......!";

  eng::Ref<TopBarScript> topBarScript;
  eng::ObjectRef namePanel;
  eng::Ref<eng::Text> nameText;
  eng::Ref<eng::TextInput> nameInput;
  eng::ObjectRef okButton;
  eng::Ref<eng::Text> placeholderText;
  std::string name;
  eng::Ref<eng::AudioSource> buttonAudioSource;
  std::vector<eng::ObjectRef> DriverButtons;
  std::vector<eng::ObjectRef> Selectors;
  eng::ObjectRef MainDriverButtons;
  int CurrentDriver = 0;

  void Initialization();
  void EnterNameMethod();
  void ActiveButtons();
  void SetName();
  void SelectDriver(int i);
  void DiableSelector();

 protected:
  void onEnable() override;
};
