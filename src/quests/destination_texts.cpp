/*
 * Reacts to what its object drives into: named triggers and collisions with buildings or traffic
 * show a remark, and checkpoints play the coin sound and vanish. Each remark goes through
 * showRemark, which schedules SetActivefalse to take the text away and bring the smileys back.
 */
#include "quests/destination_texts.h"

#include "base/show_object.h"
#include "platform/core/random.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"

void DestinationTexts::describe(eng::TypeBuilder& t) {
  using D = DestinationTexts;
  t.field("passangerText", &D::passangerText)
      .field("parentText", &D::parentText)
      .field("textsField", &D::textsField)
      .field("DropPoints", &D::DropPoints)
      .field("DropPassanges", &D::DropPassanges)
      .field("Smily", &D::Smily)
      .field("SmilyBG", &D::SmilyBG)
      .field("COIN_COLLECTION", &D::COIN_COLLECTION)
      .field("Doors", &D::Doors)
      .field("PickPoints", &D::PickPoints)
      .op("SetActivefalse", &D::SetActivefalse);
}

void DestinationTexts::onCreate() {
  instance = this;
}

void DestinationTexts::showRemark(const std::string& text) {
  showObject(parentText, true);
  if (eng::Text* label = passangerText.get()) label->setText(text);
  // Called by name, so the string has to match the operation registered in describe.
  invoke("SetActivefalse", kShowFor);
}

void DestinationTexts::onTriggerEnter(eng::Collider& other) {
  eng::SceneObject& trigger = other.object();
  if (trigger.name() == "100Meter" || trigger.name() == "DestinationText") {
    showRemark(trigger.name() == "100Meter" ? kPickUpAhead : kDropAfter);
    showObject(Smily, false);
    showObject(SmilyBG, false);
  }
  // Tested apart from the names above, so one trigger can do both. The parent is switched off, not
  // the trigger alone; a trigger without a parent stays.
  if (trigger.compareTag("CheckPoint")) {
    if (eng::AudioSource* coin = COIN_COLLECTION.get()) coin->play();
    if (eng::SceneObject* parent = trigger.parent()) parent->setActive(false);
  }
}

void DestinationTexts::onCollisionEnter(const eng::Collision& c) {
  // The rigidbody's object comes first, so a hit on a child collider is judged by the tag of the
  // body it belongs to.
  const eng::SceneObject* hit = c.rigidbody ? &c.rigidbody->object() : c.object;
  if (!hit || (!hit->compareTag("Building") && !hit->compareTag("TrafficCar"))) return;
  // An empty list leaves no index to draw, so nothing is shown.
  if (textsField.empty()) return;
  showRemark(textsField[eng::random().range(0, static_cast<int>(textsField.size()))]);
}

void DestinationTexts::SetActivefalse() {
  showObject(parentText, false);
  showObject(Smily, true);
  showObject(SmilyBG, true);
}
