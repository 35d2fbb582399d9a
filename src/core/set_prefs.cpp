#include "core/set_prefs.h"

#include "base/saved_keys.h"
#include "base/show_object.h"

void SetPrefs::describe(eng::TypeBuilder& t) {
  t.field("ObjectivePanel", &SetPrefs::ObjectivePanel).state("PrefValue", &SetPrefs::PrefValue);
}

void SetPrefs::onCreate() {
  Instance = this;
  if (SavedKeys::TutorialComplete.get() == 0) {
    SavedKeys::TutorialComplete.set(1);
    PrefValue = 1;
  }
  SavedKeys::Player.set(1);
}

void SetPrefs::onStart() {
  showObject(ObjectivePanel, true);
}
