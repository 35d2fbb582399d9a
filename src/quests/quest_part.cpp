/*
 * Runs one step of a quest from the moment its object is enabled until it is disabled. Enabling
 * branches on questType to spawn copies, aim the route line and hook buttons or hub events. A goal
 * met here is raised as PartGoalMet on the hub, which the quest manager answers by starting the
 * next part, while NextPart calls the quest itself. The handles, listener ids and subscriptions
 * that set-up takes stay in members, because disabling needs the same ones to undo them.
 */
#include "quests/quest_part.h"

#include "base/game_events.h"
#include "base/show_object.h"
#include "core/game_manager.h"
#include "core/game_ui.h"
#include "core/player_vehicles_controller.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/vehicles/car_components.h"
#include "platform/vehicles/driving_input.h"
#include "platform/vehicles/vehicle_events.h"
#include "platform/vehicles/vehicle_manager.h"
#include "quests/quest.h"
#include "quests/quest_destination_point.h"
#include "quests/quest_manager.h"
#include "quests/quest_pickup_object.h"

using P = QuestPart;

// Each name is a string apart from its member, so renaming a member leaves the registered name as
// it was until the string is edited too.
void QuestPart::describe(eng::TypeBuilder& t) {
  t.field("questType", &P::questType)
      .field("objectiveHint", &P::objectiveHint)
      .field("objectsToEnableDisable", &P::objectsToEnableDisable)
      .field("destinationPoint", &P::destinationPoint)
      .field("destinaitonSpawnPosition", &P::destinaitonSpawnPosition)
      .field("interactionObject", &P::interactionObject)
      .field("interactionSpawnPosition", &P::interactionSpawnPosition)
      .field("pickupObject", &P::pickupObject)
      .field("pickupObjSpawnPoint", &P::pickupObjSpawnPoint)
      .field("handleTriggerTarget", &P::handleTriggerTarget)
      .field("vehicleToEnable", &P::vehicleToEnable)
      .field("videoPlayer", &P::videoPlayer)
      .state("navMeshObstacle", &P::navMeshObstacle)
      .state("spawned", &P::spawned)
      .state("handlersOnButtons", &P::handlersOnButtons)
      .op("skipButtonEnable", &P::skipButtonEnable)
      .op("directorStopped", &P::directorStopped);
}

void QuestPart::onEnable() {
  setUp();
}

void QuestPart::onDisable() {
  tearDown();
}

// Goes through the hub, so the part needs no pointer to whatever draws the route. The draw mode is
// left at RouteTo's default; the cutscene set-up passes its own.
void QuestPart::SetAsPathTarget(eng::SceneObject* target) {
  engine().events().raise(RouteTo{target});
}

// Places the copy at the marker's position and rotation, or at the original's own when no marker
// is set. A null original gives null and leaves `spawned` as it was, so callers must check the
// result before using it.
eng::SceneObject* QuestPart::spawn(eng::SceneObject* original, eng::SceneObject* at) {
  if (!original) return nullptr;
  const eng::Transform& place = at ? at->transform() : original->transform();
  eng::SceneObject* copy = engine().instantiate(*original, place.position(), place.rotation());
  spawned = copy;
  return copy;
}

void QuestPart::setUp() {
  QuestManager* qm = QuestManager::instance.get();
  if (qm) {
    showObject(qm->objectiveHint, true);
    if (eng::Text* text = qm->objectiveHintText.get()) text->setText(objectiveHint);
  }
  switch (questType) {
    case QuestTypes::Destination:
      setUpDestination();
      break;
    case QuestTypes::Interaction:
      if (eng::SceneObject* o = spawn(interactionObject.get(), interactionSpawnPosition.get())) {
        // Joins the list before the loop at the end of set-up, so the copy is shown with the other
        // objects now and hidden with them at tear-down.
        objectsToEnableDisable.push_back(o);
        SetAsPathTarget(o);
      }
      break;
    case QuestTypes::Transformation:
      // The wait lets this set-up return before the goal is raised; raising it here would start
      // the next part while this one is still being enabled.
      startSequence(advanceAfter(0.1f));
      break;
    case QuestTypes::Cutscene:
      setUpCutscene();
      break;
    case QuestTypes::PickDropObj:
      setUpPickDropObject();
      break;
    case QuestTypes::PickDropPerson:
      setUpPickDropPerson();
      break;
    case QuestTypes::GetOutVehicle:
      setUpGetOut();
      break;
    case QuestTypes::GetInVehicle:
      setUpGetIn();
      break;
    case QuestTypes::NextPart:
      // The extra increment comes on top of the advance itself. Control then returns here, so the
      // loop below still shows this part's objects after the advance has run.
      if (Quest* quest = QuestManager::current()) {
        ++quest->currentQuestPartIndex;
        quest->StartNextQuestPart();
      }
      break;
    case QuestTypes::LoaderCutscene:
      if (qm) showObject(qm->LoaderAfterCutscene, true);
      break;
    case QuestTypes::Kill:
    case QuestTypes::Animation:
      break;
  }
  for (const eng::ObjectRef& o : objectsToEnableDisable) showObject(o, true);
}

// Whether the player sits in a vehicle (the game manager has a current vehicle).
bool QuestPart::playerDrives() {
  GameManager* gm = GameManager::Instance.get();
  return gm && gm->currentCarController.get();
}

eng::Sequence<> QuestPart::advanceAfter(float seconds) {
  co_await eng::wait::seconds(seconds);
  engine().events().raise(PartGoalMet{});
}

// A copy without a QuestDestinationPoint counts as one that needs no vehicle, so the route goes
// straight to it.
void QuestPart::setUpDestination() {
  eng::SceneObject* point = spawn(destinationPoint.get(), destinaitonSpawnPosition.get());
  const QuestDestinationPoint* goal =
      point ? point->getComponentInChildren<QuestDestinationPoint>(true) : nullptr;
  GameUI* ui = GameUI::instance.get();
  // Decided once, at set-up: a player who already drives gets the plain route to the point and no
  // handlers that flip it.
  if (goal && goal->requiresVehicle && !playerDrives()) {
    // On foot: lead to the nearest vehicle first, and flip between it and the point as the
    // player gets in and out.
    PlayerVehiclesController* fleet = PlayerVehiclesController::Instance.get();
    // Also picked once: getting out leads back to this same vehicle, even if another one is nearer
    // by then.
    eng::ObjectRef vehicle = fleet ? fleet->GetNearestVehicle() : nullptr;
    eng::ObjectRef pointRef = point;
    SetAsPathTarget(vehicle.get());
    eng::EventHub& hub = engine().events();
    auto toPoint = [&hub, pointRef] { hub.raise(RouteTo{pointRef}); };
    auto toVehicle = [&hub, vehicle] { hub.raise(RouteTo{vehicle}); };
    if (ui) {
      // Remembered because tear-down must take the listeners off the very buttons they were added
      // to, whatever the HUD's fields hold by then.
      getInButton_ = ui->vehicleGetInBtn;
      getOutButton_ = ui->vehicleGetOutBtn;
      if (eng::Button* in = getInButton_.get()) GetInCarAction = in->addListener(toPoint);
      if (eng::Button* out = getOutButton_.get()) GetOutCarAction = out->addListener(toVehicle);
    }
    // The buttons are one way in and out; the kit's own (a key) flips the route alike.
    entered_ =
        hub.subscribe<eng::VehicleEntered>([toPoint](const eng::VehicleEntered&) { toPoint(); });
    exited_ =
        hub.subscribe<eng::VehicleExited>([toVehicle](const eng::VehicleExited&) { toVehicle(); });
    // Without this return the call below would at once replace the route to the vehicle with the
    // route to the point.
    return;
  }
  SetAsPathTarget(point);
}

void QuestPart::setUpPickDropObject() {
  eng::SceneObject* spot = spawn(pickupObject.get(), pickupObjSpawnPoint.get());
  SetAsPathTarget(spot);
  const QuestPickupObject* exchange =
      spot ? spot->getComponentInChildren<QuestPickupObject>(true) : nullptr;
  // The kit is asked to end the drive only when the copy's component wants someone on foot and a
  // current vehicle exists, so a walking player is left alone.
  if (exchange && exchange->requiresHuman && playerDrives())
    if (eng::VehicleManager* kit = engine().system<eng::DrivingInput>().manager())
      kit->GetOutVehicle();
}

void QuestPart::setUpPickDropPerson() {
  eng::SceneObject* person = spawn(pickupObject.get(), pickupObjSpawnPoint.get());
  SetAsPathTarget(person);
  // The vehicle's obstacle keeps the walking passenger round it; a vehicle may have none.
  GameManager* gm = GameManager::Instance.get();
  eng::VehicleController* vehicle = gm ? gm->currentCarController.get() : nullptr;
  // Kept in the member so that tear-down switches off this same obstacle, even if the player has
  // changed vehicles meanwhile.
  navMeshObstacle = vehicle ? vehicle->object().getComponent<eng::NavMeshObstacle>() : nullptr;
  if (eng::NavMeshObstacle* obstacle = navMeshObstacle.get()) obstacle->setEnabled(true);
}

void QuestPart::setUpGetOut() {
  GameUI* ui = GameUI::instance.get();
  if (!ui) return;
  getOutButton_ = ui->vehicleGetOutBtn;
  // The handler captures the hub and not the part, so it touches no member of a part that may be
  // torn down while the goal is being handled.
  if (eng::Button* out = getOutButton_.get())
    GetOutCarAction = out->addListener([&hub = engine().events()] { hub.raise(PartGoalMet{}); });
  // The kit's own way out (the get-in-or-out key, a gamepad) does the same. A press of the button
  // starts the exit too, but the part is gone by then: the quest moves on once.
  exited_ = engine().events().subscribe<eng::VehicleExitStarted>(
      [&hub = engine().events()](const eng::VehicleExitStarted&) { hub.raise(PartGoalMet{}); });
}

// A handle set in the scene wins over the search. One found by the search is stored in the same
// field, so enabling the part again keeps that target and does not search anew. If the nearest
// vehicle has no CarComponents, the field stays empty.
void QuestPart::setUpGetIn() {
  if (!handleTriggerTarget) {
    PlayerVehiclesController* fleet = PlayerVehiclesController::Instance.get();
    eng::SceneObject* vehicle = fleet ? fleet->GetNearestVehicle() : nullptr;
    const eng::CarComponents* fittings =
        vehicle ? vehicle->getComponent<eng::CarComponents>() : nullptr;
    if (fittings) handleTriggerTarget = fittings->handleTrigger;
  }
  SetAsPathTarget(handleTriggerTarget.get());
}

// An id of 0 means no listener was added, so types that hook one button or none pass through
// unharmed. A Destination part started on foot with both buttons present goes from 2 handlers to
// 0, a GetOutVehicle part from 1 to 0. Zeroing the ids makes a second call harmless and keeps
// handlersOnButtons true.
void QuestPart::removeButtonHandlers() {
  if (eng::Button* in = getInButton_.get(); in && GetInCarAction)
    in->removeListener(GetInCarAction);
  if (eng::Button* out = getOutButton_.get(); out && GetOutCarAction)
    out->removeListener(GetOutCarAction);
  GetInCarAction = GetOutCarAction = 0;
  entered_.reset();
  exited_.reset();
  getInButton_ = nullptr;
  getOutButton_ = nullptr;
}

// Undoes set-up without asking for questType: what a type did not use is still null or 0, and the
// checks skip it. A new hook added in set-up therefore needs its own release here.
void QuestPart::tearDown() {
  for (const eng::ObjectRef& o : objectsToEnableDisable) showObject(o, false);
  if (eng::NavMeshObstacle* obstacle = navMeshObstacle.get()) obstacle->setEnabled(false);
  navMeshObstacle = nullptr;
  removeButtonHandlers();
  if (QuestManager* qm = QuestManager::instance.get()) showObject(qm->objectiveHint, false);
  // With the listener gone, a later end of this video no longer reaches directorStopped on a part
  // the quest has already left.
  if (eng::VideoPlayer* video = videoListened_.get(); video && videoEnd_)
    video->removeEndListener(videoEnd_);
  videoEnd_ = 0;
  videoListened_ = nullptr;
}
