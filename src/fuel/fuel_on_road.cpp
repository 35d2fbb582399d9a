#include "fuel/fuel_on_road.h"

#include "fuel/refill_fuel.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"

void FuelOnRoad::describe(eng::TypeBuilder& t) {
  t.field("Particel_Hit", &FuelOnRoad::Particel_Hit);
}

void FuelOnRoad::onTriggerStay(eng::Collider& other) {
  // Several colliders of one body can be inside in the same step; the can goes once.
  if (collected_ || !other.object().compareTag("Player")) return;
  collected_ = true;
  if (eng::SceneObject* effect = Particel_Hit.get())
    engine().instantiate(*effect, transform().position(), transform().rotation());
  if (Refill_Fuel* gauge = Refill_Fuel::instance.get()) {
    const float amount = gauge->Total_Amount_of_Fuel;
    gauge->setAmount(amount > 1 ? 1.0f : amount + 0.3f);
  }
  eng::Log::info("Fuel COllected");
  engine().destroy(&object());
}
