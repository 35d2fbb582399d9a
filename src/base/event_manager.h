#pragma once
// The game's static events that carry a value between parts that do not know each other.
//
// UpdateCoins: the new coin total, raised by every change of the balance (base/coin_balance.h:
// quest and level rewards, purchases, roadside coins, coins for a video) after the saved "Coins"
// is written; the coin displays (CurrencyUpdater) refresh on it and the game manager mirrors it
// in `coinstemp` while it is enabled. The event only tells listeners: the saved key is the
// balance.
//
// Header-only: any game library may raise or listen.
#include "util/typed_events.h"

struct EventManager {
  static inline IntEvent UpdateCoins;
};
