#pragma once
// The objective panel of the gameplay HUD, and the panels of the older levels' result flow.
// `instance` is the one created last.
//
// Scene fields: objectivePanel, objectiveText, unlockPanel (shown by Success), collisionPointImages
// (the obstacle-hit marks), rewardPanel, modePanel.
// Operations: ShowObjective(string) (the panel with this text), HideObjective (the panel hidden,
// when what it told of is over), normalTimeSpeed (time scale 1).
// Hooks: onCreate.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class GamePlayUI : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<GamePlayUI> instance;

  eng::ObjectRef objectivePanel;
  eng::Ref<eng::Text> objectiveText;
  eng::ObjectRef unlockPanel;
  std::vector<eng::Ref<eng::Image>> collisionPointImages;
  eng::ObjectRef rewardPanel;
  eng::ObjectRef modePanel;

  void ShowObjective(const std::string& text);
  void HideObjective();
  void normalTimeSpeed();

 protected:
  void onCreate() override;
};
