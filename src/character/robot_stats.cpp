#include "character/robot_stats.h"

void RobotStats::describe(eng::TypeBuilder& t) {
  t.field("Index", &RobotStats::Index)
      .field("Name", &RobotStats::Name)
      .field("Power", &RobotStats::Power)
      .field("Damage", &RobotStats::Damage)
      .field("Range", &RobotStats::Range)
      .field("Reload", &RobotStats::Reload)
      .field("Key", &RobotStats::Key)
      .field("OverRideKeyIndexing", &RobotStats::OverRideKeyIndexing)
      .field("IsUnlocked", &RobotStats::IsUnlocked)
      .field("UnlockPrice", &RobotStats::UnlockPrice)
      .field("DefaultUnlockedItem", &RobotStats::DefaultUnlockedItem)
      .op("CheckUnlockStatus", &RobotStats::CheckUnlockStatus)
      .op("UnlockItem", &RobotStats::UnlockItem);
}

void RobotStats::onCreate() {
  if (DefaultUnlockedItem)
    IsUnlocked = true;
  else
    CheckUnlockStatus();
}

BuiltIntKey RobotStats::unlockKey() const {
  return OverRideKeyIndexing ? SavedKeys::CharacterUnlocked(Key)
                             : SavedKeys::CharacterUnlocked(Key, Index);
}

// A character the scene marks unlocked stays so whatever its key says.
void RobotStats::CheckUnlockStatus() {
  if (unlockKey().get() == 1) IsUnlocked = true;
}

// The design wrote Key + Index here whatever the indexing; a character whose key leaves the index
// out was then read back locked at the next launch. The key written is the key read.
void RobotStats::UnlockItem() {
  IsUnlocked = true;
  unlockKey().set(1);
}
