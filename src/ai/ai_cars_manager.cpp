/*
 * Stops a spline car for the player and starts it again, by setting the animator's velocity and
 * enabling or disabling the tyre components. The methods that need the car first go through
 * takeCar, which finds the parts once and keeps the cruising speed that resume gives back. player_
 * holds the contacts: entering halts the car, and both the exit hook and the frame check end in
 * resume.
 */
#include "ai/ai_cars_manager.h"

#include "ai/ai_player.h"
#include "base/show_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

void AICarsManager::describe(eng::TypeBuilder& t) {
  t.state("carModel", &AICarsManager::carModel)
      .state("carTyres", &AICarsManager::carTyres)
      .state("carVelocity", &AICarsManager::carVelocity)
      .state("playerInside", &AICarsManager::playerInside)
      .op("StopTyresOnPathComplete", &AICarsManager::StopTyresOnPathComplete)
      .op("SwitchOnBrakeLights", &AICarsManager::SwitchOnBrakeLights);
}

void AICarsManager::takeCar() {
  // A trigger or a caller of tyreRotators may come before onStart, so whoever is first takes the
  // car. The velocity must be read before the first halt: with 12 read here, a halt sets 0 and
  // resume gives 12 back; read later it would be 0.
  if (taken_) return;
  taken_ = true;
  carModel = object().getComponent<TrelvoPro::TRSplineAnimator>();
  const eng::SceneObject& car = carModel ? carModel->object() : object();
  carTyres.clear();
  for (TyreRotation* t : car.getComponentsInChildren<TyreRotation>()) carTyres.emplace_back(t);
  if (const TrelvoPro::TRSplineAnimator* a = carModel.get()) carVelocity = a->Velocity();
}

void AICarsManager::onStart() {
  takeCar();
}

std::vector<eng::Component*> AICarsManager::tyreRotators() const {
  const_cast<AICarsManager*>(this)->takeCar();
  std::vector<eng::Component*> out;
  for (const eng::Ref<TyreRotation>& t : carTyres)
    if (TyreRotation* tyre = t.get()) out.push_back(tyre);
  return out;
}

void AICarsManager::setTyres(bool on) {
  for (const eng::Ref<TyreRotation>& t : carTyres)
    if (TyreRotation* tyre = t.get()) tyre->setEnabled(on);
}

void AICarsManager::onTriggerEnter(eng::Collider& other) {
  if (other.isTrigger()) return;  // another trigger's own pass, not a body coming in
  eng::Log::info("trigger with : " + other.bodyObject().tag());
  if (!isPlayerCollider(other) || !player_.enter(other)) return;
  takeCar();
  if (TrelvoPro::TRSplineAnimator* a = carModel.get()) a->SetVelocity(0);
  setTyres(false);
}

void AICarsManager::onTriggerExit(eng::Collider& other) {
  if (player_.leave(&other)) resume();
}

void AICarsManager::onUpdate() {
  // No exit tells of a collider switched off inside, so the contacts are looked over here while
  // the player counts as inside.
  if (player_.inside() && player_.leave(nullptr)) resume();
}

void AICarsManager::resume() {
  if (TrelvoPro::TRSplineAnimator* a = carModel.get()) a->SetVelocity(carVelocity);
  setTyres(true);
}

void AICarsManager::StopTyresOnPathComplete() {
  takeCar();
  if (TrelvoPro::TRSplineAnimator* a = carModel.get()) a->setEnabled(false);
  eng::Log::info("AI car tyres stopped now on end of spline....");
  setTyres(false);
}

eng::SceneObject* AICarsManager::brakeLights() const {
  const auto& children = object().children();
  return children.size() > 1 ? children[1]->findChild("BrakeLights") : nullptr;
}

void AICarsManager::SwitchOnBrakeLights() {
  showObject(brakeLights(), true);
  startSequence(SwitchOffBrakeLights(kBrakeLightSeconds));
}

eng::Sequence<> AICarsManager::SwitchOffBrakeLights(float seconds) {
  co_await eng::wait::seconds(seconds);
  // The lights are looked up again after the wait, so no pointer is held across it.
  showObject(brakeLights(), false);
}
