/*
 * Takes a passenger from waiting in a zone to riding in a vehicle, as a one-way state machine on
 * passengerState. The trigger callbacks count the vehicle's colliders in and out of fill_,
 * onUpdate advances it, and onTriggerStay hands the vehicle to startWalking once it is full. From
 * then on onUpdate watches the distance to the door, moving the figure itself only when no path
 * was found, until sitDown seats it, raises PartGoalMet and hides this object. The trigger
 * callbacks act only in state 0, so calls that come during the walk change neither the fill nor
 * the get-out button.
 */
#include "quests/person_pickup.h"

#include "base/game_events.h"
#include "base/show_object.h"
#include "core/game_ui.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"

void PersonPickup::describe(eng::TypeBuilder& t) {
  t.field("zone", &PersonPickup::zone)
      .field("animator", &PersonPickup::animator)
      .state("passengerState", &PersonPickup::passengerState)
      .state("vehicleEntryPoint", &PersonPickup::vehicleEntryPoint)
      .state("sittingPoint", &PersonPickup::sittingPoint)
      .state("carComp", &PersonPickup::carComp)
      .state("pathFound", &PersonPickup::pathFound)
      .state("parkFillAmount", &PersonPickup::parkFillAmount)
      .state("inTrigger", &PersonPickup::inTrigger)
      .op("disableThisObject", &PersonPickup::disableThisObject);
}

namespace {

void showGetOutButton(bool on) {
  GameUI* ui = GameUI::instance.get();
  eng::Button* button = ui ? ui->vehicleGetOutBtn.get() : nullptr;
  if (button) button->object().setActive(on);
}

void setCollidersEnabled(eng::SceneObject& o, bool on) {
  for (eng::Collider* c : o.getComponents<eng::Collider>()) c->setEnabled(on);
}

}  // namespace

eng::SceneObject* PersonPickup::passenger() const {
  eng::Animator* a = animator.get();
  return a ? &a->object() : nullptr;
}

void PersonPickup::onCreate() {
  // Where the passenger heads until a vehicle's passenger door takes its place.
  vehicleEntryPoint = engine().createObject("vehicleEntryPoint", &object());
  navPath.clear();
}

void PersonPickup::disableThisObject() {
  object().setActive(false);
}

void PersonPickup::onTriggerEnter(eng::Collider& other) {
  if (passengerState != 0 || !other.bodyObject().compareTag("Vehicle")) return;
  // enter() answers true for the first collider only, so a vehicle of three colliders hides the
  // button once, not three times.
  if (fill_.enter()) showGetOutButton(false);
}

void PersonPickup::onTriggerExit(eng::Collider& other) {
  if (passengerState != 0 || !other.bodyObject().compareTag("Vehicle")) return;
  if (fill_.leave()) showGetOutButton(true);
}

void PersonPickup::onTriggerStay(eng::Collider& other) {
  // The walk starts here and not in onUpdate because this call brings the vehicle's body along,
  // which startWalking needs. If startWalking refuses it, the state stays 0 and the next call
  // tries again.
  if (passengerState != 0 || !fill_.full() || !other.bodyObject().compareTag("Vehicle")) return;
  startWalking(other.bodyObject());
}

void PersonPickup::onUpdate() {
  if (passengerState == 0) {
    fill_.advance(engine().time().delta());
    return;
  }
  if (passengerState != 1) return;
  eng::SceneObject* figure = passenger();
  eng::SceneObject* entry = vehicleEntryPoint.get();
  if (!figure || !entry) return;
  // Read anew each frame: should the vehicle roll on, the straight walk and the distance check
  // follow the door, while an agent keeps the destination it was given once.
  const eng::Vec3 to = entry->transform().position();
  if (!pathFound) walkStraight(*figure, to);
  if (glm::distance(figure->transform().position(), to) <= kSeatReach) sitDown(*figure);
}

void PersonPickup::startWalking(eng::SceneObject& vehicle) {
  eng::CarComponents* fittings = vehicle.getComponentInParent<eng::CarComponents>();
  eng::SceneObject* figure = passenger();
  // A vehicle without a passenger door and seat cannot take the passenger: keep waiting.
  if (!fittings || !fittings->passengerSitPoint || !fittings->passengeEntryPoint || !figure) return;
  showObject(zone, false);
  for (eng::Collider* c : object().getComponents<eng::Collider>()) c->setEnabled(false);
  // Nothing has been changed up to the check above, so a refused vehicle leaves the zone, its
  // colliders and the fill as they were.
  animator->setBool("Walk", true);
  fill_.finish();
  passengerState = 1;
  carComp = fittings;
  sittingPoint = fittings->passengerSitPoint;
  vehicleEntryPoint = fittings->passengeEntryPoint;
  const eng::Vec3 to = vehicleEntryPoint->transform().position();
  pathFound = engine().system<eng::NavMesh>().calculatePath(figure->transform().position(), to,
                                                            navPath, eng::kAllAreas);
  // The passenger is already in state 1 here, so without a path onUpdate walks it straight to the
  // door.
  if (!pathFound) return;
  if (eng::NavMeshAgent* agent = figure->getComponent<eng::NavMeshAgent>())
    agent->setDestination(to);
  if (GameUI* ui = GameUI::instance.get()) ui->DisableVehicleUI();
}

void PersonPickup::walkStraight(eng::SceneObject& figure, const eng::Vec3& to) {
  eng::Transform& t = figure.transform();
  const eng::Vec3 from = t.position();
  // The step is scaled by the frame time: at 30 frames a second it is 3 / 30 = 0.1 m.
  t.setPosition(eng::moveTowards(from, to, kWalkSpeed * engine().time().delta()));
  // The point looked at has the figure's own height, so the figure turns without tipping toward a
  // door that is higher or lower.
  const eng::Vec3 ahead{to.x, t.position().y, to.z};
  t.lookAt(ahead);
}

void PersonPickup::sitDown(eng::SceneObject& figure) {
  if (pathFound) {
    navPath.clear();
    if (eng::NavMeshAgent* agent = figure.getComponent<eng::NavMeshAgent>()) {
      // The agent is halted and switched off before the figure is put on the seat, so that it does
      // not go on steering a figure that now moves with the vehicle.
      agent->resetPath();
      agent->stop();
      agent->setEnabled(false);
    }
  }
  animator->setBool("Walk", false);
  animator->setBool("Sitting", true);
  passengerState = 2;
  if (eng::CarComponents* fittings = carComp.get()) fittings->passenger = &figure;
  setCollidersEnabled(figure, false);
  if (eng::SceneObject* seat = sittingPoint.get()) {
    figure.transform().setPositionAndRotation(seat->transform().position(),
                                              seat->transform().rotation());
    // As the seat's child the figure moves with the vehicle, and hiding this object below does not
    // hide it, even if it stood beneath this object before.
    figure.setParent(seat);
  }
  showGetOutButton(true);
  if (GameUI* ui = GameUI::instance.get()) ui->DisplayVehicleUI();
  // QuestManager answers this event with StartNextQuestPart on the current quest, so the seating
  // is finished before it is raised.
  engine().events().raise(PartGoalMet{});
  object().setActive(false);
}
