#pragma once
// The game's static events that carry a value between parts that do not know each other.
//
// UpdateCoins: the new coin total, raised by whoever changes the balance outside a flow that
// shows it itself (the roadside coin pick-up); the game manager mirrors it in `coinstemp` while
// it is enabled. A raiser writes the saved "Coins" as well: the event only tells listeners.
//
// Header-only: any game library may raise or listen.
#include "util/typed_events.h"

struct EventManager {
  static inline IntEvent UpdateCoins;
};
