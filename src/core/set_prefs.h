#pragma once
// The first-run marker of a gameplay scene. When created it becomes `Instance`; if the tutorial
// is not complete ("TutorialComplete" 0) it marks it complete and remembers that this visit did
// (PrefValue 1); and while no character has been chosen ("Player" never written) it saves
// "Player" = 1, the first character, without overwriting a choice made in the character
// selection. When it starts it shows ObjectivePanel. GameManager.Home undoes the tutorial mark of
// such a visit.
//
// Scene fields: ObjectivePanel. State: PrefValue.
// Hooks: onCreate, onStart.
#include "platform/core/component.h"
#include "platform/core/handle.h"

class SetPrefs : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<SetPrefs> Instance;

  eng::ObjectRef ObjectivePanel;
  int PrefValue = 0;

 protected:
  void onCreate() override;
  void onStart() override;
};
