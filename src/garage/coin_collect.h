#pragma once
// A roadside coin: when a body tagged "Player" (the character on foot) enters its trigger, the
// pick-up effect (a copy of Particel_Hit) appears where the coin is, 30 coins are earned
// (base/coin_balance.h: the displays refresh and the game manager hears the new total) and the
// coin is destroyed. It pays once, even when more colliders of the same body enter in the same
// step. The effect goes a second later.
//
// The coin needs a trigger collider on its object.
// Scene fields: Particel_Hit (a template, or none). State: collected.
// Hooks: onTriggerEnter.
#include "platform/core/component.h"
#include "platform/core/handle.h"

class CoinCollect : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  static constexpr int kCoins = 30;
  static constexpr float kEffectSeconds = 1;

  eng::ObjectRef Particel_Hit;
  bool collected = false;

 protected:
  void onTriggerEnter(eng::Collider& other) override;
};
