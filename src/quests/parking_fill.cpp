/*
 * Counts colliders entering and leaving, and turns the time spent inside into a clamped fill that
 * is passed on to the game manager's bar.
 */
#include "quests/parking_fill.h"

#include <algorithm>

#include "core/game_manager.h"

bool ParkingFill::enter() {
  if (inside_++ > 0) return false;
  if (GameManager* gm = GameManager::Instance.get()) gm->EnableParkingTimer();
  return true;
}

bool ParkingFill::leave() {
  // The zero test comes first so that an unmatched exit cannot drive the count negative.
  if (inside_ == 0 || --inside_ > 0) return false;
  amount_ = 0;
  if (GameManager* gm = GameManager::Instance.get()) gm->DisableParkingTimer();
  return true;
}

void ParkingFill::advance(float frameSeconds) {
  if (inside_ == 0 || full()) return;
  amount_ = std::clamp(amount_ + frameSeconds * kPerSecond, 0.0f, 1.0f);
  if (GameManager* gm = GameManager::Instance.get()) gm->UpdateParkingFillAmount(amount_);
}

void ParkingFill::finish() {
  inside_ = 0;
  if (GameManager* gm = GameManager::Instance.get()) gm->DisableParkingTimer();
}
