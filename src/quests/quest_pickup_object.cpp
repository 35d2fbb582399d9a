/*
 * Runs a one-time exchange when the player's body enters the trigger, and merely prompts when a
 * vehicle's body does. startExchange sets exchangeStarted, which blocks later entries of either
 * kind, then passes the object to the shared ObjectsHolder and schedules the hiding. The vehicle
 * path leaves that flag alone, so the player can get out and walk in afterwards.
 */
#include "quests/quest_pickup_object.h"

#include "base/show_object.h"
#include "core/game_ui.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "quests/objects_holder.h"

void QuestPickupObject::describe(eng::TypeBuilder& t) {
  using Q = QuestPickupObject;
  t.field("objToPick", &Q::objToPick)
      .field("zone", &Q::zone)
      .field("pickupPoint", &Q::pickupPoint)
      .field("animator", &Q::animator)
      .field("requiresHuman", &Q::requiresHuman)
      .field("objType", &Q::objType)
      .atLeast(0)
      .field("isPicker", &Q::isPicker)
      .state("exchangeStarted", &Q::exchangeStarted)
      .op("disableThisObject", &Q::disableThisObject);
}

void QuestPickupObject::disableThisObject() {
  object().setActive(false);
}

void QuestPickupObject::onTriggerEnter(eng::Collider& other) {
  if (exchangeStarted) return;
  if (other.bodyObject().compareTag("Player"))
    startExchange();
  else if (other.bodyObject().compareTag("Vehicle"))
    askToGetOut();
}

void QuestPickupObject::startExchange() {
  exchangeStarted = true;
  showObject(zone, false);
  for (eng::Collider* c : object().getComponents<eng::Collider>()) c->setEnabled(false);
  if (eng::Animator* figure = animator.get()) figure->setTrigger("GiveObject");
  if (ObjectsHolder* hands = ObjectsHolder::instance.get()) {
    if (isPicker)
      hands->GiveObject(objType, pickupPoint.get(), objToPick.get());
    else
      hands->PickUpObject(objType, pickupPoint.get(), objToPick.get());
  }
  // The string has to match the operation name registered in describe, so a rename must change
  // both.
  invoke("disableThisObject", kHideAfter);
}

void QuestPickupObject::askToGetOut() {
  GameUI* ui = GameUI::instance.get();
  if (!ui) return;
  showObject(ui->panels.getOutCar, true);
  eng::Button* out = ui->vehicleGetOutBtn.get();
  // The hint is already showing here; a HUD without the button only goes without the handler.
  if (!out) return;
  // The press hides the hint and lets go of this handler (the HUD's own DisableGetOutPanel).
  auto id = std::make_shared<eng::ListenerId>(0);
  *id = out->addListener([id, hud = eng::Ref<GameUI>(ui), button = eng::Ref<eng::Button>(out)] {
    // The listener id exists only once addListener has returned, so the handler shares a cell that
    // is filled in afterwards. The HUD and the button are looked up again because either may be
    // gone by the time of the press.
    if (GameUI* u = hud.get()) u->DisableGetOutPanel();
    if (eng::Button* b = button.get()) b->removeListener(*id);
  });
}
