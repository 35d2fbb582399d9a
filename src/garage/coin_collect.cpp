/*
 * Turns one touch by the player into one payment: the trigger handler marks the coin as taken,
 * spawns the effect, credits the balance and then removes the object.
 */
#include "garage/coin_collect.h"

#include "base/coin_balance.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

void CoinCollect::describe(eng::TypeBuilder& t) {
  t.field("Particel_Hit", &CoinCollect::Particel_Hit).state("collected", &CoinCollect::collected);
}

void CoinCollect::onTriggerEnter(eng::Collider& other) {
  if (collected || !other.bodyObject().compareTag("Player")) return;
  // Set before any other work, so a second collider arriving while the object still exists stops
  // at the check above.
  collected = true;
  if (eng::SceneObject* effect = Particel_Hit.get()) {
    // Nothing else takes the effect away: left, every coin taken would leave one behind.
    eng::SceneObject* copy =
        engine().instantiate(*effect, transform().position(), transform().rotation());
    if (copy) engine().destroy(copy, kEffectSeconds);
  }
  CoinBalance::earn(kCoins);
  engine().destroy(&object());
}
