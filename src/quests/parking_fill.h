#pragma once
// The small parking bar a vehicle fills by holding still in a delivery zone: 2 s from empty to
// full, by game time (so not while paused), shown on the game manager's parking bar. Leaving the
// zone before it is full empties it. Shared by the passenger pick-up and drop-off.
//
// A vehicle of several colliders comes in with each of them and leaves with each: it is inside
// from its first collider's entry to its last one's exit.
#include "platform/core/handle.h"

class ParkingFill {
 public:
  static constexpr float kPerSecond = 0.5f;

  float amount() const { return amount_; }
  bool inside() const { return inside_ > 0; }
  bool full() const { return amount_ >= 1; }

  // One of the vehicle's colliders came in; true for the first (the bar shows then).
  bool enter();
  // One went out; true for the last (the bar hides and empties then).
  bool leave();
  // Per frame while inside and not full.
  void advance(float frameSeconds);
  // The zone is done with: the bar hides, nothing counts as inside.
  void finish();

 private:
  float amount_ = 0;
  int inside_ = 0;  // colliders of the vehicle in the zone
};
