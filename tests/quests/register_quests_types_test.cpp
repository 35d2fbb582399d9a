// The quests folder's list: every component under the name scenes use, with the operations that
// buttons, video events and delayed calls bind by name (what drive --types shows).
#include "quests/register_quests_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/type_registry.h"
#include "quest_fixture.h"

namespace {

using quest_testing::QuestTest;

// One component: the name it is looked up by and the operations that must be bound on it. An empty
// list asks only that the type is registered and creatable.
struct TypeCase {
  const char* name;
  std::vector<const char*> ops;
};

// Names are compared as text, so odd spellings such as DisableRequriedObject have to match the
// registration letter for letter. Correcting one here alone makes the test fail, and renaming one
// in the code breaks whatever binds it by name.
const TypeCase kTypes[] = {
    {"QuestManager",
     {"StartQuestTimer", "ServeQuestAccordingly", "InitiateSpecificQuest", "InitiateRandomQuest",
      "EnableInformant", "LoadNextQuest", "LevelCompleteNextWithRewarded",
      "RewardedYesLevelCompletion", "RewaredConfirmationPanel", "CompleteQuest",
      "StopCurrentCutscene", "SwitchToParkingMode", "SwitchToGangsterMode", "SwitchToMainMode"}},
    {"Quest", {"StartQuest", "StartNextQuestPart"}},
    {"QuestCompleteToast", {}},
    {"QuestPart", {"skipButtonEnable", "directorStopped"}},
    {"QuestDestinationPoint", {}},
    {"IgnitionTriggerAI", {}},
    {"PersonPickup", {"disableThisObject"}},
    {"QuestPersonDropPoint", {"disableThisObject"}},
    {"QuestPickupObject", {"disableThisObject"}},
    {"ObjectsHolder",
     {"EnableRequiredObject", "DisableRequriedObject", "SetStateOfPlayer", "ObjectPickedUp",
      "ObjectDropped"}},
    {"GiveTakeObjAnim", {"OnStateExit"}},
    {"DroppingManager", {}},
    {"MoveToYourpoint", {}},
    {"DestinationTexts", {"SetActivefalse"}},
    {"FindAndDrawPath",
     {"TogglePathRendering", "ResetPathRendering", "IncreaseRefreshTime", "DecreaseRefreshTime"}},
    {"ArrowTarget", {}},
    {"MinimapIcon", {}},
    {"LocationCalling", {}},
    {"LoaderAfterCutscenePanel", {}},
};

// The global registry is read before this test registers anything itself, so the types must
// already be there when the body begins.
TEST_F(QuestTest, EveryQuestComponentIsRegisteredWithItsBoundOperations) {
  const eng::TypeRegistry& r = eng::TypeRegistry::global();
  for (const TypeCase& c : kTypes) {
    const eng::TypeInfo* t = r.find(c.name);
    // This has to be an ASSERT, because the lines after it use the pointer.
    ASSERT_NE(t, nullptr) << c.name;
    EXPECT_TRUE(t->creatable()) << c.name;
    // The component and operation are added to the message, since one loop covers the whole table.
    for (const char* op : c.ops) EXPECT_TRUE(t->hasOp(eng::Name(op))) << c.name << "." << op;
  }
  // Registering the list again adds nothing and throws nothing.
  registerQuestsTypes(eng::TypeRegistry::global());
}

}  // namespace
