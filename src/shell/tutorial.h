#pragma once
// One part of the tutorial, as scene data gives it (TutorialManager.tutorials): what it shows and
// hides, how long it waits, whether it fades the screen in, its text, the button that moves it
// on and the place the route line leads to meanwhile.
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

struct Tutorial {
  bool canFadeScreen = false;
  bool isObjectiveScreenPart = false;
  bool resetVehicleControls = false;
  // Shown with their own look (an animator plays when its object comes on) in an objective part.
  std::vector<eng::ObjectRef> fadingUi;
  eng::Ref<eng::Text> tutorialText;
  std::string tutorialPartText;
  std::vector<eng::ObjectRef> objectsToEnableDisable;
  std::vector<eng::ObjectRef> disableObjsAtStart;
  float disableDelay = 0;
  eng::ObjectRef objectiveObject;
  eng::Ref<eng::Button> interactiveButton;
  float stepDelay = 0.5f;

  static void describe(eng::RecordBuilder<Tutorial>& r) {
    r.field("canFadeScreen", &Tutorial::canFadeScreen)
        .field("isObjectiveScreenPart", &Tutorial::isObjectiveScreenPart)
        .field("resetVehicleControls", &Tutorial::resetVehicleControls)
        .field("fadingUi", &Tutorial::fadingUi)
        .field("tutorialText", &Tutorial::tutorialText)
        .field("tutorialPartText", &Tutorial::tutorialPartText)
        .field("objectsToEnableDisable", &Tutorial::objectsToEnableDisable)
        .field("disableObjsAtStart", &Tutorial::disableObjsAtStart)
        .field("disableDelay", &Tutorial::disableDelay)
        .field("objectiveObject", &Tutorial::objectiveObject)
        .field("interactiveButton", &Tutorial::interactiveButton)
        .field("stepDelay", &Tutorial::stepDelay);
  }
};
