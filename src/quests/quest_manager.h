#pragma once
// Serves the quests of a quest scene ("CamperVanMode", "Gameplay") one at a time, in the order of
// `quests`: a countdown, then an offer (a ringing call with a start button, or the informant at a
// random spot that the route line points to), then the quest itself, whose last part pays 500
// coins and brings up the quest-complete toast and the level-complete panel. The panel's buttons
// close the quest (CompleteQuest), which advances the mode's level through the game manager, saves
// the level of the quest gone on to (so a restart offers the next quest, not the finished one) and
// starts the next countdown. Every way out of the panels leads there, the reward panel's OK too.
// The index of the next quest is the mode's saved level, read at start and wrapped to 0 when it
// runs past the list. It also owns the cutscene skip and the mode-switch panel.
//
// `instance` is the first manager created while none is live; a later one destroys its own object.
// The instance hears the game manager on the hub (base/game_events.h): QuestCountdownDue starts
// the countdown, PlayerSeated completes a get-in part waiting for that vehicle's door handle,
// RewardPromptDismissed (outside the parking mode) swaps RewardedPanel for LevelCompletePanel,
// RefuelingPanelClosed points the route back at the destination of a Destination part; and it
// hears the parts: PartGoalMet starts the current quest's next part.
//
// Countdown (StartQuestTimer): the panel shows the seconds left, one a second of game time, then
// the offer; at 0 or below the offer comes at once. Two countdowns may run at once; each serves.
// Offers: ServingType 0 rings (SoundManager's ringing source) and wires the start button to
// InitiateSpecificQuest; 1 places and shows the informant, leads the route line to it and says so
// in the objective box (a trigger in the scene calls InitiateSpecificQuest); any other value
// offers nothing and leaves the quest marked as served. Closing a quest (CompleteQuest) clears the
// objective box, so the countdown to the next offer shows over nothing of the quest gone.
//
// Analytics (n = the mode's level in the game manager + 1): "CV_L_"n"_ST" (camper) or
// "M_C_L_"n"_ST" (gangster) when a quest starts, "CV_L_"n"_C" or "M_C_L_"n"_C" when it is closed,
// and "CamperVanModeToParking", "CamperVanModeToGangster", "CamperVanModeToMainMenu" for the
// mode switches.
//
// Hooks: onCreate (the instance subscribes), onStart (reads the saved level, bottom banner).
// Scene fields: quests, informant, informantSpawnPos, questButtonPanel, questStartButton,
// questCountdownPanel, questCountdownText, objectiveHint, objectiveHintText, LevelCompletePanel,
// RewardedPanel, ModeSwitchPanel, LoaderAfterCutscene, DisableInCutscene, cutscenePanel,
// skipButtonOld, skipButtonNew.
// State: _quest, currentQuest, isQuestBeingServed, isCallRinging, countdownsRunning.
// Operations: StartQuestTimer(int), ServeQuestAccordingly, InitiateSpecificQuest,
// InitiateRandomQuest, EnableInformant, LoadNextQuest, LevelCompleteNextWithRewarded,
// RewardedYesLevelCompletion, RewaredConfirmationPanel, CompleteQuest, StopCurrentCutscene,
// SwitchToParkingMode, SwitchToGangsterMode, SwitchToMainMode.
// Missing objects (a panel, the informant, the game manager, the HUD, the sound manager) make the
// step that needs them do nothing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event_hub.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class Quest;
namespace eng {
class CarComponents;
}

class QuestManager : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<QuestManager> instance;
  // The objective while the informant waits to be found.
  static constexpr const char* kInformantObjective = "Meet the informant: follow the route line";

  std::vector<eng::ObjectRef> quests;
  int _quest = 0;
  eng::Ref<Quest> currentQuest;
  bool isQuestBeingServed = false;
  bool isCallRinging = false;

  eng::ObjectRef informant;
  std::vector<eng::ObjectRef> informantSpawnPos;
  eng::ObjectRef questButtonPanel;
  eng::Ref<eng::Button> questStartButton;
  eng::ObjectRef questCountdownPanel;
  eng::Ref<eng::Text> questCountdownText;
  eng::ObjectRef objectiveHint;
  eng::Ref<eng::Text> objectiveHintText;
  eng::ObjectRef LevelCompletePanel, RewardedPanel, ModeSwitchPanel;
  eng::ObjectRef LoaderAfterCutscene;
  std::vector<eng::ObjectRef> DisableInCutscene;
  eng::ObjectRef cutscenePanel, skipButtonOld, skipButtonNew;

  // The instance's current quest, or null.
  static Quest* current();

  void StartQuestTimer(int seconds);

  // ---- serving ----
  void ServeQuestAccordingly();
  void InitiateSpecificQuest();
  void InitiateRandomQuest();
  void EnableInformant();
  void CompleteQuest();

  // ---- level-complete and reward panels ----
  void LoadNextQuest();
  void LevelCompleteNextWithRewarded();
  void RewardedYesLevelCompletion();
  void RewaredConfirmationPanel();

  // ---- cutscenes and mode switches ----
  void StopCurrentCutscene();
  void SwitchToParkingMode();
  void SwitchToGangsterMode();
  void SwitchToMainMode();

  // The skip button that the remote SkipButtonType chooses (new when non-zero, else old).
  eng::SceneObject* skipButtonInUse() const;
  int countdownsRunning() const { return countdowns_; }

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  eng::Sequence<> countdown(int seconds);
  void ShowNewQuestButton();
  void startQuestAt(int index);
  void readSavedQuest();
  void switchMode(const char* event, std::string_view scene);
  // What the game manager and the parts say on the hub.
  void listen();
  void vehicleEntered(eng::CarComponents& fittings);
  void pointRouteBackAtDestination();

  bool savedQuestRead_ = false;
  int countdowns_ = 0;
  eng::Subscription countdownDue_, seated_, promptDismissed_, refuelClosed_, goalMet_;
};
