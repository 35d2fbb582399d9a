/*
 * Plays the tutorial as a chain of sequences over one shared index, currentTutorial. A part's
 * sequence shows its objects and hooks its button; the button, a trigger or the gas station then
 * hides those objects, adds one to the index and starts the next sequence, and a sequence that
 * finds the index past the end completes the tutorial. A vehicle stop can run beside the parts and
 * keeps the vehicle's own values until it gives them back. Completion and the not-played path
 * share the switch to normal play, while a skip reloads the scene.
 */
#include "shell/tutorial_manager.h"

#include <string>

#include "base/game_events.h"
#include "base/saved_keys.h"
#include "base/scene_load.h"
#include "base/seam.h"
#include "base/show_object.h"
#include "core/game_manager.h"
#include "core/set_prefs.h"
#include "platform/analytics/analytics_log.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/vehicles/driving_input.h"
#include "services/ad_calls.h"
#include "services/orvalle_data_manager.h"

void TutorialManager::describe(eng::TypeBuilder& t) {
  using T = TutorialManager;
  t.field("showTutorial", &T::showTutorial)
      .field("CamperVanTutorial", &T::CamperVanTutorial)
      .field("currentTutorial", &T::currentTutorial)
      .atLeast(0)
      .field("tutorials", &T::tutorials)
      .field("loadingPanel", &T::loadingPanel)
      .field("fader", &T::fader)
      .field("tutorialStartPanel", &T::tutorialStartPanel)
      .field("tutorialSkipButton", &T::tutorialSkipButton)
      .field("playerStartingPosition", &T::playerStartingPosition)
      .field("enableAfterCompletion", &T::enableAfterCompletion)
      .field("disableAfterCompletion", &T::disableAfterCompletion)
      .field("currentPlayer", &T::currentPlayer)
      .field("minimap", &T::minimap)
      .field("trafficManager", &T::trafficManager)
      .field("playerCamera", &T::playerCamera)
      .field("vehicleCamera", &T::vehicleCamera)
      .state("vehicleStopRunning", &T::vehicleStopRunning)
      .op("StartTutorial", &T::StartTutorial)
      .op("SkipTutorial", &T::SkipTutorial)
      .op("PlayTutorialPart", &T::PlayTutorialPart)
      .op("IncreamentCurrentTutorial", &T::IncreamentCurrentTutorial)
      .op("CompleteTutorial", &T::CompleteTutorial)
      .op("CheckForTutorial", &T::CheckForTutorial)
      .op("CamperVanEndTutorial", &T::CamperVanEndTutorial);
}

void TutorialManager::onCreate() {
  // A second manager returns before it attaches anything, so it does not take the seams over from
  // the first.
  if (instance) return;
  instance = this;
  Seam<FuelTutorial>::attach(*this, *this);
  Seam<TutorialPlayer>::attach(*this, *this);
}

void TutorialManager::onDestroy() {
  Seam<FuelTutorial>::detach(*this);
  Seam<TutorialPlayer>::detach(*this);
}

void TutorialManager::onStart() {
  CamperVanTutorial ? CheckForTutorial() : CamperVanEndTutorial();
  adCalls().ShowSmartBanner();
}

// The stop's sequence ends with this object; the vehicle must not keep the stop's brakes.
void TutorialManager::onDisable() {
  if (vehicleStopRunning()) restoreVehicle();
}

bool TutorialManager::due() const {
  // A saved 0 is enough by itself. With the key set, only a live marker holding 1 makes the
  // tutorial due, so a scene without a marker does not offer it again.
  if (SavedKeys::TutorialComplete.get() == 0) return true;
  const SetPrefs* marker = SetPrefs::Instance.get();
  return marker && marker->PrefValue == 1;
}

void TutorialManager::switchPlayObjects() {
  for (const eng::ObjectRef& o : enableAfterCompletion) showObject(o, true);
  for (const eng::ObjectRef& o : disableAfterCompletion) showObject(o, false);
}

// The quest manager (among the objects of normal play) hears the countdown once it is on.
bool TutorialManager::startCountdown() {
  eng::EventHub& hub = engine().events();
  // The event is raised only when something subscribes, and the result reports that;
  // CamperVanEndTutorial uses it to decide whether this object may go off.
  if (hub.subscriberCount<QuestCountdownDue>() == 0) return false;
  hub.raise(QuestCountdownDue{OrvalleDataManager::current().questServeTimer});
  return true;
}

void TutorialManager::notPlayed() {
  switchPlayObjects();
  GameManager* gm = GameManager::Instance.get();
  // The game manager's player wins over the scene's own field. With neither of them, or with no
  // starting position, nobody is moved.
  eng::SceneObject* player = gm && gm->ActivePlayer ? gm->ActivePlayer.get() : currentPlayer.get();
  if (const eng::SceneObject* start = playerStartingPosition.get(); start && player) {
    player->transform().setPosition(start->transform().position());
    player->transform().setRotation(start->transform().rotation());
  }
}

void TutorialManager::CheckForTutorial() {
  // An offer returns early and leaves this object on, since the tutorial's sequences run on it;
  // the objects of normal play wait for completion.
  if (due() && OrvalleDataManager::current().showTutorial != 0) {
    showObject(tutorialStartPanel, true);
    return;
  }
  notPlayed();
  // Asked after notPlayed, because the listener is among the objects that call switches on; asked
  // earlier, the subscriber count could still be 0.
  startCountdown();
  object().setActive(false);
}

void TutorialManager::CamperVanEndTutorial() {
  notPlayed();
  if (startCountdown()) object().setActive(false);
}

void TutorialManager::StartTutorial() {
  // An empty list returns before any state changes, so showTutorial is not set and the start panel
  // is left as it is.
  if (tutorials.empty()) return;
  eng::Log::info("Tutorial Started");
  showTutorial = true;
  showObject(tutorialSkipButton, true);
  // The part's objects come on at once here, while its own sequence shows them only after its
  // waits, half a second later with the default stepDelay.
  if (currentTutorial < static_cast<int>(tutorials.size()))
    for (const eng::ObjectRef& o : tutorials[currentTutorial].objectsToEnableDisable)
      showObject(o, true);
  eng::AnalyticsLog::instance().log("TUT_ST");
  showObject(tutorialStartPanel, false);
  PlayTutorialPart();
}

void TutorialManager::PlayTutorialPart() {
  startSequence(PartSequence());
}

// The way on without a button press, taken through the FuelTutorial seam and by TutorialTrigger.
// It shares its two steps with the button's handler: hide and count first, then play, because the
// new sequence reads the index.
void TutorialManager::advanceTutorial() {
  IncreamentCurrentTutorial();
  PlayTutorialPart();
}

eng::TimedSequence<> TutorialManager::PartSequence() {
  // The index is copied once, so if the tutorial moves on during the waits below, this sequence
  // still finishes with its own part's data.
  const int i = currentTutorial;
  if (i >= static_cast<int>(tutorials.size())) {
    CompleteTutorial();
    co_return;
  }
  eng::Log::info("Tutorial Part: " + std::to_string(i));
  engine().events().raise(RouteTo{nullptr, RouteDraw::Reset});
  // Parts are read by index at each step: scene data does not change them while they play.
  if (tutorials[i].resetVehicleControls) {
    eng::DrivingInput& input = engine().system<eng::DrivingInput>();
    input.accelFwd = input.accelBack = 0;
    // Cleared before the stop is started, since VehicleStop sets the brake again; the other order
    // would let it go at once.
    input.brake = false;
    input.steerAmount = 0;
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->currentCarController && !vehicleStopRunning())
      stop_ = startSequence(VehicleStop(gm->currentCarController));
  }
  // disableDelay counts only for a part that has objects to hide. With disableDelay 2 and
  // stepDelay 0.5, such a part without a fade shows its objects after 2.5 s.
  if (!tutorials[i].disableObjsAtStart.empty()) {
    if (tutorials[i].disableDelay > 0) co_await eng::wait::seconds(tutorials[i].disableDelay);
    for (const eng::ObjectRef& o : tutorials[i].disableObjsAtStart) showObject(o, false);
  }
  if (tutorials[i].stepDelay > 0) co_await eng::wait::seconds(tutorials[i].stepDelay);
  if (tutorials[i].canFadeScreen) {
    // A stepDelay of 3 gives 2 more seconds, so the fader comes 5 s after the step wait began; 0.5
    // gives -0.5 and a wait of one frame instead.
    const float more = tutorials[i].stepDelay - 1;
    if (more > 0)
      co_await eng::wait::seconds(more);
    else
      co_await eng::wait::nextFrame();
    showObject(fader, true);
  }
  // Bound only after the last wait: the sequence does not suspend again, so the reference is not
  // held while other code runs between frames.
  const Tutorial& part = tutorials[i];
  for (const eng::ObjectRef& o : part.objectsToEnableDisable) showObject(o, true);
  // The handler keeps the part's number by value, so a press disables this part's button whatever
  // currentTutorial has become.
  if (eng::Button* b = part.interactiveButton.get()) b->addListener([this, i] { onPartButton(i); });
  if (part.isObjectiveScreenPart) {
    for (const eng::ObjectRef& o : part.fadingUi) showObject(o, true);
    if (eng::Text* t = part.tutorialText.get()) t->text = part.tutorialPartText;
  }
  eng::AnalyticsLog::instance().log("TUT_PT_" + std::to_string(i));
  // A part without an objective raises nothing here, so the route reset at the start of its
  // sequence stands.
  if (eng::SceneObject* goal = part.objectiveObject.get()) {
    goal->setActive(true);
    engine().events().raise(RouteTo{goal, RouteDraw::On});
  }
}

void TutorialManager::onPartButton(int part) {
  // Switched off before anything else, so a second press cannot move the tutorial on twice.
  if (eng::Button* b = tutorials[part].interactiveButton.get()) b->interactable = false;
  IncreamentCurrentTutorial();
  PlayTutorialPart();
  const int now = currentTutorial;
  eng::Log::info("Removing listener on: " + std::to_string(now));
  // With three parts, a press on part 0 makes the index 1 and clears the button of part 0; a press
  // on part 2 makes it 3, outside the range, and the block is passed over.
  if (now >= 1 && now < static_cast<int>(tutorials.size()))
    if (eng::Button* previous = tutorials[now - 1].interactiveButton.get()) {
      previous->removeAllListeners();
      previous->interactable = true;
    }
}

void TutorialManager::IncreamentCurrentTutorial() {
  // The guard covers the hiding only. The index grows even past the end, so the end test in
  // PartSequence has to be >= and not an equality.
  if (currentTutorial < static_cast<int>(tutorials.size())) {
    const Tutorial& part = tutorials[currentTutorial];
    if (part.isObjectiveScreenPart)
      for (const eng::ObjectRef& o : part.fadingUi) showObject(o, false);
    for (const eng::ObjectRef& o : part.objectsToEnableDisable) showObject(o, false);
  }
  ++currentTutorial;
}

eng::TimedSequence<> TutorialManager::VehicleStop(eng::Ref<eng::VehicleController> vehicle) {
  stopping_ = vehicle;
  // Read before the next lines overwrite them, and kept in members rather than in the sequence,
  // because onDisable must restore them when the sequence will not reach its end.
  keptBrakePower_ = vehicle->brakePower;
  keptStiffness_ = vehicle->stiffness;
  vehicle->brakePower = 99999;
  vehicle->stiffness = 20;
  engine().system<eng::DrivingInput>().brake = true;
  // The handle is tested before the speed is read, so a vehicle that goes away during the stop
  // ends the wait.
  auto slow = eng::wait::until([vehicle] { return !vehicle || vehicle->speed < 3; });
  co_await slow;
  restoreVehicle();
}

void TutorialManager::restoreVehicle() {
  // A vehicle that is gone is passed over, but the brake is released either way, because it
  // belongs to the shared driving input and not to the vehicle.
  if (eng::VehicleController* v = stopping_.get()) {
    v->brakePower = keptBrakePower_;
    v->stiffness = keptStiffness_;
  }
  stopping_ = nullptr;
  engine().system<eng::DrivingInput>().brake = false;
}

void TutorialManager::CompleteTutorial() {
  SavedKeys::TutorialComplete.set(1);
  // Done for good: Home from this visit must not offer it again.
  if (SetPrefs* marker = SetPrefs::Instance.get()) marker->PrefValue = 0;
  eng::AnalyticsLog::instance().log("TUT_END");
  showTutorial = false;
  // After the last part the index equals the size and nothing is left to put away; it is lower
  // when the operation is called midway, with a part still on screen.
  if (currentTutorial < static_cast<int>(tutorials.size())) {
    const Tutorial& part = tutorials[currentTutorial];
    if (eng::Button* b = part.interactiveButton.get()) b->interactable = false;
    if (part.isObjectiveScreenPart)
      for (const eng::ObjectRef& o : part.fadingUi) showObject(o, false);
  }
  showObject(tutorialSkipButton, false);
  engine().events().raise(RouteTo{nullptr, RouteDraw::Reset});
  showObject(tutorialStartPanel, false);
  switchPlayObjects();
  startCountdown();
  // Comes last, because this object's sequences end with it; onDisable then restores a vehicle
  // that is still being stopped.
  object().setActive(false);
}

void TutorialManager::SkipTutorial() {
  SavedKeys::TutorialComplete.set(1);
  eng::AnalyticsLog::instance().log("TUT_SKIP");
  SavedKeys::G(1).set(0);
  adCalls().ShowRectBanner();
  showObject(tutorialSkipButton, false);
  // Normal play and the countdown are not set up here; that is left to the reloaded scene's own
  // onStart.
  startSequence(
      loadBehindPanel(engine(), engine().activeScene().name, loadingPanel, "TutorialManager"));
}
