/*
 * Shows and hides the objective panel with its text and lets time run at normal speed again, each
 * on request and with no state kept between calls.
 */
#include "core/game_play_ui.h"

#include "base/show_object.h"
#include "platform/core/engine.h"

void GamePlayUI::describe(eng::TypeBuilder& t) {
  t.field("objectivePanel", &GamePlayUI::objectivePanel)
      .field("objectiveText", &GamePlayUI::objectiveText)
      .field("unlockPanel", &GamePlayUI::unlockPanel)
      .field("collisionPointImages", &GamePlayUI::collisionPointImages)
      .field("rewardPanel", &GamePlayUI::rewardPanel)
      .field("modePanel", &GamePlayUI::modePanel)
      .op("ShowObjective", &GamePlayUI::ShowObjective)
      .op("HideObjective", &GamePlayUI::HideObjective)
      .op("normalTimeSpeed", &GamePlayUI::normalTimeSpeed);
}

void GamePlayUI::onCreate() {
  // A later panel replaces an earlier one here, unlike GameUI, which keeps the first.
  instance = this;
}

void GamePlayUI::ShowObjective(const std::string& text) {
  showObject(objectivePanel, true);
  // A missing label leaves the text unset, but the panel is still shown.
  if (eng::Text* label = objectiveText.get()) label->setText(text);
}

void GamePlayUI::HideObjective() {
  showObject(objectivePanel, false);
}

void GamePlayUI::normalTimeSpeed() {
  engine().time().setTimeScale(1);
}
