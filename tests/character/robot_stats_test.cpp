// A character's unlock: read from its configured key, written under the same key, so an
// unlocked character is still unlocked at the next launch.
#include "character/robot_stats.h"

#include <gtest/gtest.h>

#include "character_fixture.h"

namespace {

using character_testing::CharacterTest;

class RobotStatsTest : public CharacterTest {
 protected:
  RobotStats* character(const std::string& key, int index, bool overrideIndexing,
                        bool byDefault = false) {
    eng::SceneObject* o = inactive("Character");
    auto* s = o->addComponent<RobotStats>();
    s->Key = key;
    s->Index = index;
    s->OverRideKeyIndexing = overrideIndexing;
    s->DefaultUnlockedItem = byDefault;
    o->setActive(true);
    return s;
  }
};

TEST_F(RobotStatsTest, AnUnlockedCharacterIsStillUnlockedAtTheNextLaunch) {
  const struct {
    const char* what;
    bool overrideIndexing;
    const char* savedKey;
  } cases[] = {
      {"the key followed by the index", false, "Robot2"},
      {"the key alone", true, "Robot"},
  };
  for (const auto& c : cases) {
    store.deleteAll();
    RobotStats* first = character("Robot", 2, c.overrideIndexing);
    EXPECT_FALSE(first->IsUnlocked) << c.what;
    first->UnlockItem();
    EXPECT_TRUE(first->IsUnlocked) << c.what;
    EXPECT_EQ(onDisk(c.savedKey), 1) << c.what;
    // The next launch: a new character reads its key from the disk.
    EXPECT_TRUE(character("Robot", 2, c.overrideIndexing)->IsUnlocked) << c.what;
  }
}

TEST_F(RobotStatsTest, ADefaultCharacterIsUnlockedAndOnlyAOneUnlocksTheOthers) {
  EXPECT_TRUE(character("Robot", 0, false, true)->IsUnlocked);
  EXPECT_EQ(store.size(), 0u) << "a default character writes nothing";
  store.setInt("Robot1", 3);  // another convention's flag is not this one's
  EXPECT_FALSE(character("Robot", 1, false)->IsUnlocked);
  store.setInt("Robot1", 1);
  EXPECT_TRUE(character("Robot", 1, false)->IsUnlocked);
}

}  // namespace
