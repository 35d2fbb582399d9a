/*
 * Plays a fixed sequence of three lines, each with a spinner that gives way to a check, while game
 * time stands still, then reports the goal and closes itself. The whole run takes 3 x 2 = 6 s of
 * real time and starts from the first line whenever the component is enabled.
 */
#include "quests/loader_after_cutscene_panel.h"

#include "base/game_events.h"
#include "base/show_object.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

void LoaderAfterCutscenePanel::describe(eng::TypeBuilder& t) {
  using L = LoaderAfterCutscenePanel;
  t.field("TL1", &L::TL1)
      .field("TL2", &L::TL2)
      .field("TL3", &L::TL3)
      .field("LI1", &L::LI1)
      .field("LI2", &L::LI2)
      .field("LI3", &L::LI3)
      .field("Check1", &L::Check1)
      .field("Check2", &L::Check2)
      .field("Check3", &L::Check3)
      .state("step", &L::step);
}

void LoaderAfterCutscenePanel::onEnable() {
  startSequence(run());
}

// Real-time waits: the panel pauses the game itself and must still move on.
eng::Sequence<> LoaderAfterCutscenePanel::run() {
  engine().time().setTimeScale(0);
  step = 1;
  showObject(TL1, true);
  showObject(LI1, true);
  co_await eng::wait::realSeconds(kStepSeconds);
  step = 2;
  showObject(LI1, false);
  showObject(Check1, true);
  showObject(TL2, true);
  showObject(LI2, true);
  co_await eng::wait::realSeconds(kStepSeconds);
  step = 3;
  showObject(LI2, false);
  showObject(Check2, true);
  showObject(TL3, true);
  showObject(LI3, true);
  co_await eng::wait::realSeconds(kStepSeconds);
  showObject(Check3, true);
  showObject(LI3, false);
  // Time runs again and step is 0 before the goal is raised, so whatever answers PartGoalMet does
  // not find the game still paused by this panel. The scale becomes 1 whatever it was before.
  engine().time().setTimeScale(1);
  step = 0;
  engine().events().raise(PartGoalMet{});
  showObject(Check1, false);
  showObject(Check2, false);
  showObject(Check3, false);
  // Comes last, with the checks already hidden, so the next showing starts without them.
  object().setActive(false);
}
