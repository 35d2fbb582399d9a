#include "quests/parking_fill.h"

#include <algorithm>

#include "core/game_manager.h"

void ParkingFill::enter() {
  inside_ = true;
  if (GameManager* gm = GameManager::Instance.get()) gm->EnableParkingTimer();
}

void ParkingFill::leave() {
  inside_ = false;
  amount_ = 0;
  if (GameManager* gm = GameManager::Instance.get()) gm->DisableParkingTimer();
}

void ParkingFill::advance(float frameSeconds) {
  if (!inside_ || full()) return;
  amount_ = std::clamp(amount_ + frameSeconds * kPerSecond, 0.0f, 1.0f);
  if (GameManager* gm = GameManager::Instance.get()) gm->UpdateParkingFillAmount(amount_);
}

void ParkingFill::finish() {
  inside_ = false;
  if (GameManager* gm = GameManager::Instance.get()) gm->DisableParkingTimer();
}
