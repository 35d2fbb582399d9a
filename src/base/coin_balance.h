#pragma once
// The coin balance, the saved "Coins", changed in one way by every earner and spender: read,
// changed and written back at once, then told to whoever shows it (EventManager::UpdateCoins,
// heard by the coin displays and mirrored by the game manager).
//
//   CoinBalance::earn(500);                       // a quest's reward
//   if (!CoinBalance::spend(price)) showShop();   // too few coins: nothing changes
//
// A spend never leaves the balance below 0 and takes nothing it cannot take whole; an earning
// stops at the largest balance an int holds rather than wrapping round to a negative one. A
// negative amount or price changes nothing (data that says so is wrong, not a refund).
//
// Header-only: any game library may earn or spend.
#include <climits>

#include "base/event_manager.h"
#include "base/saved_keys.h"

namespace CoinBalance {

inline int total() {
  return SavedKeys::Coins.get();
}

// The new balance.
inline int earn(int amount) {
  const int coins = total();
  if (amount <= 0) return coins;
  const int now = coins > INT_MAX - amount ? INT_MAX : coins + amount;
  SavedKeys::Coins.set(now);
  EventManager::UpdateCoins.invoke(now);
  return now;
}

// True when the balance held the price and it was taken.
inline bool spend(int price) {
  const int coins = total();
  if (price < 0 || coins < price) return false;
  SavedKeys::Coins.set(coins - price);
  EventManager::UpdateCoins.invoke(coins - price);
  return true;
}

}  // namespace CoinBalance
