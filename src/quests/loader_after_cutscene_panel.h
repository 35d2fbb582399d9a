#pragma once
// The three-step loading panel a LoaderCutscene part shows. Each time it is shown it pauses the
// game (time scale 0) and runs its steps in real time, so the pause does not hold it: line 1 with
// its spinner, 2 s; spinner 1 becomes check 1 and line 2 shows with its spinner, 2 s; the same
// for line 3, 2 s; then check 3, the game runs again (time scale 1), the current quest (if any)
// advances once, the checks hide and the panel hides itself.
//
// Hooks: onEnable. Scene fields: TL1..TL3 (lines), LI1..LI3 (spinners), Check1..Check3.
// State: step (0 idle, 1 to 3 the line under way).
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"

class LoaderAfterCutscenePanel : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static constexpr float kStepSeconds = 2;

  eng::ObjectRef TL1, TL2, TL3;
  eng::ObjectRef LI1, LI2, LI3;
  eng::ObjectRef Check1, Check2, Check3;
  int step = 0;

 protected:
  void onEnable() override;

 private:
  eng::Sequence<> run();
};
