/*
 * Runs the chain of quests as a loop: a countdown, an offer by call or informant, the quest
 * itself, then CompleteQuest, which moves _quest on and starts the next countdown. _quest is the
 * chain's place, while currentQuest is the quest being played and is cleared on completion. Other
 * code reaches this manager through events subscribed in onCreate, through the static instance, or
 * through the operations. The saved level has to be read before the first offer, so both onStart
 * and the serve ask for it and the first one to come does the work.
 */
#include "quests/quest_manager.h"

#include "audio/sound_manager.h"
#include "base/game_events.h"
#include "base/level_numbers.h"
#include "base/saved_keys.h"
#include "base/show_object.h"
#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/vehicles/car_components.h"
#include "quests/find_and_draw_path.h"
#include "quests/quest.h"
#include "quests/quest_events.h"
#include "quests/quest_objective.h"
#include "quests/quest_part.h"
#include "services/ad_calls.h"
#include "services/orvalle_data_manager.h"

using Q = QuestManager;

void QuestManager::describe(eng::TypeBuilder& t) {
  t.field("quests", &Q::quests)
      .field("informant", &Q::informant)
      .field("informantSpawnPos", &Q::informantSpawnPos)
      .field("questButtonPanel", &Q::questButtonPanel)
      .field("questStartButton", &Q::questStartButton)
      .field("questCountdownPanel", &Q::questCountdownPanel)
      .field("questCountdownText", &Q::questCountdownText)
      .field("objectiveHint", &Q::objectiveHint)
      .field("objectiveHintText", &Q::objectiveHintText)
      .field("LevelCompletePanel", &Q::LevelCompletePanel)
      .field("RewardedPanel", &Q::RewardedPanel)
      .field("ModeSwitchPanel", &Q::ModeSwitchPanel)
      .field("LoaderAfterCutscene", &Q::LoaderAfterCutscene)
      .field("DisableInCutscene", &Q::DisableInCutscene)
      .field("cutscenePanel", &Q::cutscenePanel)
      .field("skipButtonOld", &Q::skipButtonOld)
      .field("skipButtonNew", &Q::skipButtonNew)
      .state("_quest", &Q::_quest)
      .state("currentQuest", &Q::currentQuest)
      .state("isQuestBeingServed", &Q::isQuestBeingServed)
      .state("isCallRinging", &Q::isCallRinging)
      .state("countdownsRunning", &Q::countdownsRunning)
      .op("StartQuestTimer", &Q::StartQuestTimer)
      .op("ServeQuestAccordingly", &Q::ServeQuestAccordingly)
      .op("InitiateSpecificQuest", &Q::InitiateSpecificQuest)
      .op("InitiateRandomQuest", &Q::InitiateRandomQuest)
      .op("EnableInformant", &Q::EnableInformant)
      .op("LoadNextQuest", &Q::LoadNextQuest)
      .op("LevelCompleteNextWithRewarded", &Q::LevelCompleteNextWithRewarded)
      .op("RewardedYesLevelCompletion", &Q::RewardedYesLevelCompletion)
      .op("RewaredConfirmationPanel", &Q::RewaredConfirmationPanel)
      .op("CompleteQuest", &Q::CompleteQuest)
      .op("StopCurrentCutscene", &Q::StopCurrentCutscene)
      .op("SwitchToParkingMode", &Q::SwitchToParkingMode)
      .op("SwitchToGangsterMode", &Q::SwitchToGangsterMode)
      .op("SwitchToMainMode", &Q::SwitchToMainMode);
}

void QuestManager::onCreate() {
  if (QuestManager* first = instance.get(); first && first != this) {
    eng::Log::info("QuestManager on " + object().path() +
                   ": the first one stays, this copy removes itself");
    // The copy returns before listen(), so it subscribes to nothing and no event is handled twice.
    engine().destroy(&object());
    return;
  }
  instance = this;
  listen();
}

Quest* QuestManager::current() {
  QuestManager* qm = instance.get();
  return qm ? qm->currentQuest.get() : nullptr;
}

// Subscribed from creation to the end, enabled or not: the game manager may start the countdown
// before this manager's start, and a disabled manager still serves its scene's chain.
void QuestManager::listen() {
  eng::EventHub& hub = engine().events();
  countdownDue_ = hub.subscribe<QuestCountdownDue>(
      [this](const QuestCountdownDue& e) { StartQuestTimer(e.seconds); });
  seated_ = hub.subscribe<PlayerSeated>([this](const PlayerSeated& e) {
    // The event may come without fittings; there is then no handle to compare, so it is passed
    // over.
    if (e.fittings) vehicleEntered(*e.fittings);
  });
  promptDismissed_ = hub.subscribe<RewardPromptDismissed>([this](const RewardPromptDismissed& e) {
    if (e.parkingMode) return;
    showObject(RewardedPanel, false);
    showObject(LevelCompletePanel, true);
  });
  refuelClosed_ = hub.subscribe<RefuelingPanelClosed>(
      [this](const RefuelingPanelClosed&) { pointRouteBackAtDestination(); });
  // Raised by parts that meet their goal by themselves, such as a passenger who has sat down. With
  // no quest running it does nothing.
  goalMet_ = hub.subscribe<PartGoalMet>([this](const PartGoalMet&) {
    if (Quest* quest = currentQuest.get()) quest->StartNextQuestPart();
  });
}

void QuestManager::onStart() {
  // A copy that is being removed must not read the save or show a banner, should its start still
  // run.
  if (instance.get() != this) return;
  readSavedQuest();
  adCalls().ShowSmartBanner();
}

// The game manager may start the countdown before this manager's own start (its start can come
// first), and a countdown of 0 serves at once: the saved level is read before the first serve.
void QuestManager::readSavedQuest() {
  // One read only: each serve calls this, and a second read would overwrite the index that
  // CompleteQuest has moved on. The flag is set before the manager is looked up, so without a game
  // manager, or in a mode other than these two, _quest keeps the value it has and no later call
  // tries again.
  if (savedQuestRead_) return;
  savedQuestRead_ = true;
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return;
  if (gm->isGangsterMode)
    _quest = level_numbers::fromSaved(SavedKeys::GangsterLevelNum.get(), "GangsterLevelNum");
  else if (gm->isCamperMode)
    _quest = level_numbers::fromSaved(SavedKeys::CamperLevelNum.get(), "CamperLevelNum");
}

// ---- countdown and offers ----

void QuestManager::StartQuestTimer(int seconds) {
  showObject(questCountdownPanel, true);
  startSequence(countdown(seconds));
}

eng::Sequence<> QuestManager::countdown(int seconds) {
  // A count and not a flag, because StartQuestTimer does not stop a countdown that is already
  // running.
  ++countdowns_;
  // For 3 seconds the text shows 3, 2, 1 for a second each and the offer follows; 0 is not shown.
  // With 0 or a negative number the loop is skipped and the offer comes at once.
  for (int left = seconds; left > 0; --left) {
    if (eng::Text* text = questCountdownText.get()) text->setText(std::to_string(left));
    co_await eng::wait::seconds(1);
  }
  --countdowns_;
  ServeQuestAccordingly();
}

void QuestManager::ServeQuestAccordingly() {
  readSavedQuest();
  showObject(questCountdownPanel, false);
  // Past the last quest the chain starts over; a negative index (none is ever saved) too.
  if (_quest < 0 || _quest >= static_cast<int>(quests.size())) _quest = 0;
  isQuestBeingServed = true;
  if (quests.empty()) return;
  eng::SceneObject* questObject = quests[_quest].get();
  Quest* quest = questObject ? questObject->getComponent<Quest>() : nullptr;
  // An empty entry, or an object without a Quest, makes no offer, and _quest stays on it.
  if (!quest) return;
  if (quest->ServingType == 0)
    ShowNewQuestButton();
  else if (quest->ServingType == 1)
    EnableInformant();
}

void QuestManager::ShowNewQuestButton() {
  showObject(questButtonPanel, true);
  if (SoundManager* sound = SoundManager::instance.get())
    if (eng::AudioSource* ring = sound->callRingingSound.get()) ring->play();
  // Set whether or not there is a sound to play: it stands for the open call offer, and
  // startQuestAt clears it.
  isCallRinging = true;
  if (eng::Button* start = questStartButton.get()) {
    // This runs for each call offer. Without the clearing, handlers would pile up and the third
    // offer's click would start the quest three times. It also drops handlers that other code put
    // on this button.
    start->removeAllListeners();
    start->addListener([self = eng::Ref<QuestManager>(this)] {
      if (QuestManager* m = self.get()) m->InitiateSpecificQuest();
    });
  }
}

void QuestManager::EnableInformant() {
  eng::SceneObject* figure = informant.get();
  if (!informantSpawnPos.empty()) {
    // Any spot may come up: three give index 0, 1 or 2. The check for an empty list comes first
    // because there would be nothing to pick. If the picked entry is empty, the figure appears
    // where it already stands.
    const int pick = eng::random().range(0, static_cast<int>(informantSpawnPos.size()));
    eng::SceneObject* spot = informantSpawnPos[pick].get();
    if (figure && spot)
      figure->transform().setPositionAndRotation(spot->transform().position(),
                                                 spot->transform().rotation());
  }
  if (!figure) return;
  figure->setActive(true);
  engine().events().raise(RouteTo{figure});
  // The route line alone does not say why it leads there.
  quest_objective::show(kInformantObjective);
}

// ---- starting and closing ----

void QuestManager::InitiateSpecificQuest() {
  if (quests.empty()) return;
  // The same wrap as in ServeQuestAccordingly, needed because this operation can be called without
  // a serve before it: with 5 quests an index of 5 becomes 0.
  if (_quest < 0 || _quest >= static_cast<int>(quests.size())) _quest = 0;
  startQuestAt(_quest);
  // The name carries the game manager's level, not the index started here.
  quest_events::log(quest_events::questStarted(GameManager::Instance.get()));
}

void QuestManager::InitiateRandomQuest() {
  if (quests.empty()) return;
  // _quest is left alone, so completing a random quest moves the chain on from its own place, not
  // from the random index. No start event is logged either.
  startQuestAt(eng::random().range(0, static_cast<int>(quests.size())));
}

void QuestManager::startQuestAt(int index) {
  // Sets game time back to normal speed, whatever the scale was when the quest was started; timed
  // steps such as the parking fill depend on it.
  engine().time().setTimeScale(1);
  showObject(questCountdownPanel, false);
  eng::SceneObject* questObject = quests[index].get();
  // Set before the quest is shown and started: the set-up of part 0 may already lead on, and a
  // PartGoalMet is ignored while currentQuest is null.
  currentQuest = questObject ? questObject->getComponent<Quest>() : nullptr;
  // Shown before StartQuest, because a part lying beneath a hidden quest object would not become
  // active when its turn comes.
  showObject(questObject, true);
  if (Quest* quest = currentQuest.get()) quest->StartQuest();
  if (SoundManager* sound = SoundManager::instance.get())
    if (eng::AudioSource* ring = sound->callRingingSound.get()) ring->stop();
  isCallRinging = false;
}

void QuestManager::CompleteQuest() {
  eng::Log::info("Quest Complete");
  quest_objective::clear();
  // From here until the next start, late events such as PartGoalMet or PlayerSeated find no quest
  // and do nothing.
  currentQuest = nullptr;
  if (FindAndDrawPath* r = FindAndDrawPath::ofScene()) {
    r->pointRouteAt(nullptr, RouteDraw::Off);
    r->ResetPathRendering();
  }
  isQuestBeingServed = false;
  GameManager* gm = GameManager::Instance.get();
  // Quest::StartQuest sets this back to false.
  if (gm) gm->questJustCompleted = true;
  adCalls().HideBanner();
  adCalls().ShowSmartBanner();
  // Logged before the level is unlocked and saved below, so the name is built from the level as it
  // stood when the quest ended.
  quest_events::log(quest_events::questCompleted(gm));
  _quest = level_numbers::next(_quest);
  if (!gm || !gm->isParkingMode) {
    if (gm) {
      gm->UnlockNextLevel();
      // UnlockNextLevel saves the quest just finished; saved so, a restart or a relaunch before
      // any other save would offer it again. The quest gone on to is saved at once.
      gm->saveLevelGoneOnTo();
    }
  } else if (_quest == static_cast<int>(quests.size())) {
    // Parking mode only, when the index stands one past the last quest: for 4 quests at 4. The
    // countdown below starts all the same, and its serve turns the index back to 0.
    showObject(ModeSwitchPanel, true);
  }
  StartQuestTimer(OrvalleDataManager::current().questServeTimer);
}

// ---- what the game manager tells ----

void QuestManager::pointRouteBackAtDestination() {
  const Quest* quest = currentQuest.get();
  const QuestPart* part = quest ? quest->currentQuestPart.get() : nullptr;
  if (!part || part->questType != QuestTypes::Destination) return;
  // Only the target: drawing stays as the refuelling left it.
  if (eng::SceneObject* destination = part->destinaitonSpawnPosition.get())
    engine().events().raise(RouteTo{destination, RouteDraw::Keep});
}

void QuestManager::vehicleEntered(eng::CarComponents& fittings) {
  Quest* quest = currentQuest.get();
  QuestPart* part = quest ? quest->currentQuestPart.get() : nullptr;
  if (!part || part->questType != QuestTypes::GetInVehicle) return;
  eng::SceneObject* handle = part->handleTriggerTarget.get();
  // The handle is tested for null first: a part without a target and a vehicle without a trigger
  // would otherwise count as a match, and getting into that vehicle would advance the quest.
  if (handle && handle == fittings.handleTrigger.get()) quest->StartNextQuestPart();
}

eng::SceneObject* QuestManager::skipButtonInUse() const {
  // Any value other than 0 picks the new button. There is no falling back to the other one, so the
  // result is null when the picked field is empty.
  return OrvalleDataManager::current().SkipButtonType != 0 ? skipButtonNew.get()
                                                           : skipButtonOld.get();
}
