/*
 * Holds a player's body still for a moment at a fuel stop by switching its rigid body to
 * kinematic, with the panel following entry and exit, and a delayed call or the exit, whichever
 * comes first, letting it go.
 */
#include "fuel/refill_fuel_panal.h"

#include "base/show_object.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace {

// The rigid body is looked for upwards too, since the tagged collider may sit on a child of it.
void setKinematic(eng::SceneObject* o, bool on) {
  if (!o) return;
  if (eng::Rigidbody* body = o->getComponentInParent<eng::Rigidbody>()) body->setIsKinematic(on);
}

}  // namespace

void RefillFuelPanal::describe(eng::TypeBuilder& t) {
  t.field("FuelPanal", &RefillFuelPanal::FuelPanal)
      .state("player", &RefillFuelPanal::player)
      .op("ReSet", &RefillFuelPanal::ReSet);
}

void RefillFuelPanal::onTriggerEnter(eng::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  player = &other.object();
  showObject(FuelPanal, true);
  setKinematic(player.get(), true);
  invoke(eng::Name("ReSet"), 2);
}

void RefillFuelPanal::ReSet() {
  // Frees the object stored by the last entry, because a delayed call by name brings no collider
  // with it.
  setKinematic(player.get(), false);
}

void RefillFuelPanal::onTriggerExit(eng::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  showObject(FuelPanal, false);
  setKinematic(&other.object(), false);
}
