// LoaderAfterCutscenePanel: three steps of 2 s in real time while the game is paused, the quest
// advancing exactly once at the end, and the panel hiding itself.
#include "quests/loader_after_cutscene_panel.h"

#include <gtest/gtest.h>

#include "quest_fixture.h"

namespace {

using quest_testing::QuestTest;

// The loader panel with its nine child objects, all hidden at first, and a quest whose first part
// is the loader step. Two more parts follow it so that advancing twice would show as index 2
// instead of stopping at 1.
class LoaderPanelTest : public QuestTest {
 protected:
  void SetUp() override {
    eng::SceneObject* o = inactive("Loader");
    loader = o->addComponent<LoaderAfterCutscenePanel>();
    // The slots and the names below run in the same order, since one index pairs them in the loop.
    eng::ObjectRef* slots[] = {&loader->TL1,    &loader->TL2,    &loader->TL3,
                               &loader->LI1,    &loader->LI2,    &loader->LI3,
                               &loader->Check1, &loader->Check2, &loader->Check3};
    const char* names[] = {"TL1", "TL2", "TL3", "LI1", "LI2", "LI3", "Check1", "Check2", "Check3"};
    for (int i = 0; i < 9; ++i) *slots[i] = inactive(names[i], o);
    quest = makeQuest("Q", {ofType(QuestTypes::LoaderCutscene), ofType(QuestTypes::Kill),
                            ofType(QuestTypes::Kill)});
    makeScene({quest});
    // Set after makeScene, which creates the quest manager, and before the quest is started, which
    // is what shows the panel.
    qm->LoaderAfterCutscene = o;
  }
  LoaderAfterCutscenePanel* loader = nullptr;
  Quest* quest = nullptr;
};

TEST_F(LoaderPanelTest, ThreeStepsRunInRealTimeWhilePausedAndTheQuestAdvancesOnce) {
  startFirstQuest();
  ASSERT_TRUE(shown(&loader->object()));
  EXPECT_FLOAT_EQ(e.time().timeScale(), 0);
  EXPECT_TRUE(shown(loader->TL1));
  EXPECT_TRUE(shown(loader->LI1));
  EXPECT_FALSE(shown(loader->TL2));
  // One 0.02 s frame beyond the step's 2 s, so the checks fall just after each change: at 2.02,
  // 4.02 and 6.02 s. The time scale is 0 until the last of them, so a panel counting game time
  // would never leave its first step.
  seconds(2.02);
  EXPECT_FALSE(shown(loader->LI1));
  EXPECT_TRUE(shown(loader->Check1));
  EXPECT_TRUE(shown(loader->TL2));
  EXPECT_TRUE(shown(loader->LI2));
  EXPECT_FLOAT_EQ(e.time().timeScale(), 0);
  seconds(2);
  EXPECT_FALSE(shown(loader->LI2));
  EXPECT_TRUE(shown(loader->Check2));
  EXPECT_TRUE(shown(loader->LI3));
  EXPECT_EQ(quest->currentQuestPartIndex, 0);
  seconds(2);
  EXPECT_FLOAT_EQ(e.time().timeScale(), 1);
  EXPECT_EQ(quest->currentQuestPartIndex, 1);
  EXPECT_FALSE(shown(loader->Check1));
  EXPECT_FALSE(shown(loader->Check3));
  EXPECT_FALSE(shown(loader->LI3));
  EXPECT_FALSE(shown(&loader->object()));
  // Longer than a whole step, which gives a repeated ending time to show itself in the index or in
  // the log count.
  seconds(3);
  EXPECT_EQ(quest->currentQuestPartIndex, 1);
  EXPECT_EQ(loggedTimes("M_CAMPR_L_1_P_0_C"), 1u);
}

// The panel is shown directly and no quest is started, so it has nothing to advance. 6.1 s covers
// the three 2 s steps, after which it must still restore the time scale and hide.
TEST_F(LoaderPanelTest, WithoutAQuestThePanelStillRunsAndUnpauses) {
  loader->object().setActive(true);
  seconds(6.1);
  EXPECT_FLOAT_EQ(e.time().timeScale(), 1);
  EXPECT_FALSE(shown(&loader->object()));
}

}  // namespace
