#pragma once
// The small parking bar a vehicle fills by holding still in a delivery zone: 2 s from empty to
// full, by game time (so not while paused), shown on the game manager's parking bar. Leaving the
// zone before it is full empties it. Shared by the passenger pick-up and drop-off.
#include "platform/core/handle.h"

class ParkingFill {
 public:
  static constexpr float kPerSecond = 0.5f;

  float amount() const { return amount_; }
  bool inside() const { return inside_; }
  bool full() const { return amount_ >= 1; }

  // A vehicle came in: the bar shows.
  void enter();
  // It left: the bar hides and empties.
  void leave();
  // Per frame while inside and not full.
  void advance(float frameSeconds);
  // The zone is done with: the bar hides, nothing counts as inside.
  void finish();

 private:
  float amount_ = 0;
  bool inside_ = false;
};
