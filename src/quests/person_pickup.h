#pragma once
// A passenger waiting to be picked up (on the template a PickDropPerson part spawns). The player
// holds the vehicle in the zone until the parking bar fills (2 s); the passenger then walks to
// the vehicle's passenger door on the navigation mesh (straight there at 3 m/s when the mesh has
// no path), sits in the passenger seat and rides along as a child of it, and the quest advances.
//
// passengerState: 0 waiting, 1 walking, 2 seated (this object is hidden then; the figure now
// belongs to the vehicle until a drop-off point takes it out).
// The figure is the animator's object; it carries a NavMeshAgent and a collider. Animator booleans
// "Walk" and "Sitting".
//
// While waiting: a vehicle (body tagged "Vehicle") coming into the trigger shows the parking bar
// and hides the get-out button; leaving hides and empties the bar and shows the button again.
// While the passenger walks the vehicle controls are hidden (when a path was found), and shown
// again once seated.
//
// Hooks: onCreate, onTriggerEnter, onTriggerStay, onTriggerExit, onUpdate.
// Scene fields: zone, animator.
// State: passengerState, vehicleEntryPoint, sittingPoint, carComp, pathFound, parkFillAmount,
// inTrigger.
// Operations: disableThisObject.
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/media/animator.h"
#include "platform/nav/nav_mesh_path.h"
#include "platform/vehicles/car_components.h"
#include "quests/parking_fill.h"

class PersonPickup : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static constexpr float kWalkSpeed = 3;
  static constexpr float kSeatReach = 1;

  eng::ObjectRef zone;
  eng::Ref<eng::Animator> animator;
  int passengerState = 0;
  eng::ObjectRef vehicleEntryPoint;
  eng::ObjectRef sittingPoint;
  eng::Ref<eng::CarComponents> carComp;
  bool pathFound = false;
  eng::NavMeshPath navPath;

  float parkFillAmount() const { return fill_.amount(); }
  bool inTrigger() const { return fill_.inside(); }
  void disableThisObject();
  // The figure that walks and sits (the animator's object), or null.
  eng::SceneObject* passenger() const;

 protected:
  void onCreate() override;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerStay(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;
  void onUpdate() override;

 private:
  void startWalking(eng::SceneObject& vehicle);
  void walkStraight(eng::SceneObject& figure, const eng::Vec3& to);
  void sitDown(eng::SceneObject& figure);

  ParkingFill fill_;
};
