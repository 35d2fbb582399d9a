// MinimapIcon: a copy of the icon at the player's map icon raised by 4; nothing without one.
#include "quests/minimap_icon.h"

#include <gtest/gtest.h>

#include "quest_fixture.h"

namespace {

using eng::Vec3;
using quest_testing::QuestTest;

TEST_F(QuestTest, TheIconIsCopiedToThePlayersMapIconRaisedByFour) {
  eng::SceneObject* playerIcon = at("Player icon", Vec3(3, 10, 7));
  GameUI::instPlayerIcon = playerIcon;
  eng::SceneObject* original = e.createTemplate("Flag icon");
  eng::SceneObject* o = inactive("Place");
  auto* marker = o->addComponent<MinimapIcon>();
  // Set while the object is inactive, so the marker has its icon before it first runs.
  marker->miniMapIcon = original;
  o->setActive(true);
  frames(1);
  ASSERT_NE(marker->icon.get(), nullptr);
  EXPECT_FALSE(marker->icon->isTemplate());
  // The player's icon is at (3, 10, 7): x and z are kept and y becomes 10 + 4 = 14.
  EXPECT_EQ(marker->icon->transform().position(), Vec3(3, 14, 7));
  // The pointer is static, so it is cleared for the second marker, which has no icon of its own to
  // copy either; one frame must pass without a copy being made.
  GameUI::instPlayerIcon = nullptr;
  auto* bare = e.createObject("Bare")->addComponent<MinimapIcon>();
  frames(1);
  EXPECT_EQ(bare->icon.get(), nullptr);
}

}  // namespace
