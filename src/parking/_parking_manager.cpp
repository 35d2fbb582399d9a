/*
 * Holds the player's vehicle in a bay while a ring fills, then lets the passengers walk off and
 * completes the level. Entry freezes the vehicle, the stays fill the ring, and the full ring
 * starts two timed pieces of work: openDoors after 3.5 s and the resetEverything sequence, which
 * ends 10 s after it begins waiting. isPasangersPicked arms both trigger hooks and is cleared once
 * the ring is full. The pick points and doors come from DestinationTexts, and the steps that use
 * them are skipped without it.
 */
#include "parking/_parking_manager.h"

#include "base/show_object.h"
#include "core/game_manager.h"
#include "parking/bay_body.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/image.h"
#include "quests/destination_texts.h"
#include "quests/move_to_yourpoint.h"

void _parkingManager::describe(eng::TypeBuilder& t) {
  t.field("ParkingImage", &_parkingManager::ParkingImage)
      .field("FadeInOutImage", &_parkingManager::FadeInOutImage)
      .field("isPasangersPicked", &_parkingManager::isPasangersPicked)
      .field("Passangers", &_parkingManager::Passangers)
      .field("AllowWalk", &_parkingManager::AllowWalk)
      .field("NextPoint", &_parkingManager::NextPoint)
      .field("NextArrowPoints", &_parkingManager::NextArrowPoints)
      .field("BeforeArrowPoints", &_parkingManager::BeforeArrowPoints)
      .field("ParkingParticle", &_parkingManager::ParkingParticle)
      .op("openDoors", &_parkingManager::openDoors)
      .op("ResetEverything", &_parkingManager::ResetEverything);
}

namespace {

eng::Image* ring(const eng::ObjectRef& o) {
  eng::SceneObject* obj = o.get();
  return obj ? obj->getComponent<eng::Image>() : nullptr;
}

}  // namespace

void _parkingManager::freezePlayer(eng::Engine& e, bool frozen) {
  // Found by tag on each call, so freezing and freeing act on whichever object carries the tag at
  // that moment.
  if (eng::SceneObject* player = e.findWithTag("Player"))
    if (auto* body = player->getComponent<eng::Rigidbody>()) body->setIsKinematic(frozen);
}

void _parkingManager::onTriggerEnter(eng::Collider& other) {
  if (!isPasangersPicked || !bay_body::tagged(other, "Player")) return;
  freezePlayer(engine(), true);
  showObject(ParkingImage, true);
  if (DestinationTexts* bus = DestinationTexts::instance.get())
    for (const eng::ObjectRef& p : bus->PickPoints) showObject(p, true);
}

void _parkingManager::onTriggerStay(eng::Collider& other) {
  if (!isPasangersPicked || !bay_body::tagged(other, "Player")) return;
  // A bus of several colliders stays with each: the ring fills once a step, in 5 s whatever
  // the vehicle's shapes.
  const double now = engine().time().fixedTime();
  // Stays of the same physics step share one fixedTime, so an exact comparison tells them apart
  // from the next step's. lastFill_ starts at -1, which lets a step at time 0 count.
  if (now == lastFill_) return;
  lastFill_ = now;
  eng::Image* fill = ring(ParkingImage);
  // A 0.02 s step adds 0.004, so about 250 steps fill the ring. With no Image to fill, the test
  // fails and the drop-off runs on the first counted stay.
  if (fill && fill->fillAmount() < 1) {
    fill->setFillAmount(fill->fillAmount() + 0.2f * engine().time().delta());
    return;
  }
  showObject(ParkingImage, false);
  showObject(ParkingParticle, false);
  DestinationTexts* bus = DestinationTexts::instance.get();
  for (const eng::ObjectRef& p : Passangers) {
    eng::SceneObject* passenger = p.get();
    auto* walker = passenger ? passenger->getComponent<MoveToYourpoint>() : nullptr;
    if (!walker) continue;
    // The points are handed over before walkPlz is set, so the walker has its route when it
    // starts.
    if (bus) walker->MoToThisPoints = bus->PickPoints;
    walker->walkPlz = true;
  }
  invoke(eng::Name("openDoors"), 3.5f);
  ResetEverything();
  // Disarms the bay: the vehicle is still inside and the ring is emptied, so further stays would
  // otherwise fill it and unload again.
  isPasangersPicked = false;
}

void _parkingManager::openDoors() {
  if (GameManager* gm = GameManager::Instance.get())
    if (eng::AudioSource* pick = gm->PickSound.get()) pick->play();
  if (DestinationTexts* bus = DestinationTexts::instance.get())
    for (const eng::ObjectRef& d : bus->Doors)
      if (eng::SceneObject* door = d.get())
        if (auto* swing = door->getComponent<eng::TweenAnimation>()) swing->Restart();
}

void _parkingManager::ResetEverything() {
  // The bound operation returns at once; the waiting happens in the sequence, and each call starts
  // another one.
  startSequence(resetEverything());
}

eng::Sequence<> _parkingManager::resetEverything() {
  if (eng::Image* fill = ring(ParkingImage)) fill->setFillAmount(0);
  // The passengers walk during this wait, and the doors, due at 3.5 s, open within it. The vehicle
  // stays frozen until it ends.
  co_await eng::wait::seconds(10);
  for (const eng::ObjectRef& p : Passangers) showObject(p, false);
  showObject(FadeInOutImage, false);
  if (DestinationTexts* bus = DestinationTexts::instance.get())
    for (const eng::ObjectRef& p : bus->PickPoints) showObject(p, false);
  freezePlayer(engine(), false);
  if (GameManager* gm = GameManager::Instance.get()) gm->LevelComplete();
}
