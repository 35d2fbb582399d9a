#pragma once
// One numbered level of the parking mode: an ordered list of parts (each a scene object with a
// LevelPart), walked from part 0. Showing a part's object runs its set-up and hiding it its
// tear-down; parts advance only through StartNextQuestPart.
//
// StartQuest ("Level Started" in the log): part 0 is shown, the game manager's
// questJustCompleted cleared, every object of enableInQuest shown.
//
// StartNextQuestPart ("Level Next Part Started"): the current part hides and
// "M_PARK_L_"<game manager's currentParkingLevel + 1>"_P_"<part index>"_C" is logged, then the
// next part shows. After the last one the level is done: its countdown stops, the game manager's
// quest-complete toast runs, 500 coins are saved and the coin displays hear the new total
// (EventManager::UpdateCoins). A call once the level is done does nothing: it finds no part to
// hide and pays nothing again.
//
// EnableLevelCompletePanel (bound): LevelTimer hides, LevelCompleteRewardedPanel and the HUD's
// vehicle controls show.
//
// Scene fields: ServingType (only 0 is served), questParts, enableInQuest, questObjective (not
// shown). State: currentQuestPartIndex, currentQuestPart.
// Operations: StartQuest, StartNextQuestPart, EnableLevelCompletePanel.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class LevelPart;

class Level : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  int ServingType = 0;
  std::vector<eng::ObjectRef> questParts;
  std::vector<eng::ObjectRef> enableInQuest;
  std::string questObjective;
  int currentQuestPartIndex = 0;
  eng::Ref<LevelPart> currentQuestPart;

  void StartQuest();
  void StartNextQuestPart();
  void EnableLevelCompletePanel();

  int partCount() const { return static_cast<int>(questParts.size()); }
  // The part at an index, or null (out of range, or an entry with no LevelPart).
  LevelPart* partAt(int index) const;
  bool done() const { return currentQuestPartIndex >= partCount(); }
};
