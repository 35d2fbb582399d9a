/*
 * Takes a character from walking to sitting in a vehicle and back. Door handle triggers fill
 * reach_, from which inReach() picks the nearest; enter() and exit() check the phase and start a
 * sequence that runs over many frames. The phase goes OnFoot, Entering, Seated, Exiting and back
 * to OnFoot, and each sequence moves it on only when its part is done. The vehicle can disappear
 * during any wait, so the sequences look it up again afterwards and fall back to backOnFoot() if
 * it is gone before the character is in or out.
 */
#include "platform/vehicles/vehicle_enter_exit.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/media/animator.h"
#include "platform/media/renderer.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/camera_switch.h"
#include "platform/vehicles/car_components.h"
#include "platform/vehicles/driving_input.h"
#include "platform/vehicles/third_person_controller.h"
#include "platform/vehicles/vehicle_drive_status.h"
#include "platform/vehicles/vehicle_events.h"

namespace eng {

namespace {

void setStatus(SceneObject& vehicle, VehicleStatus s) {
  if (auto* st = vehicle.getComponent<VehicleDriveStatus>()) st->vehicleStatus = s;
}

}  // namespace

void VehicleEnterExit::describe(TypeBuilder& t) {
  t.field("controller", &VehicleEnterExit::controller)
      .field("cameraSwitch", &VehicleEnterExit::cameraSwitch)
      .field("animator", &VehicleEnterExit::animator)
      .field("drivingParameter", &VehicleEnterExit::drivingParameter)
      .field("walkTimeout", &VehicleEnterExit::walkTimeout)
      .atLeast(0)
      .field("doorTime", &VehicleEnterExit::doorTime)
      .atLeast(0)
      .state("phase", &VehicleEnterExit::phase)
      .state("vehicle", &VehicleEnterExit::vehicleObject)
      .state("inReach", &VehicleEnterExit::inReachObject);
}

ThirdPersonController* VehicleEnterExit::walker() {
  // A controller set in the scene is kept; otherwise the one on this object is found and
  // remembered.
  if (!controller) controller = object().getComponent<ThirdPersonController>();
  return controller.get();
}

CameraSwitch* VehicleEnterExit::cameras() {
  if (!cameraSwitch) cameraSwitch = engine().findComponent<CameraSwitch>();
  return cameraSwitch.get();
}

// Already set while the character is still walking to the door, and null once the vehicle is
// destroyed, whatever the phase.
SceneObject* VehicleEnterExit::vehicle() const {
  const CarComponents* f = fittings_.get();
  return phase_ == Phase::OnFoot || !f ? nullptr : &f->object();
}

CarComponents* VehicleEnterExit::fittings() const {
  return phase_ == Phase::OnFoot ? nullptr : fittings_.get();
}

CarComponents* VehicleEnterExit::inReach() const {
  CarComponents* best = nullptr;
  float bestDist = 0;
  const Vec3 me = transform().position();
  for (const Ref<CarComponents>& r : reach_) {
    CarComponents* f = r.get();
    if (!f || !f->isActiveAndEnabled()) continue;
    const SceneObject* h = f->handleTrigger.get();
    // Measured to the door handle, not the vehicle's centre, so a long vehicle is not at a
    // disadvantage. Without a handle the distance counts as 0. On a tie the entry that came into
    // reach first stays.
    const float d = h ? glm::length(h->transform().position() - me) : 0;
    if (!best || d < bestDist) {
      best = f;
      bestDist = d;
    }
  }
  return best;
}

ObjectRef VehicleEnterExit::inReachObject() const {
  const CarComponents* f = inReach();
  return f ? &f->object() : nullptr;
}

void VehicleEnterExit::raiseReach(CarComponents& f, bool in) {
  engine().events().raise(VehicleReachChanged{&f.object(), &object(), in});
}

void VehicleEnterExit::onTriggerEnter(Collider& other) {
  CarComponents* f = other.object().getComponentInParent<CarComponents>();
  // Only a collider on the handle's own object counts; touching the bodywork finds the same
  // CarComponents but must not put it in reach.
  if (!f || f->handleTrigger.get() != &other.object()) return;
  for (const Ref<CarComponents>& r : reach_)
    if (r.get() == f) return;
  reach_.emplace_back(f);
  raiseReach(*f, true);
}

void VehicleEnterExit::onTriggerExit(Collider& other) {
  CarComponents* f = other.object().getComponentInParent<CarComponents>();
  if (!f || f->handleTrigger.get() != &other.object()) return;
  const auto it = std::find_if(reach_.begin(), reach_.end(),
                               [f](const Ref<CarComponents>& r) { return r.get() == f; });
  // No entry means the exit was already announced, as when seat() emptied the list, so no second
  // event is raised.
  if (it == reach_.end()) return;
  reach_.erase(it);
  raiseReach(*f, false);
}

void VehicleEnterExit::onUpdate() {
  if (phase_ != Phase::Seated) return;
  CarComponents* f = fittings_.get();
  // Covers a vehicle destroyed while being driven. In the other phases the running sequence makes
  // this check itself.
  if (!f) {
    backOnFoot();
    return;
  }
  engine().events().raise(VehicleDrivingFrame{&f->object(), &object()});
}

void VehicleEnterExit::onLateUpdate() {
  // Also while Exiting, because the vehicle may still be rolling as the door opens. Once unseat()
  // clears seat_, followSeat does nothing and the character stays at the exit point.
  if (phase_ == Phase::Seated || phase_ == Phase::Exiting) followSeat();
}

void VehicleEnterExit::followSeat() {
  if (const SceneObject* s = seat_.get())
    transform().setPositionAndRotation(s->transform().position(), s->transform().rotation());
}

// Only renderers that were on are switched off and remembered, so parts hidden for other reasons
// stay hidden afterwards. Hiding and showing must alternate: a second hide would clear the list
// while those renderers are still off, and nothing would bring them back.
void VehicleEnterExit::setVisible(bool on) {
  if (!on) {
    hidden_.clear();
    for (Renderer* r : object().getComponentsInChildren<Renderer>(true))
      if (r->enabled()) {
        r->setEnabled(false);
        hidden_.emplace_back(r);
      }
    return;
  }
  for (const Ref<Component>& r : hidden_)
    if (Component* c = r.get()) c->setEnabled(true);
  hidden_.clear();
}

// True means the sequence has started, not that the character is seated. The phase changes before
// the sequence starts, so a second call is refused from then on.
bool VehicleEnterExit::enter(CarComponents& f) {
  if (phase_ != Phase::OnFoot || f.object().isPendingDestroy()) return false;
  phase_ = Phase::Entering;
  fittings_ = &f;
  startSequence(entering(Ref<CarComponents>(&f)));
  return true;
}

bool VehicleEnterExit::exit() {
  if (phase_ != Phase::Seated || !fittings_) return false;
  phase_ = Phase::Exiting;
  startSequence(exiting(fittings_));
  return true;
}

void VehicleEnterExit::setBodyAndColliders(bool on) {
  for (Collider* c : object().getComponentsInChildren<Collider>(true)) c->setEnabled(on);
  if (auto* rb = object().getComponent<Rigidbody>()) rb->setEnabled(on);
  if (ThirdPersonController* w = walker()) w->setEnabled(on);
}

void VehicleEnterExit::seat(CarComponents& f) {
  // Pairs of a collider switched off end without exit events: leave every door handle now.
  std::vector<Ref<CarComponents>> left;
  // Emptied before the events go out, so a listener that asks inReach() gets null and the loop
  // runs over a list nobody else changes.
  left.swap(reach_);
  for (const Ref<CarComponents>& r : left)
    if (CarComponents* c = r.get()) raiseReach(*c, false);
  // Must come before setBodyAndColliders, which disables the walker.
  if (ThirdPersonController* w = walker()) w->stopWalking();
  setBodyAndColliders(false);
  setVisible(false);
  // Without a driver's seat the character rides at the vehicle's own origin.
  seat_ = f.driverSeat.get() ? f.driverSeat.get() : &f.object();
  followSeat();
  if (Animator* a = animator.get()) a->setBool(drivingParameter, true);
}

void VehicleEnterExit::unseat(CarComponents& f) {
  // The exit point is preferred, then the door handle; with neither, the character is put 2 m to
  // the vehicle's left.
  const SceneObject* out = f.exitPoint.get() ? f.exitPoint.get() : f.handleTrigger.get();
  const Transform& v = f.object().transform();
  const Vec3 at = out ? out->transform().position() : v.position() - v.right() * 2.0f;
  seat_ = nullptr;
  Vec3 heading = v.forward();
  // Flattened so the character stands upright even when the vehicle is on a slope. If the nose
  // points straight up or down nothing is left to normalize, and the identity rotation is used.
  heading.y = 0;
  const Quat rot =
      glm::length(heading) > 1e-4f ? lookRotation(glm::normalize(heading)) : identityQuat();
  // A little above the ground: the controller sets it down at its first step.
  transform().setPositionAndRotation(at + Vec3(0, 0.05f, 0), rot);
  // Switched on after the move, otherwise the colliders would come alive at the seat, inside the
  // vehicle.
  setBodyAndColliders(true);
  setVisible(true);
  if (Animator* a = animator.get()) a->setBool(drivingParameter, false);
}

// The way out when the vehicle has vanished. From Entering it only gives back walking and input,
// with no VehicleExited, because VehicleEntered was never raised. After that the character stays
// where the seat last put it, and the event carries a null vehicle.
void VehicleEnterExit::backOnFoot() {
  // Seated or on the way out, the game follows the vehicle: it must hear that the character is
  // out, or it keeps the vehicle's controls and a vehicle that is gone.
  const bool wasIn = phase_ == Phase::Seated || phase_ == Phase::Exiting;
  if (wasIn) {
    seat_ = nullptr;
    setBodyAndColliders(true);
    setVisible(true);
    if (Animator* a = animator.get()) a->setBool(drivingParameter, false);
    engine().system<DrivingInput>().driving = false;
    if (CameraSwitch* c = cameras()) c->showPlayer(object());
  }
  if (ThirdPersonController* w = walker()) {
    w->stopWalking();
    w->setInputEnabled(true);
  }
  phase_ = Phase::OnFoot;
  fittings_ = nullptr;
  if (wasIn) engine().events().raise(VehicleExited{nullptr, &object(), nullptr});
}

// Turns the door between its closed rotation and doorOpenAngle about the up axis. With a doorTime
// of 0.8 s, after 0.2 s t is 0.25: an opening door is a quarter open, a closing one three
// quarters. The last pass has k at exactly 1, so the door ends precisely on its target; a doorTime
// of 0 gets there in one pass.
Sequence<> VehicleEnterExit::swingDoor(Ref<CarComponents> fittings, bool open) {
  CarComponents* f = fittings.get();
  if (!f || !f->door) co_return;
  const Quat closed = f->closedDoorRotation();
  const Quat opened = closed * glm::angleAxis(f->doorOpenAngle * kDeg2Rad, kUp);
  const double start = engine().time().time();
  for (;;) {
    // Fetched afresh every frame, since vehicle or door may be destroyed during the wait.
    f = fittings.get();
    SceneObject* door = f ? f->door.get() : nullptr;
    if (!door) co_return;
    const float t =
        doorTime > 0 ? static_cast<float>((engine().time().time() - start) / doorTime) : 1.0f;
    const float k = std::clamp(t, 0.0f, 1.0f);
    door->transform().setLocalRotation(slerp(closed, opened, open ? k : 1.0f - k));
    if (t >= 1) co_return;
    co_await wait::nextFrame();
  }
}

Sequence<> VehicleEnterExit::entering(Ref<CarComponents> fittings) {
  engine().events().raise(VehicleEnterStarted{&fittings->object(), &object()});
  if (ThirdPersonController* w = walker()) {
    if (SceneObject* handle = fittings ? fittings->handleTrigger.get() : nullptr) {
      w->walkTo(handle->transform().position());
      // Running out of time does not cancel the entry: the character stops where it is and goes on
      // to the door step, so a blocked path cannot leave it stuck in Entering.
      const double deadline = engine().time().time() + walkTimeout;
      // Named before it is awaited: GCC 12 frees the captures of a lambda made inside the
      // co_await expression twice.
      auto there = wait::until([this, w, deadline] {
        return walker() != w || w->arrived() || !w->walkingToPoint() ||
               engine().time().time() >= deadline;
      });
      co_await there;
      w->stopWalking();
    }
    w->setInputEnabled(false);
  }
  if (!fittings) {
    backOnFoot();
    co_return;
  }
  if (SceneObject* door = fittings->door.get())
    if (ThirdPersonController* w = walker()) w->face(door->transform().position());
  co_await swingDoor(fittings, true);
  CarComponents* f = fittings.get();
  if (!f) {
    backOnFoot();
    co_return;
  }
  // From here to the VehicleEntered event there is no wait, so listeners find the character
  // seated, the controls live and the phase already Seated. The door closes after that, with the
  // vehicle already drivable.
  seat(*f);
  setStatus(f->object(), VehicleStatus::Player);
  engine().system<DrivingInput>().driving = true;
  if (CameraSwitch* c = cameras()) c->showVehicle(f->object());
  phase_ = Phase::Seated;
  engine().events().raise(VehicleEntered{&f->object(), &object(), f});
  co_await swingDoor(fittings, false);
}

Sequence<> VehicleEnterExit::exiting(Ref<CarComponents> fittings) {
  // The controls go first. With EmptyOff the VehicleController takes the parked input with the
  // engine off, so the vehicle is braking while the door opens.
  engine().system<DrivingInput>().driving = false;
  if (CarComponents* f = fittings.get()) {
    setStatus(f->object(), VehicleStatus::EmptyOff);
    engine().events().raise(VehicleExitStarted{&f->object(), &object()});
  }
  co_await swingDoor(fittings, true);
  CarComponents* f = fittings.get();
  if (!f) {
    backOnFoot();
    co_return;
  }
  unseat(*f);
  co_await swingDoor(fittings, false);
  // The vehicle may go while the door closes. The character is already out by then, so the exit
  // finishes normally and the event just carries null.
  f = fittings.get();
  SceneObject* vehicleObject = f ? &f->object() : nullptr;
  if (CameraSwitch* c = cameras()) c->showPlayer(object());
  if (ThirdPersonController* w = walker()) w->setInputEnabled(true);
  phase_ = Phase::OnFoot;
  fittings_ = nullptr;
  // Raised last, with the phase back at OnFoot, so a listener may call enter() again straight
  // away.
  engine().events().raise(VehicleExited{vehicleObject, &object(), f});
}

}  // namespace eng
