/*
 * Registers the script's fields and its two operations, whose bodies are empty, so scene data can
 * refer to them.
 */
#include "shell/tutorial_script.h"

void TutorialScript::describe(eng::TypeBuilder& t) {
  using S = TutorialScript;
  t.field("tutorialArray", &S::tutorialArray)
      .field("tempEventNo", &S::tempEventNo)
      .field("currentListNo", &S::currentListNo)
      .op("CheckTutorialStatus", &S::CheckTutorialStatus)
      .op("TriggerEvent", &S::TriggerEvent);
}
