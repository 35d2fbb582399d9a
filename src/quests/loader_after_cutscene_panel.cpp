/*
 * Plays a fixed 6 s checklist over a paused game, then resumes the game and advances the quest.
 * Showing the object starts the one sequence that does everything, and hiding it at the end
 * readies it for the next showing.
 */
#include "quests/loader_after_cutscene_panel.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "quests/quest_links.h"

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

namespace {
// An empty reference is skipped, so a panel with a line unset keeps the same timing.
void show(const eng::ObjectRef& o, bool on) {
  if (eng::SceneObject* s = o.get()) s->setActive(on);
}
}  // namespace

void LoaderAfterCutscenePanel::onEnable() {
  startSequence(run());
}

// Real-time waits: the panel pauses the game itself and must still move on.
eng::Sequence<> LoaderAfterCutscenePanel::run() {
  engine().time().setTimeScale(0);
  step = 1;
  show(TL1, true);
  show(LI1, true);
  co_await eng::wait::realSeconds(kStepSeconds);
  step = 2;
  show(LI1, false);
  show(Check1, true);
  show(TL2, true);
  show(LI2, true);
  co_await eng::wait::realSeconds(kStepSeconds);
  step = 3;
  show(LI2, false);
  show(Check2, true);
  show(TL3, true);
  show(LI3, true);
  co_await eng::wait::realSeconds(kStepSeconds);
  show(Check3, true);
  show(LI3, false);
  // Time runs again before the quest advances, so what the quest starts does not begin in a paused
  // game.
  engine().time().setTimeScale(1);
  step = 0;
  quest_links::advanceCurrentQuest();
  show(Check1, false);
  show(Check2, false);
  show(Check3, false);
  // Comes last, when the sequence has no work left that needs an active object.
  object().setActive(false);
}
