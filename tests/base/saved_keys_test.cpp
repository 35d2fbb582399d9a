// The saved-key catalogue against the store: texts, defaults and types as the game stores them.
#include "base/saved_keys.h"

#include <gtest/gtest.h>

#include "platform/prefs/prefs_store.h"

namespace {

// Checks the key catalogue from both sides: what a key object reads and writes, and what the store
// then holds under the plain text. Texts and defaults are spelled out again here as literals, so
// changing a key's spelling, type or default fails a test instead of silently losing touch with
// values already saved. Each test has its own store, declared before the scope that refers to it.
class SavedKeysTest : public ::testing::Test {
 protected:
  eng::PrefsStore store_{""};  // in memory: each test starts on a fresh install
  eng::PrefsScope use_{store_};
};

TEST_F(SavedKeysTest, AFreshInstallReadsEveryKeyAtItsDefault) {
  EXPECT_EQ(SavedKeys::Coins.get(), 0);
  EXPECT_EQ(SavedKeys::CamperLevelNum.get(), 0);
  EXPECT_EQ(SavedKeys::Unlocked(VehicleType::Car, 0).get(),
            0);                          // nothing unlocked before the vehicle select runs
  EXPECT_EQ(SavedKeys::G(0).get(), -1);  // an empty bay, not bay 0
  EXPECT_EQ(SavedKeys::G(7).get(), -1);
  EXPECT_EQ(SavedKeys::BestMinutes(VehicleType::Car, 2).get(), 0.0f);
  EXPECT_EQ(SavedKeys::PlayerName.get(), "");
  EXPECT_EQ(store_.size(), 0u);  // reading writes nothing
}

// Pieces are joined with nothing added between them: Car, "Minutes" and 12 give "CarMinutes12".
// The last piece of BodyColor may be a number or a text.
TEST_F(SavedKeysTest, CompositeKeysAreBuiltFromTheirPieces) {
  struct Case {
    std::string built, expected;
  };
  const Case cases[] = {
      {SavedKeys::CutsceneShown(4, 2).name, "Lvl-4_P_2CS-SHN"},
      {SavedKeys::BestMinutes(VehicleType::Car, 12).name, "CarMinutes12"},
      {SavedKeys::BestSeconds(VehicleType::Truck, 0).name, "TruckSeconds0"},
      {SavedKeys::BestMinutes(VehicleType::Bus, 7).name, "BusMinutes7"},
      {SavedKeys::G(3).name, "G3"},
      {SavedKeys::Unlocked(VehicleType::Bus, 1).name, "Bus1"},
      {SavedKeys::Unlocked(VehicleType::Truck, 0).name, "Truck0"},
      {SavedKeys::SelectedID(VehicleType::Car).name, "CarID"},
      {SavedKeys::SelectedID(VehicleType::Truck).name, "TruckID"},
      {SavedKeys::BodyColor(VehicleType::Bus, 4).name, "BusColor4"},
      {SavedKeys::BodyColor(VehicleType::Truck, "12").name, "TruckColor12"},
      {SavedKeys::ConfigDataAt("NimbrelConfigData").name, "NimbrelConfigData"},
      {SavedKeys::CharacterItem(2, "outfits", 5).name, "P2outfits5"},
      {SavedKeys::rewardPref(9).name, "rewardPref9"},
      {SavedKeys::CharacterUnlocked("DriverUnlock", 3).name, "DriverUnlock3"},
      {SavedKeys::CharacterUnlocked("Rosa").name, "Rosa"},
      {SavedKeys::ShowroomOwned(2).name, "ShowroomOwned2"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST_F(SavedKeysTest, WritesLandUnderTheKeyTextWithTheKeyType) {
  SavedKeys::Coins.set(1300);
  SavedKeys::G(2).set(5);
  SavedKeys::BestSeconds(VehicleType::Car, 1).set(12.5f);
  SavedKeys::PlayerName.set("Ada");
  EXPECT_EQ(store_.getInt("Coins"), 1300);
  // The fallback -7 is neither the value written nor the key's own default of -1, so a missing
  // "G2" cannot pass unnoticed.
  EXPECT_EQ(store_.getInt("G2", -7), 5);
  EXPECT_EQ(store_.getFloat("CarSeconds1"), 12.5f);
  EXPECT_EQ(store_.getString("PlayerName"), "Ada");
  EXPECT_EQ(SavedKeys::G(2).get(), 5);
}

TEST_F(SavedKeysTest, KeysThatDifferOnlyInCaseAreTwoKeys) {
  SavedKeys::RateUs.set(1);
  EXPECT_EQ(SavedKeys::rateUS.get(), 0);
  // This pair differs in length and not in case: writing the longer name must leave the shorter
  // one at its default of 0.
  SavedKeys::ParkingLevelNumber.set(4);
  EXPECT_EQ(SavedKeys::ParkingLevelNum.get(), 0);
}

}  // namespace
