#pragma once
// Two small accessors of saved preferences: the mode preference ("modePref") and whether reward
// n of the progression has been taken ("rewardPref" n, 1 = taken). Nothing in the game sets them
// yet; they are kept for whoever needs them.
#include "base/saved_keys.h"

struct GameData {
  static constexpr const char* rewardPref = "rewardPref";
  static constexpr const char* modePref = "modePref";

  static void SetModePref(int v) { SavedKeys::modePref.set(v); }
  static int GetModePref() { return SavedKeys::modePref.get(); }
  static void SetRewardProgression(int rewardNo, bool value) {
    SavedKeys::rewardPref(rewardNo).set(value ? 1 : 0);
  }
  static bool GetRewardProgression(int rewardNo) {
    return SavedKeys::rewardPref(rewardNo).get() == 1;
  }
};
