#pragma once
// The character's way into and out of the city driving kit's vehicles.
//
// Entering (enter, which VehicleManager.GetInVehicle calls): walk to the vehicle's door handle
// (at most walkTimeout game seconds; a character that cannot get there goes on from where it
// stands), open the door, sit in the driver's seat, close the door. Getting out (exit): open the
// door, step out at the vehicle's exit point, close the door. The door takes doorTime seconds
// each way. What is set when, and the events raised (vehicle_events.h), in order:
//   enter accepted  VehicleEnterStarted
//   seated          character at the driver's seat (it follows the seat each frame, hidden:
//                   its renderers off), its colliders, body and controller off; vehicle status
//                   Player; DrivingInput.driving set; vehicle camera on; VehicleEntered; then
//                   each frame VehicleDrivingFrame
//   exit accepted   DrivingInput.driving cleared; vehicle status EmptyOff; VehicleExitStarted
//   out, door shut  character back in the world at the exit point; on-foot camera on; the
//                   character takes the player's input again; VehicleExited
// The character is never made a child of the vehicle, so whatever becomes of the vehicle (hidden,
// destroyed) the character stays; a vehicle destroyed meanwhile leaves it on foot where it is,
// and when it was seated or getting out VehicleExited comes all the same, with no vehicle.
//
// Where the character may get in: standing in a vehicle's door handle trigger (CarComponents
// .handleTrigger); inReach() is the nearest such vehicle. VehicleReachChanged is raised on each
// step into or out of one.
//
// Hooks: onTriggerEnter, onTriggerExit, onUpdate (the per-frame event while seated),
// onLateUpdate (keeps the seated character at its seat).
// Scene fields: controller (ThirdPersonController, the object's own if none), cameraSwitch (the
// scene's if none), animator, drivingParameter (a bool set while seated), walkTimeout, doorTime.
// State: phase, vehicle (the one entered, sat in or left), inReach.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace eng {

class Animator;
class CameraSwitch;
class CarComponents;
class ThirdPersonController;

class VehicleEnterExit : public Component {
 public:
  static void describe(TypeBuilder& t);

  enum class Phase { OnFoot = 0, Entering = 1, Seated = 2, Exiting = 3 };
  friend EnumInfo describeEnum(Phase) {
    static constexpr EnumValue values[] = {
        {"OnFoot", 0}, {"Entering", 1}, {"Seated", 2}, {"Exiting", 3}};
    return {"VehicleEnterExit.Phase", values};
  }

  Ref<ThirdPersonController> controller;
  Ref<CameraSwitch> cameraSwitch;
  Ref<Animator> animator;
  std::string drivingParameter = "Driving";
  float walkTimeout = 4;
  float doorTime = 0.4f;

  // False (and nothing happens) unless the character is on foot and the vehicle is whole.
  bool enter(CarComponents& fittings);
  // False unless the character is seated.
  bool exit();

  Phase phase() const { return phase_; }
  bool seated() const { return phase_ == Phase::Seated; }
  // The vehicle being entered, sat in or left; null on foot.
  SceneObject* vehicle() const;
  CarComponents* fittings() const;
  CarComponents* inReach() const;
  // The same as objects, for scripts.
  ObjectRef vehicleObject() const { return vehicle(); }
  ObjectRef inReachObject() const;

 protected:
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void onUpdate() override;
  void onLateUpdate() override;

 private:
  Sequence<> entering(Ref<CarComponents> fittings);
  Sequence<> exiting(Ref<CarComponents> fittings);
  Sequence<> swingDoor(Ref<CarComponents> fittings, bool open);
  void seat(CarComponents& f);
  void unseat(CarComponents& f);
  void backOnFoot();
  void setBodyAndColliders(bool on);
  void setVisible(bool on);
  void followSeat();
  ThirdPersonController* walker();
  CameraSwitch* cameras();
  void raiseReach(CarComponents& f, bool in);

  Phase phase_ = Phase::OnFoot;
  Ref<CarComponents> fittings_;
  ObjectRef seat_;
  std::vector<Ref<Component>> hidden_;
  std::vector<Ref<CarComponents>> reach_;
};

}  // namespace eng
