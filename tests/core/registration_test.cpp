// What scene data may name: every component of the gameplay core and of fuel under its exact
// name, with the operations buttons, animation events and delayed calls bind to. The names are
// the interface: a misspelt one breaks scene bindings, so they are pinned here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixture.h"
#include "platform/media/video_player.h"
#include "services/ad_calls.h"

namespace {

using core_testing::CoreTest;

// One expected registration. An empty ops list still requires the type to exist and be creatable.
struct Bound {
  const char* type;
  std::vector<const char*> ops;
};

// The check runs one way: each name listed here must be registered, but a registered type or
// operation that is absent from the table goes unnoticed, so a new one has to be added by hand.
// Spellings such as ThrottleRalease, ResetVahicle and DisbableControlsAndStopVehicleForLevel are
// the registered names; correcting one here alone makes the test fail.
const Bound kBound[] = {
    {"GameManager",
     {"LevelComplete",
      "rateusClose",
      "LevelFailed",
      "QuestCompleteToastRoutine",
      "UnlockNextLevel",
      "UnlockNextLevel1",
      "StartLevelAfterCS",
      "EnableParkingTimer",
      "DisableParkingTimer",
      "UpdateParkingFillAmount",
      "RefuelingInitiator",
      "UpdateCoins",
      "Continue",
      "levelCompleteRestart",
      "RestartStartLevel",
      "Retry",
      "Home",
      "Pause",
      "Resume",
      "DisableObjectiveSceen",
      "GetRandomRewardFromChest",
      "DisableRewardPromp",
      "SetRateUsValue",
      "levelCompleteAdsShowMedRect",
      "ResetVahicle",
      "selectDrivingType",
      "DisableVehicleAndControls",
      "EnableVehicleAndControls",
      "LookAtTarget",
      "GotoParkingMode",
      "LoadParkingMode",
      "GotoCamperMode",
      "LoadCamperMode",
      "GotoGameplayMode",
      "LoadGameplay",
      "ShowRefuelingPanel",
      "HideRefuelingPanel",
      "SetRefueling",
      "HideFuelLowPanel",
      "ShowFuelLowPanel",
      "RefillByShowingAd",
      "SetNearestFuelStationAsTarget",
      "GetCoins",
      "RefillFuel",
      "RefuelAllVehicles",
      "ShowLevelCompleteAd",
      "HideRefueledToast",
      "delayedDisableRateUs"}},
    {"CarInput",
     {"Throttle", "ThrottleRalease", "Brake", "HandBrake", "ToggleReverse", "ToggleHelper", "Steer",
      "SteerRelease", "ResetAxes", "SwitchControl", "CheckControlsStatus"}},
    {"levelFailedOnCollision", {}},
    {"PlayerCollision", {}},
    {"SpeedOverDetection", {"CoinDetectionPanal_OverSpeeding_Off"}},
    {"Resetter", {"ResetToOriginalState"}},
    {"CurrentPlayer", {}},
    {"SetPrefs", {}},
    {"SettingsLoader", {}},
    {"PlayerVehiclesController", {}},
    {"CameraManager", {"NextCam", "EnableSuccessCam"}},
    {"CM_CamHandling", {"SwitchCam", "SwitchToState"}},
    {"ChangeCameraHeight", {}},
    {"CameraController", {}},
    {"CamResolution", {}},
    {"GameUI",
     {"DisplayVehicleUI",
      "DisplayPlayerUI",
      "EnableRelevantUI",
      "DisableAllUI",
      "DisableVehicleUI",
      "DisablePlayerUI",
      "EnableVehicleUI",
      "EnablePlayerUI",
      "UpdateVehicleComponents",
      "UpdateVehicleUI",
      "ToggleHeadlights",
      "Horn",
      "ShowBigMap",
      "MapSize",
      "EnableDestinationHintPanel",
      "DisableDestinationHintPanel",
      "EnableGetOutPanel",
      "EnableGetInPanel",
      "DisableGetInPanel",
      "DisableGetOutPanel",
      "DisableControlsAndStopVehicle",
      "DisbableControlsAndStopVehicleForLevel",
      "StopVehicleForLevel",
      "StopVehicle"}},
    {"GamePlayUI", {"ShowObjective", "HideObjective", "normalTimeSpeed"}},
    {"PauseMen", {"Pause", "Resume", "Retry", "Exit", "SetFalse", "SetTrue"}},
    {"Success", {"Continue", "LoadNextLevelScene", "Retry", "Exit", "ActiveHelper"}},
    {"TopBarScript", {}},
    {"Timer", {}},
    {"Helper", {}},
    {"RealTime", {}},
    {"DeactiveDelay", {}},
    {"FuelSystem", {"Fuel", "Refuel"}},
    {"FuelStations", {}},
    {"TutorialFuelStation", {}},
    {"GasStationRefilPanel", {"RefilFuel"}},
    {"Refill_Fuel",
     {"BuyFuelThroughCash", "BuyFuelThroughRewardedVideo", "OnRewardedCompleteforFuel",
      "fuelfillingpanaloff"}},
    {"FuelOnRoad", {}},
    {"RefillFuelPanal", {"ReSet"}},
};

TEST_F(CoreTest, EveryComponentIsRegisteredUnderItsNameWithItsOperations) {
  // The test registers nothing itself, so the types must already be in the global registry when
  // its body runs.
  const eng::TypeRegistry& r = eng::TypeRegistry::global();
  for (const Bound& b : kBound) {
    const eng::TypeInfo* t = r.find(b.type);
    // A missing type ends the whole test, because t is dereferenced next; the entries after it are
    // then not checked. A missing operation is only reported, and the loop goes on to the next.
    ASSERT_NE(t, nullptr) << b.type;
    EXPECT_TRUE(t->creatable()) << b.type;
    // This looks up the name alone and says nothing about the argument an operation takes. The
    // test below covers that for the overloaded ones.
    for (const char* op : b.ops) EXPECT_TRUE(t->hasOp(eng::Name(op))) << b.type << "." << op;
  }
}

// The second argument of findOp picks the form by argument type: nullptr asks for the one without
// an argument, a type_info for the one that takes that type.
TEST_F(CoreTest, OverloadedOperationsTakeBothForms) {
  const eng::TypeInfo* gm = eng::TypeRegistry::global().find("GameManager");
  ASSERT_NE(gm, nullptr);
  for (const char* op :
       {"LoadParkingMode", "LoadCamperMode", "LoadGameplay", "RefuelAllVehicles"}) {
    // Both forms are looked up separately, since a binding without an argument and a callback that
    // passes a Reward need different entries under the same name.
    EXPECT_NE(gm->findOp(eng::Name(op), nullptr), nullptr) << op;
    EXPECT_NE(gm->findOp(eng::Name(op), &typeid(Reward)), nullptr) << op << "(Reward)";
  }
  // The key is the pointer type. typeid(eng::VideoPlayer*) and typeid(eng::VideoPlayer) are
  // different types, so an operation registered for one is not described by the other.
  EXPECT_NE(gm->findOp(eng::Name("StartLevelAfterCS"), &typeid(eng::VideoPlayer*)), nullptr);
}

}  // namespace
