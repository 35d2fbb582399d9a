#pragma once
// One quest of the chain: an ordered list of parts (each a scene object with a QuestPart) walked
// from part 0. Showing a part's object runs its set-up and hiding it runs its tear-down
// (QuestPart); a part whose object is still showing when it starts again (the chain came round to
// this quest a second time) is hidden and shown, so its set-up runs every time. Parts advance only
// through StartNextQuestPart.
//
// StartQuest shows part 0 and `enableInQuest`, hides the call offer, and shows `questObjective`
// unless part 0 is a cutscene (the cutscene shows it when it ends or is skipped).
//
// StartNextQuestPart hides the current part and logs "M_C_L_"n"_P_"i"_C" (gangster),
// "M_CAMPR_L_"n"_P_"i"_C" (camper) or "M_PARK_L_"n"_P_"i"_C" (parking), i the part index before
// the advance, n the mode's level + 1; then shows the next part. After the last part the game
// manager's quest-complete toast runs and 500 coins are saved. A call once the quest is done does
// nothing (the player can get out and back into the van before the quest is closed).
//
// StopThenAdvance (a destination reached by vehicle): the HUD brakes the vehicle below speed 3,
// then the quest advances.
//
// Scene fields: ServingType (0 call, 1 informant; data may give no other), questParts (at least
// one, each object once, never the quest's own), enableInQuest, questObjective.
// State: currentQuestPartIndex, currentQuestPart.
// Operations: StartQuest, StartNextQuestPart.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"

class QuestPart;

class Quest : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  int ServingType = 0;
  std::vector<eng::ObjectRef> questParts;
  std::vector<eng::ObjectRef> enableInQuest;
  std::string questObjective;
  int currentQuestPartIndex = 0;
  eng::Ref<QuestPart> currentQuestPart;

  void StartQuest();
  void StartNextQuestPart();
  // The stop-then-advance sequence; its task ends once the quest has advanced.
  eng::SequenceTask<> StopThenAdvance();

  int partCount() const { return static_cast<int>(questParts.size()); }
  // The part at an index, or null (out of range, or an entry with no QuestPart).
  QuestPart* partAt(int index) const;
  bool done() const { return currentQuestPartIndex >= partCount(); }

 private:
  // Shows part `index` so that its set-up runs, also when it is showing already.
  void startPart(int index);
  std::string partsFault() const;
  eng::Sequence<> stopThenAdvance();
};
