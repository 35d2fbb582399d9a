#pragma once
// One character of the selection: what the panel shows of it, and whether it is unlocked.
//
// When created: a DefaultUnlockedItem character is unlocked; any other reads its saved key
// (CheckUnlockStatus): `Key` followed by `Index`, or `Key` alone when OverRideKeyIndexing is set,
// unlocked when it reads 1. UnlockItem unlocks it and writes 1 under that same key, so an
// unlocked character is still unlocked at the next launch whichever way its key is made.
//
// Scene fields: Index, Name, Power, Damage, Range, Reload (display values), Key,
// OverRideKeyIndexing, IsUnlocked, UnlockPrice (not used), DefaultUnlockedItem.
// Operations: CheckUnlockStatus, UnlockItem.
// Hooks: onCreate.
#include <string>

#include "base/saved_keys.h"
#include "platform/core/component.h"

class RobotStats : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  int Index = 0;
  std::string Name;
  float Power = 0, Damage = 0, Range = 0, Reload = 0;
  std::string Key;
  bool OverRideKeyIndexing = false;
  bool IsUnlocked = false;
  int UnlockPrice = 0;
  bool DefaultUnlockedItem = false;

  void CheckUnlockStatus();
  void UnlockItem();
  // The saved key that says whether this character is unlocked.
  BuiltIntKey unlockKey() const;

 protected:
  void onCreate() override;
};
