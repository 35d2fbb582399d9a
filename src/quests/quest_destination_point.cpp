/*
 * Sorts the bodies standing in the trigger into the player's vehicle, which uses the point up, and
 * the character on foot, who may get a hint. The vehicle case hides the point, and onDisable then
 * takes back the handler that showOnFootHint put on the get-in button. The button and the listener
 * id are kept together for that.
 */
#include "quests/quest_destination_point.h"

#include "base/show_object.h"
#include "core/game_ui.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/vehicles/vehicle_drive_status.h"
#include "quests/quest.h"
#include "quests/quest_manager.h"

void QuestDestinationPoint::describe(eng::TypeBuilder& t) {
  t.field("requiresVehicle", &QuestDestinationPoint::requiresVehicle);
}

void QuestDestinationPoint::onTriggerStay(eng::Collider& other) {
  if (!object().activeInHierarchy()) return;  // hidden earlier in this step
  eng::SceneObject& body = other.bodyObject();
  const eng::VehicleDriveStatus* status =
      body.compareTag("Vehicle") ? body.getComponentInParent<eng::VehicleDriveStatus>() : nullptr;
  if (status && status->vehicleStatus == eng::VehicleStatus::Player) {
    // The sequence is started on the quest, not on this point, so it does not depend on the object
    // hidden next.
    if (requiresVehicle)
      if (Quest* quest = QuestManager::current()) quest->StopThenAdvance();
    object().setActive(false);
    return;
  }
  if (body.compareTag("Player") && requiresVehicle) showOnFootHint();
}

void QuestDestinationPoint::showOnFootHint() {
  GameUI* ui = GameUI::instance.get();
  if (!ui) return;
  showObject(ui->panels.destinationCompletionHint, true);
  if (eng::Text* text = ui->panels.destinationCompletionHintText.get())
    text->setText(kNeedVehicleHint);
  // Every physics step the character stands here asks again: one handler is enough.
  if (hintListener_ && hintButton_.get()) return;
  hintButton_ = ui->vehicleGetInBtn;
  if (eng::Button* in = hintButton_.get())
    hintListener_ = in->addListener([hud = eng::Ref<GameUI>(ui)] {
      if (GameUI* u = hud.get()) u->DisableDestinationHintPanel();
    });
}

void QuestDestinationPoint::onDisable() {
  // Removed from the button it was added to, not from whichever one the HUD names now. Clearing
  // both fields lets a later showing add a handler again.
  if (eng::Button* in = hintButton_.get(); in && hintListener_) in->removeListener(hintListener_);
  hintListener_ = 0;
  hintButton_ = nullptr;
}
