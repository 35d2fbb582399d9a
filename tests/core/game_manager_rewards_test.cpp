// GameManager's rewards: the quest-complete toast, the reward prompt's dismissal, the chest and
// its ad-gated buttons, the rate prompt.
#include <gtest/gtest.h>

#include <functional>

#include "game_manager_fixture.h"

namespace {

using core_testing::FakeLevels;
using core_testing::FakeQuests;
using core_testing::GameManagerTest;

// Fixture for the chest and the rate prompt. managerWithChest builds the parts in their closed
// state and hands them to the manager. Tests that use the parts or revealed() need that call
// first, since the pointers are null until then.
class RewardsTest : public GameManagerTest {
 protected:
  GameManager* managerWithChest(const std::vector<std::string>& pictures = {"Chest/Gold"}) {
    // The loop goes over the addresses of the members, so the new objects land in the members
    // themselves. They start active, which is why effects, camera and unlocked chest are hidden
    // next.
    for (eng::SceneObject** o : {&button1, &button2, &button3, &effects, &effectsCam, &unlocked})
      *o = e.createObject("Chest Part");
    effects->setActive(false);
    effectsCam->setActive(false);
    unlocked->setActive(false);
    locked = e.createObject("Locked");
    picture = panel("Picture")->addComponent<eng::Image>();
    rate = panel("Rate Us");
    return makeManager([&](GameManager& g) {
      g.chest.RewardButton1 = button1;
      g.chest.RewardButton2 = button2;
      g.chest.RewardButton3 = button3;
      g.chest.RewardEffects = effects;
      g.chest.RewardEffectsCam = effectsCam;
      g.chest.ChestLocked = locked;
      g.chest.ChestUnlocked = unlocked;
      g.chest.RewardImage = picture;
      g.chest.sprites = pictures;
      g.rating.rateUsPanel = rate;
    });
  }
  // The picture's object starts hidden, so its being active is the sign that the chest has shown
  // its reward.
  bool revealed() const { return picture->object().activeSelf(); }

  eng::SceneObject *button1 = nullptr, *button2 = nullptr, *button3 = nullptr;
  eng::SceneObject *effects = nullptr, *effectsCam = nullptr, *locked = nullptr;
  eng::SceneObject *unlocked = nullptr, *rate = nullptr;
  eng::Image* picture = nullptr;
};

// Chest 0 needs no video. The parts switch in the call itself, but the picture follows a second
// later: hidden at 0.9, shown at 1.1.
TEST_F(RewardsTest, TheFirstChestOpensAtOnceAndRevealsAPictureAfterASecondEvenPaused) {
  GameManager* m = managerWithChest({"Chest/Gold", "Chest/Car"});
  // With the game's clock stopped, the delay can only pass if it is counted in real time.
  e.time().setTimeScale(0);
  m->GetRandomRewardFromChest(0);
  EXPECT_TRUE(m->chest.RewardRecieved);
  EXPECT_FALSE(button1->activeSelf());
  EXPECT_TRUE(button2->activeSelf());
  EXPECT_TRUE(effects->activeSelf());
  EXPECT_TRUE(effectsCam->activeSelf());
  EXPECT_FALSE(locked->activeSelf());
  EXPECT_TRUE(unlocked->activeSelf());
  seconds(0.9);
  EXPECT_FALSE(revealed());
  seconds(0.2);
  ASSERT_TRUE(revealed());
  // The choice is random, so either of the two pictures is right.
  EXPECT_TRUE(picture->sprite == "Chest/Gold" || picture->sprite == "Chest/Car") << picture->sprite;
}

TEST_F(RewardsTest, WithNoPicturesTheChestShowsAnEmptyImage) {
  GameManager* m = managerWithChest({});
  // A stale name is put in first. Otherwise the final check would also pass if the chest had not
  // touched the sprite.
  picture->sprite = "left over";
  m->GetRandomRewardFromChest(0);
  seconds(1.1);
  EXPECT_TRUE(revealed());
  EXPECT_EQ(picture->sprite, "");
}

TEST_F(RewardsTest, TheOtherChestsOpenOnlyAfterAVideoPays) {
  GameManager* m = managerWithChest();
  m->GetRandomRewardFromChest(1);  // no ad manager: no video, no chest
  seconds(2);
  EXPECT_FALSE(m->chest.RewardRecieved);
  EXPECT_TRUE(button2->activeSelf());

  startAds();
  // Chest numbers count from 0 and buttons from 1, so chest 2 hides button3 and leaves button2
  // alone.
  m->GetRandomRewardFromChest(2);
  EXPECT_FALSE(m->chest.RewardRecieved) << "not before the video has paid";
  watchAd();
  EXPECT_TRUE(m->chest.RewardRecieved);
  EXPECT_FALSE(button3->activeSelf());
  EXPECT_TRUE(button2->activeSelf());
  seconds(1.1);
  EXPECT_TRUE(revealed());
}

TEST_F(RewardsTest, AVideoClosedEarlyOpensNoChest) {
  startAds("leave=1");
  GameManager* m = managerWithChest();
  m->GetRandomRewardFromChest(1);
  watchAd();
  // Longer than the one-second reveal, so a chest opened by mistake would have shown its picture
  // by now.
  seconds(1.5);
  EXPECT_FALSE(m->chest.RewardRecieved);
  EXPECT_FALSE(revealed());
}

// The fuel watch and the chest are parts of the manager: a video that pays after the manager is
// gone must reach neither (their callbacks hold the manager, not the part).
TEST_F(RewardsTest, AVideoThatPaysAfterTheManagerIsGoneReachesNoPartOfIt) {
  // The offer is a std::function so that a call without an argument and one with a chest number
  // fit the same table.
  struct Case {
    const char* name;
    std::function<void(GameManager&)> offer;
  } cases[] = {
      {"ad refill", [](GameManager& m) { m.RefillByShowingAd(); }},
      {"chest", [](GameManager& m) { m.GetRandomRewardFromChest(1); }},
  };
  startAds();
  for (const Case& c : cases) {
    GameManager* m = managerWithChest();
    // The van belongs to the test and outlives the manager, so a refill that still ran after the
    // manager was destroyed would show in its tank.
    eng::SceneObject* van = vehicle("Van", 0.2f, 10);
    m->SetActiveVehicle(van);
    c.offer(*m);
    ASSERT_TRUE(adOnScreen()) << c.name;
    // The order matters: the video is already on screen when the manager goes, and it pays only
    // afterwards.
    e.destroy(&m->object());
    watchAd();
    // Two seconds would let a stray refill add about two units, or a stray chest reveal its
    // picture.
    seconds(2);
    EXPECT_FLOAT_EQ(tankOf(van).fuelTank, 0.2f) << c.name;
    EXPECT_FALSE(revealed()) << c.name;
    // The van and picture are removed so that the next round works on new ones and cannot read
    // what this one left.
    e.destroy(van);
    e.destroy(&picture->object());
    frames(1);
  }
}

TEST_F(RewardsTest, DismissingThePromptResetsTheChestAndOffersTheRatingOnce) {
  auto* quests = e.createObject("Quests")->addComponent<FakeQuests>();
  // One panel starts shown and the other hidden, so that both changes made by the dismissal can be
  // seen.
  quests->rewarded = e.createObject("Quest Rewarded");
  quests->complete = panel("Quest Complete");
  GameManager* m = managerWithChest();
  m->GetRandomRewardFromChest(0);
  seconds(1.1);
  // Set by hand, because the dismissal clears the refuel flag as well as the chest.
  m->fuel.isGoingToRefuel = true;
  m->DisableRewardPromp();
  EXPECT_FALSE(quests->rewarded->activeSelf());
  EXPECT_TRUE(quests->complete->activeSelf());
  EXPECT_TRUE(rate->activeSelf()) << "\"RateUs\" is 0: the rate prompt is offered";
  EXPECT_FALSE(m->isGoingToRefuel());
  EXPECT_FALSE(m->chest.RewardRecieved);
  EXPECT_FALSE(effects->activeSelf());
  EXPECT_FALSE(effectsCam->activeSelf());
  EXPECT_TRUE(locked->activeSelf());
  EXPECT_FALSE(unlocked->activeSelf());
  EXPECT_FALSE(revealed());

  rate->setActive(false);
  // A stored 1 means the prompt has been answered, so the second dismissal must leave it down.
  store.setInt("RateUs", 1);
  m->DisableRewardPromp();
  EXPECT_FALSE(rate->activeSelf());
}

TEST_F(RewardsTest, InParkingModeThePromptGoesToTheLevelManagersPanels) {
  auto* levels = e.createObject("Levels")->addComponent<FakeLevels>();
  levels->rewarded = e.createObject("Level Rewarded");
  levels->completeRewarded = panel("Level Complete Rewarded");
  auto* quests = e.createObject("Quests")->addComponent<FakeQuests>();
  quests->complete = panel("Quest Complete");
  // The manager is made without the chest parts, so the dismissal must get through to the level
  // panels with those fields unset.
  GameManager* m = makeManager([](GameManager& g) { g.isParkingMode = true; });
  m->DisableRewardPromp();
  EXPECT_FALSE(levels->rewarded->activeSelf());
  EXPECT_TRUE(levels->completeRewarded->activeSelf());
  EXPECT_FALSE(quests->complete->activeSelf());
}

// With the time scale at 0 the two seconds must be real ones: up at 1.9, gone at 2.1. The cleared
// refuel flag is the sign that the toast's end also dismissed the prompt.
TEST_F(RewardsTest, TheQuestToastStaysTwoRealSecondsThenDismissesThePrompt) {
  eng::SceneObject* toast = panel("Toast");
  GameManager* m = makeManager([&](GameManager& g) { g.QuestCompleteToast = toast; });
  m->fuel.isGoingToRefuel = true;
  e.time().setTimeScale(0);
  m->QuestCompleteToastRoutine();
  EXPECT_TRUE(toast->activeSelf());
  seconds(1.9);
  EXPECT_TRUE(toast->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(toast->activeSelf());
  EXPECT_FALSE(m->isGoingToRefuel());
}

// The number of stars picked, how many must turn green, and whether the answer is logged as an
// event.
struct RateCase {
  const char* name;
  int stars;
  int green;
  bool event;
};

class RateUsTest : public RewardsTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateUsTest, ColoursTheStarsSavesTheAnswerAndClosesAfterHalfASecond) {
  const RateCase& c = GetParam();
  GameManager* m = managerWithChest();
  std::vector<eng::Image*> stars;
  for (int i = 0; i < 5; ++i) {
    // The stars are children of the rate panel and are kept in the test's own list too, so that
    // their colours can be read by position.
    stars.push_back(e.createObject("Star", rate)->addComponent<eng::Image>());
    m->rating.rateUsStars.push_back(stars.back());
  }
  rate->setActive(true);
  m->SetRateUsValue(c.stars);
  // Star i is green when i is below the count. For an answer of 2, stars 0 and 1 are green and 2
  // to 4 are not.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(stars[size_t(i)]->color == (eng::Color{0, 1, 0, 1}), i < c.green) << i;
  EXPECT_EQ(onDisk("RateUs"), 1);
  // The event carries the number passed in, so the case of 9 logs 9 though there are five stars to
  // colour.
  EXPECT_EQ(logged("RateUsLevel " + std::to_string(c.stars)), c.event);
  // The panel stays about half a second after the answer, so the colours can be seen: up at 0.4,
  // closed at 0.6.
  seconds(0.4);
  EXPECT_TRUE(rate->activeSelf());
  seconds(0.2);
  EXPECT_FALSE(rate->activeSelf());
}

// Two and three sit on both sides of the limit from which the answer is logged. Nine must not run
// past the end of the star list, and zero is still saved as an answer.
INSTANTIATE_TEST_SUITE_P(Stars, RateUsTest,
                         ::testing::Values(RateCase{"two", 2, 2, false},
                                           RateCase{"three", 3, 3, true},
                                           RateCase{"five", 5, 5, true},
                                           RateCase{"moreThanTheStars", 9, 5, true},
                                           RateCase{"none", 0, 0, false}),
                         core_testing::CaseName());

}  // namespace
