// LevelLoader and LevelTime: the bay level "LevelNum" names, brought into the list, and the level
// clock's time, label and single failure.
#include "levels/level_loader.h"

#include <gtest/gtest.h>

#include "levels/level_time.h"
#include "levels_fixture.h"

namespace {

using levels_testing::LevelsTest;

// The tests store "LevelNum", build the component on an inactive object, fill in its fields, then
// activate it and run one frame so that it reads both together. The loader rows check which of
// four bays is shown and the number kept for it. The clock tests follow one countdown from its
// starting time through its label to the failure it reports to the game manager.
struct LoaderCase {
  const char* name;
  int saved;  // "LevelNum"
  int shownIndex;
  int number;  // currentLevelNo
};

class Loader : public LevelsTest, public ::testing::WithParamInterface<LoaderCase> {};

TEST_P(Loader, ShowsTheSavedLevelBroughtIntoTheList) {
  SavedKeys::LevelNum.set(GetParam().saved);
  eng::SceneObject* o = inactive("Loader");
  auto* loader = o->addComponent<LevelLoader>();
  for (int i = 0; i < 4; ++i) loader->Levels.push_back(inactive("Bay " + std::to_string(i)));
  o->setActive(true);
  frames(1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(shown(loader->Levels[i]), i == GetParam().shownIndex);
  EXPECT_EQ(loader->currentLevelNo, GetParam().number);
  EXPECT_EQ(onDisk("LevelNum"), GetParam().saved);  // the saved value is left as it is
  EXPECT_EQ(LevelLoader::instance.get(), loader);
}

// With four bays a saved 5 shows index 1, which is 5 modulo 4, while -2 goes to the first bay and
// not round from the end. The number is one above the shown index in each row.
INSTANTIATE_TEST_SUITE_P(LevelLoader, Loader,
                         ::testing::Values(LoaderCase{"First", 0, 0, 1},
                                           LoaderCase{"Last", 3, 3, 4},
                                           LoaderCase{"PastTheLast", 5, 1, 2},
                                           LoaderCase{"Negative", -2, 0, 1}),
                         core_testing::CaseName());

class Clock : public LevelsTest {
 protected:
  // One frame has already run when this returns, so the clock has lost one kDt. Each call also
  // makes a game manager and points label at the new clock's text, so read label after the latest
  // call.
  LevelTime* clock(float configured) {
    makeGameManager();
    gm->LevelFailedPanal = panel("Failed");
    eng::SceneObject* o = inactive("Clock");
    label = o->addComponent<eng::Text>();
    auto* c = o->addComponent<LevelTime>();
    c->levelTime = configured;
    o->setActive(true);
    frames(1);
    return c;
  }
  eng::Text* label = nullptr;
};

// Levels 0 to 10 get 300 seconds whatever the component holds. Level 12 and the negative level
// keep their configured 95.
TEST_F(Clock, TheFirstElevenLevelsHaveFiveMinutesOthersTheirOwnTime) {
  struct Case {
    int level;
    float time;
  } cases[] = {{0, 300}, {4, 300}, {10, 300}, {12, 95}, {-1, 95}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SavedKeys::LevelNum.set(c.level);
    eng::SceneObject* o = inactive("Clock");
    o->addComponent<eng::Text>();
    auto* t = o->addComponent<LevelTime>();
    t->levelTime = 95;
    o->setActive(true);
    frames(1);
    // The running time is one frame short of the start, while the saved "Time" holds the full
    // starting seconds.
    EXPECT_NEAR(t->levelTime, c.time - kDt, 1e-3f);
    EXPECT_EQ(onDisk("Time"), static_cast<int>(c.time));
    EXPECT_EQ(t->level, c.level);
    e.destroy(o);
  }
}

// Seconds are not padded, so 125 reads "2:5". For 3725 the hour is 1 but the minutes are 3725 / 60
// = 62, still counting that hour. The fractions keep the time off a whole second, where one frame
// more or less would change the text.
TEST_F(Clock, TheLabelShowsHoursOnlyPastAnHourAndMinutesUnreduced) {
  SavedKeys::LevelNum.set(12);
  struct Case {
    float left;
    const char* text;
  } cases[] = {{125.4f + kDt, "2:5"},
               {3725.5f + kDt, "1:62:5"},
               {59.9f + kDt, "0:59"},
               {3599.5f + kDt, "59:59"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LevelTime* t = clock(c.left);
    frames(1);
    EXPECT_EQ(label->text, c.text);
    e.destroy(&t->object());
  }
}

TEST_F(Clock, RunningOutReadsZeroAndFailsTheLevelOnce) {
  SavedKeys::LevelNum.set(12);
  LevelTime* t = clock(1);
  seconds(1.1);
  EXPECT_EQ(label->text, "0 : 00");
  EXPECT_TRUE(shown(gm->LevelFailedPanal));
  EXPECT_TRUE(gm->isLevelFail);
  EXPECT_FALSE(t->once);
  // Hiding the panel by hand makes a second failure visible: if the clock failed again in the next
  // two seconds, the panel would come back.
  gm->LevelFailedPanal->setActive(false);
  seconds(2);
  EXPECT_FALSE(shown(gm->LevelFailedPanal));
  // More time starts the clock again, with a failure of its own to come.
  t->AddExtraTime();
  EXPECT_TRUE(t->once);
  EXPECT_EQ(t->levelTime, 1);
}

}  // namespace
