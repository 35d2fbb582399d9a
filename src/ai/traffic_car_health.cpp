/*
 * Carries a traffic car through its life: damage, smoke, death, removal and reset. DealDamage
 * drives the first stages, updating the smoke and then calling Dead once the health is used up.
 * IsDead is the latch shared by both ways of dying, so one life reports one loss to the spawner,
 * and ResetCar opens it again. Apart from that, TurnOnForceCollision sets up a timed spin which
 * onFixedUpdate applies until the flag is cleared by the timer or by death.
 */
#include "ai/traffic_car_health.h"

#include "ai/ai_player.h"
#include "ai/car_artificial_intelligence.h"
#include "ai/character_navigation_controller.h"
#include "ai/life_parent.h"
#include "ai/way_point_navigator.h"
#include "base/show_object.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/media/animator.h"
#include "platform/physics/rigidbody.h"

// RemoveCar and ResetForceCollision are also called through invoke by these names, so the strings
// here and there must stay in step.
void TrafficCarHealth::describe(eng::TypeBuilder& t) {
  t.field("Health", &TrafficCarHealth::Health)
      .field("LifeValue", &TrafficCarHealth::LifeValue)
      .field("LightSmoke", &TrafficCarHealth::LightSmoke)
      .field("HeavySmoke", &TrafficCarHealth::HeavySmoke)
      .field("DeathExplosion", &TrafficCarHealth::DeathExplosion)
      .field("Wheels", &TrafficCarHealth::Wheels)
      .field("BodyMesh", &TrafficCarHealth::BodyMesh)
      .field("DeathMaterial", &TrafficCarHealth::DeathMaterial)
      .field("PoliceTrafficCar", &TrafficCarHealth::PoliceTrafficCar)
      .field("PoliceManSpot", &TrafficCarHealth::PoliceManSpot)
      .field("PoliceMan", &TrafficCarHealth::PoliceMan)
      .field("CarSensor", &TrafficCarHealth::CarSensor)
      .field("DummyCar", &TrafficCarHealth::DummyCar)
      .state("_Health", &TrafficCarHealth::_Health)
      .state("LowHealth", &TrafficCarHealth::LowHealth)
      .state("OriginalBodyMaterial", &TrafficCarHealth::OriginalBodyMaterial)
      .state("PoliceOut", &TrafficCarHealth::PoliceOut)
      .state("Hit", &TrafficCarHealth::Hit)
      .state("ForceCollision", &TrafficCarHealth::ForceCollision)
      .state("Turn", &TrafficCarHealth::Turn)
      .state("TurnMultiplier", &TrafficCarHealth::TurnMultiplier)
      .state("Randomizer", &TrafficCarHealth::Randomizer)
      .state("IsDead", &TrafficCarHealth::IsDead)
      .op("DealDamage", &TrafficCarHealth::DealDamage)
      .op("ManageSmoke", &TrafficCarHealth::ManageSmoke)
      .op("CheckDeath", &TrafficCarHealth::CheckDeath)
      .op("InstantiatePoliceman", &TrafficCarHealth::InstantiatePoliceman)
      .op("Dead", &TrafficCarHealth::Dead)
      .op("DeadWithoutExplosion", &TrafficCarHealth::DeadWithoutExplosion)
      .op("RemoveCar", &TrafficCarHealth::RemoveCar)
      .op("ResetCar", &TrafficCarHealth::ResetCar)
      .op("TurnOnForceCollision", &TrafficCarHealth::TurnOnForceCollision)
      .op("ResetForceCollision", &TrafficCarHealth::ResetForceCollision)
      .op("OnHit", &TrafficCarHealth::OnHit);
}

void TrafficCarHealth::onCreate() {
  _Health = Health;
  // Whole division: a Health of 100 gives 33. Both values are taken once, so later changes to
  // Health do not move the smoke threshold or the health a reset restores.
  LowHealth = Health / 3;
  // Taken before any damage, since Dead replaces the material and ResetCar needs the first one.
  if (const eng::Renderer* body = BodyMesh.get()) OriginalBodyMaterial = body->material();
}

void TrafficCarHealth::brakeLightsOff() {
  if (DummyCar) return;
  if (CarArtificialIntelligence* sensor = CarSensor.get()) showObject(sensor->BrakeLights, false);
}

// Health is not held at 0 and goes on falling on a wreck; Dead returns at once there. The police
// step comes after the death check, so a first hit that kills still lets the policeman out.
void TrafficCarHealth::DealDamage(int damage) {
  Health -= damage;
  ManageSmoke();
  if (Health < 1) Dead();
  if (PoliceTrafficCar && !Hit) {
    InstantiatePoliceman();
    Hit = true;
  }
}

// With LowHealth 33, a health of 40 shows light smoke and 33 shows heavy smoke. At 0 the first
// branch switches the heavy smoke on and the later test switches it off again, so that test has to
// come last.
void TrafficCarHealth::ManageSmoke() {
  if (LowHealth >= Health) {
    showObject(LightSmoke, false);
    showObject(HeavySmoke, true);
  } else {
    showObject(LightSmoke, true);
  }
  if (Health <= 0) {
    showObject(LightSmoke, false);
    showObject(HeavySmoke, false);
  }
  brakeLightsOff();
}

void TrafficCarHealth::CheckDeath() {
  // The same limit as the "below 1" in DealDamage, as Health is a whole number.
  if (Health <= 0) Dead();
}

void TrafficCarHealth::InstantiatePoliceman() {
  if (PoliceOut) return;
  if (auto* c = object().getComponent<CharacterNavigationController>()) c->KillPower();
  eng::SceneObject* spot = PoliceManSpot.get();
  if (eng::SceneObject* man = PoliceMan.get(); man && spot)
    engine().instantiate(*man, spot->transform().position(), spot->transform().rotation());
  // Set even when the template or the spot is missing, so the car's power is cut and the copy
  // attempted once until ResetCar clears it.
  PoliceOut = true;
}

// Switches the parts that move the car together. The animator is optional because
// DeadWithoutExplosion leaves a police car's as it is.
void TrafficCarHealth::setDriving(bool on, bool animatorToo) {
  if (auto* c = object().getComponent<CharacterNavigationController>()) c->setEnabled(on);
  if (animatorToo)
    if (auto* a = object().getComponent<eng::Animator>()) a->setEnabled(on);
  if (auto* n = object().getComponent<WayPointNavigator>()) n->setEnabled(on);
}

void TrafficCarHealth::Dead() {
  // Also stops a car that went through DeadWithoutExplosion from exploding later or being reported
  // again.
  if (IsDead) return;
  showObject(LightSmoke, false);
  showObject(HeavySmoke, false);
  showObject(DeathExplosion, true);
  // Pushes this car's own body, with the centre at the car's own position.
  if (auto* body = object().getComponent<eng::Rigidbody>())
    body->addExplosionForce(kExplosionForce, transform().position(), kExplosionRadius);
  if (eng::Renderer* mesh = BodyMesh.get(); mesh && DeathMaterial) mesh->setMaterial(DeathMaterial);
  ToggleWheels(false);
  // Reached once per life thanks to the IsDead test; a second report would count the same car
  // twice in the spawner's TrafficLoss.
  LifeParent::reportLoss(object());
  setDriving(false, true);
  if (!DummyCar) {
    brakeLightsOff();
    if (CarArtificialIntelligence* sensor = CarSensor.get()) sensor->TurnOffRadar();
  }
  ForceCollision = false;
  IsDead = true;
  // The wreck stays in view for the delay before its object goes off.
  invoke("RemoveCar", kRemoveAfter);
}

// Schedules no RemoveCar and leaves the wheels and material alone; the caller decides what becomes
// of the object, as DeactivateCar does by switching it off.
void TrafficCarHealth::DeadWithoutExplosion() {
  if (!IsDead) {
    LifeParent::reportLoss(object());
    setDriving(false, !PoliceTrafficCar);
    if (!DummyCar) {
      brakeLightsOff();
      if (CarArtificialIntelligence* sensor = CarSensor.get()) sensor->TurnOffRadar();
    }
    ForceCollision = false;
  }
  IsDead = true;
}

void TrafficCarHealth::RemoveCar() {
  // Switched off rather than destroyed, so the spawner's pool can bring the same car back.
  object().setActive(false);
}

void TrafficCarHealth::ResetCar() {
  PoliceOut = false;
  // Freezing X and Z keeps the car from rolling or pitching over, while Y stays free for steering.
  if (auto* body = object().getComponent<eng::Rigidbody>())
    body->setConstraints(eng::RigidbodyConstraints::FreezeRotationX |
                         eng::RigidbodyConstraints::FreezeRotationZ);
  // RestartPower goes with the KillPower of InstantiatePoliceman, and enabling the controller
  // undoes setDriving(false).
  if (auto* c = object().getComponent<CharacterNavigationController>()) {
    c->RestartPower();
    c->setEnabled(true);
  }
  if (!PoliceTrafficCar) {
    if (auto* a = object().getComponent<eng::Animator>()) a->setEnabled(false);
    transform().setLocalScale(eng::Vec3(kResetScale));
  }
  if (auto* n = object().getComponent<WayPointNavigator>()) n->setEnabled(true);
  if (!DummyCar) {
    brakeLightsOff();
    if (CarArtificialIntelligence* sensor = CarSensor.get()) {
      // A wreck's sensor switched itself off and kept its radar off: a car that drives again
      // brakes again, for the player and for the car ahead.
      sensor->Repair();
      sensor->object().setActive(true);
      sensor->setEnabled(true);
    }
  }
  // With no first material recorded, the list is emptied so that DeathMaterial does not stay on
  // the body.
  if (eng::Renderer* mesh = BodyMesh.get()) {
    if (OriginalBodyMaterial)
      mesh->setMaterial(OriginalBodyMaterial);
    else
      mesh->materials.clear();
  }
  showObject(DeathExplosion, false);
  ToggleWheels(true);
  Health = _Health;
  // Only police cars ever set Hit. Cleared together with PoliceOut, it lets the next life's first
  // hit bring a policeman out again.
  if (PoliceTrafficCar) Hit = false;
  // From here on Dead can run again and report a new loss.
  IsDead = false;
}

void TrafficCarHealth::ToggleWheels(bool on) {
  for (const eng::ObjectRef& w : Wheels) showObject(w.get(), on);
}

void TrafficCarHealth::TurnOnForceCollision() {
  ForceCollision = true;
  eng::Random& draw = aiRandom(aiStreamOf(object()));
  // The two draws are multiplied in onFixedUpdate, so the torque lies between 25 x 25 = 625 and 50
  // x 50 = 2500.
  Turn = draw.range(25.0f, 50.0f);
  TurnMultiplier = draw.range(25.0f, 50.0f);
  // The upper bound is exclusive, so the draw gives 0, 1 or 2, one for each axis in onFixedUpdate.
  Randomizer = draw.range(0, 3);
  invoke("ResetForceCollision", 1);
}

void TrafficCarHealth::onFixedUpdate() {
  if (!ForceCollision) return;
  eng::Vec3 axis{0};
  switch (Randomizer) {
    case 2:
      axis = transform().forward();
      break;
    case 1:
      axis = transform().right();
      break;
    case 0:
      axis = transform().up();
      break;
    default:
      break;
  }
  // The axis stays zero only for a Randomizer outside 0 to 2, and then no torque is added. The
  // axes are read anew each step, so the spin follows the car as it turns.
  if (axis != eng::Vec3(0))
    if (auto* body = object().getComponent<eng::Rigidbody>())
      body->addTorque(axis * (Turn * TurnMultiplier), eng::ForceMode::Impulse);
  // Logged on each step while the flag is set, even when there is no body to turn.
  eng::Log::info("PHYSICS");
}
