// QuestDestinationPoint: the player's vehicle completes a point that needs one after braking and
// hides any point; on foot at such a point the hint shows once, with one handler; other bodies
// do nothing.
#include "quests/quest_destination_point.h"

#include <gtest/gtest.h>

#include "quest_fixture.h"

namespace {

using eng::Vec3;
using quest_testing::DeliveryTest;

class DestinationPointTest : public DeliveryTest {
 protected:
  QuestDestinationPoint* point(bool requiresVehicle) {
    eng::SceneObject* o = triggerZone("Point", Vec3(8, 4, 8));
    auto* p = o->addComponent<QuestDestinationPoint>();
    p->requiresVehicle = requiresVehicle;
    o->setActive(true);
    return p;
  }
};

TEST_F(DestinationPointTest, ThePlayersVehicleCompletesAVehiclePointAndHidesIt) {
  QuestDestinationPoint* p = point(true);
  drive(van);
  bringIn(van);
  EXPECT_FALSE(shown(&p->object()));
  frames(3);  // the brake sequence sees the van standing
  EXPECT_EQ(quest->currentQuestPartIndex, 1);
}

TEST_F(DestinationPointTest, AWalkingPointIsHiddenByTheVehicleWithoutCompletingAnything) {
  QuestDestinationPoint* p = point(false);
  drive(van);
  bringIn(van);
  frames(5);
  EXPECT_FALSE(shown(&p->object()));
  EXPECT_EQ(quest->currentQuestPartIndex, 0);
}

TEST_F(DestinationPointTest, AnEmptyVehicleDoesNothing) {
  QuestDestinationPoint* p = point(true);
  bringIn(van);  // status EmptyOff: nobody drives it
  frames(5);
  EXPECT_TRUE(shown(&p->object()));
  EXPECT_EQ(quest->currentQuestPartIndex, 0);
}

TEST_F(DestinationPointTest, OnFootAtAVehiclePointTheHintShowsWithOneHandlerThatHidesIt) {
  QuestDestinationPoint* p = point(true);
  bringIn(character());
  frames(20);  // a stay each step
  EXPECT_TRUE(shown(ui->panels.destinationCompletionHint));
  EXPECT_EQ(ui->panels.destinationCompletionHintText->text,
            "You need to park pointed vehicle here!");
  EXPECT_EQ(ui->vehicleGetInBtn->listenerCount(), 1u);
  EXPECT_TRUE(shown(&p->object()));
  EXPECT_EQ(quest->currentQuestPartIndex, 0);
  ui->vehicleGetInBtn->click();
  EXPECT_FALSE(shown(ui->panels.destinationCompletionHint));
  // Hidden, the point lets go of its handler.
  p->object().setActive(false);
  EXPECT_EQ(ui->vehicleGetInBtn->listenerCount(), 0u);
}

TEST_F(DestinationPointTest, OnFootAtAWalkingPointNothingShows) {
  QuestDestinationPoint* p = point(false);
  bringIn(character());
  frames(5);
  EXPECT_FALSE(shown(ui->panels.destinationCompletionHint));
  EXPECT_TRUE(shown(&p->object()));
}

}  // namespace
