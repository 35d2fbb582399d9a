/*
 * Adds the quests component types to a type registry, each under a text name that matches its
 * class name.
 */
#include "quests/register_quests_types.h"

#include "platform/core/type_registry.h"
#include "quests/arrow_target.h"
#include "quests/destination_texts.h"
#include "quests/dropping_manager.h"
#include "quests/find_and_draw_path.h"
#include "quests/give_take_obj_anim.h"
#include "quests/ignition_trigger_ai.h"
#include "quests/loader_after_cutscene_panel.h"
#include "quests/location_calling.h"
#include "quests/minimap_icon.h"
#include "quests/move_to_yourpoint.h"
#include "quests/objects_holder.h"
#include "quests/person_pickup.h"
#include "quests/quest.h"
#include "quests/quest_complete_toast.h"
#include "quests/quest_destination_point.h"
#include "quests/quest_manager.h"
#include "quests/quest_part.h"
#include "quests/quest_person_drop_point.h"
#include "quests/quest_pickup_object.h"

void registerQuestsTypes(eng::TypeRegistry& r) {
  // The "quests" key lets the list below run once per registry, so a repeated call adds nothing
  // twice.
  if (!r.once("quests")) return;
  // The string is the name the registry knows the type by, and it is separate from the C++ class
  // name: a renamed class can keep its string, while a changed string changes the registered name.
  // A new component type needs both its include above and a line here.
  r.add<QuestManager>("QuestManager");
  r.add<Quest>("Quest");
  r.add<QuestCompleteToast>("QuestCompleteToast");
  r.add<QuestPart>("QuestPart");
  r.add<QuestDestinationPoint>("QuestDestinationPoint");
  r.add<IgnitionTriggerAI>("IgnitionTriggerAI");
  r.add<PersonPickup>("PersonPickup");
  r.add<QuestPersonDropPoint>("QuestPersonDropPoint");
  r.add<QuestPickupObject>("QuestPickupObject");
  r.add<ObjectsHolder>("ObjectsHolder");
  r.add<GiveTakeObjAnim>("GiveTakeObjAnim");
  r.add<DroppingManager>("DroppingManager");
  r.add<MoveToYourpoint>("MoveToYourpoint");
  r.add<DestinationTexts>("DestinationTexts");
  r.add<FindAndDrawPath>("FindAndDrawPath");
  r.add<ArrowTarget>("ArrowTarget");
  r.add<MinimapIcon>("MinimapIcon");
  r.add<LocationCalling>("LocationCalling");
  r.add<LoaderAfterCutscenePanel>("LoaderAfterCutscenePanel");
}
