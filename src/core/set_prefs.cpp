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
  // The first character is the default of a first visit; a character the player has chosen in
  // the selection since is theirs to keep.
  if (!SavedKeys::Player.exists()) SavedKeys::Player.set(1);
}

void SetPrefs::onStart() {
  showObject(ObjectivePanel, true);
}
