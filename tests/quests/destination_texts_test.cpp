// DestinationTexts: the notices of the two named triggers, the coin checkpoint, a remark on
// bumping into a building or a traffic car, and the box going after 3 s.
#include "quests/destination_texts.h"

#include <gtest/gtest.h>

#include "quest_fixture.h"

namespace {

using eng::Vec3;
using quest_testing::QuestTest;

// Sends a bus carrying DestinationTexts into triggers and walls and checks what its text box,
// smiley and coin sound do. SetUp builds the bus inactive and activates it only once the
// component's references are filled in. Trigger tests place it with busTo, which makes the body
// kinematic, while the collision test leaves it dynamic and gives it a velocity, so that it really
// hits the wall.
class BusTextsTest : public QuestTest {
 protected:
  void SetUp() override {
    bus = inactive("Bus");
    bus->transform().setPosition(Vec3(0, 1.5f, -40));
    body = bus->addComponent<eng::Rigidbody>();
    // These tests lay no ground, so with gravity on the bus would fall away from the triggers and
    // the wall.
    body->setUseGravity(false);
    bus->addComponent<eng::BoxCollider>()->setSize(Vec3(2, 3, 10));
    texts = bus->addComponent<DestinationTexts>();
    texts->parentText = inactive("Box");
    texts->passangerText = texts->parentText->addComponent<eng::Text>();
    texts->Smily = e.createObject("Smily");
    texts->SmilyBG = e.createObject("SmilyBG");
    texts->textsField = {"Careful!", "Ouch!"};
    bus->setActive(true);
  }
  eng::SceneObject* trigger(const std::string& name, const Vec3& p, const std::string& tag = "") {
    // The trigger gets a parent of its own because a checkpoint hides its parent, which the coin
    // test looks at.
    eng::SceneObject* parent = at(name + " holder", p);
    eng::SceneObject* t = e.createObject(name, parent);
    if (!tag.empty()) t->setTag(tag);
    auto* box = t->addComponent<eng::BoxCollider>();
    box->setIsTrigger(true);
    box->setSize(Vec3(8, 4, 2));
    return t;
  }
  void busTo(const Vec3& p) {
    body->setIsKinematic(true);
    bus->transform().setPosition(p);
    frames(2);
  }
  eng::SceneObject* bus = nullptr;
  eng::Rigidbody* body = nullptr;
  DestinationTexts* texts = nullptr;
};

struct NoticeCase {
  const char* trigger;
  const char* text;
};

class NoticeTest : public BusTextsTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticeTest, ANamedTriggerShowsItsNoticeWithoutTheSmileyForThreeSeconds) {
  trigger(GetParam().trigger, Vec3(0, 1.5f, 0));
  busTo(Vec3(0, 1.5f, 0));
  EXPECT_TRUE(shown(texts->parentText));
  EXPECT_EQ(texts->passangerText->text, GetParam().text);
  EXPECT_FALSE(shown(texts->Smily));
  EXPECT_FALSE(shown(texts->SmilyBG));
  // Just over the 3 s the box stays, so the check does not hang on the exact frame in which it
  // closes.
  seconds(3.05);
  EXPECT_FALSE(shown(texts->parentText));
  EXPECT_TRUE(shown(texts->Smily));
  EXPECT_TRUE(shown(texts->SmilyBG));
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, NoticeTest,
    ::testing::Values(
        NoticeCase{"100Meter", "Pick up location is <color=yellow>200m</color> ahead"},
        NoticeCase{"DestinationText",
                   "Drop passengers to their location after <color=yellow>100m</color> "}),
    [](const auto& i) { return std::string(i.param.trigger); });

TEST_F(BusTextsTest, ACheckPointPlaysTheCoinAndHidesItsParent) {
  texts->COIN_COLLECTION = e.createObject("Coin")->addComponent<eng::AudioSource>();
  eng::AudioClips::add("Coin", 1);
  texts->COIN_COLLECTION->clip = eng::AudioClips::find("Coin");
  eng::SceneObject* t = trigger("Coin gate", Vec3(0, 1.5f, 0), "CheckPoint");
  busTo(Vec3(0, 1.5f, 0));
  EXPECT_TRUE(texts->COIN_COLLECTION->isPlaying());
  EXPECT_FALSE(shown(t->parent()));
  EXPECT_FALSE(shown(texts->parentText));
}

TEST_F(BusTextsTest, BumpingIntoABuildingShowsARemarkAndAnythingElseDoesNot) {
  eng::SceneObject* wall = at("Wall", Vec3(0, 1.5f, 0));
  wall->addComponent<eng::BoxCollider>()->setSize(Vec3(10, 3, 1));
  // The bus's front starts at z = -35 and the wall's near face is at -0.5, so at 20 a second it
  // arrives after about 1.7 s, within the 2.5 s.
  body->setVelocity(Vec3(0, 0, 20));
  seconds(2.5);
  EXPECT_FALSE(shown(texts->parentText));  // untagged
  wall->setTag("Building");
  // Moved back for a fresh collision: the front now has 14.5 to go, about 0.7 s, so the check at
  // 1.5 s comes well before the box closes again.
  bus->transform().setPosition(Vec3(0, 1.5f, -20));
  body->setVelocity(Vec3(0, 0, 20));
  seconds(1.5);
  EXPECT_TRUE(shown(texts->parentText));
  const std::string& said = texts->passangerText->text;
  EXPECT_TRUE(said == "Careful!" || said == "Ouch!") << said;
}

}  // namespace
