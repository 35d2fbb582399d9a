#pragma once
// A trigger under a parked spline traffic car: when the character (a body tagged "Player")
// comes in, the car's spline animator is switched on at velocity 5, the tyres of its car manager
// start turning, and the trigger hides, so the car drives off once.
//
// The animator and the car manager (any component of the parent implementing TyreRotators,
// base/tyre_rotators.h) are taken from the parent object when the trigger is created; either may
// be missing.
//
// Hooks: onCreate, onTriggerEnter.
// State: carModel, carManager.
#include "base/tyre_rotators.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "splines/tr_spline_animator.h"

class IgnitionTriggerAI : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static constexpr float kStartVelocity = 5;

  eng::Ref<TrelvoPro::TRSplineAnimator> carModel;
  eng::Ref<eng::Component> carManager;

 protected:
  void onCreate() override;
  void onTriggerEnter(eng::Collider& other) override;
};
