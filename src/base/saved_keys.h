#pragma once
// Every saved key the game reads or writes: its text as stored, its type and the value read when
// it is absent. Readers and writers go through these and nothing else, so a key's spelling and
// default live in one place ("RateUs" and "rateUS" are two keys; so are "ParkingLevelNum" and
// "ParkingLevelNumber").
//
//   int coins = SavedKeys::Coins.get();
//   SavedKeys::Coins.set(coins + 500);
//   SavedKeys::G(3).get();          // -1: garage bay 3 is empty until written
//
// Composite keys are built from their pieces on every access. Flags are integers; which of the
// conventions a flag follows (1 = set, 3 = unlocked or on, non-zero) is said beside it.
// The keys of the three classes of vehicle (Car, Bus, Truck) are one function of VehicleType:
// SavedKeys::Unlocked(VehicleType::Bus, 2) is "Bus2".
//
// Header-only: every game library names its keys here and types no key text of its own.
#include <string>
#include <string_view>
#include <type_traits>

#include "base/vehicle_type.h"
#include "platform/prefs/prefs_service.h"

template <class T, class Text = std::string_view>
struct SavedKey {
  static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> ||
                std::is_same_v<T, std::string>);
  Text name;
  T fallback{};

  T get() const {
    if constexpr (std::is_same_v<T, int>)
      return eng::prefs().getInt(name, fallback);
    else if constexpr (std::is_same_v<T, float>)
      return eng::prefs().getFloat(name, fallback);
    else
      return eng::prefs().getString(name, fallback);
  }
  // True once the value is on the disk; the running game sees the value either way.
  bool set(const T& v) const {
    if constexpr (std::is_same_v<T, int>)
      return eng::prefs().setInt(name, v);
    else if constexpr (std::is_same_v<T, float>)
      return eng::prefs().setFloat(name, v);
    else
      return eng::prefs().setString(name, v);
  }
  bool exists() const { return eng::prefs().hasKey(name); }
};

using IntKey = SavedKey<int>;
using FloatKey = SavedKey<float>;
using StringKey = SavedKey<std::string>;
// A key whose text is built from pieces (a level number, a vehicle index).
using BuiltIntKey = SavedKey<int, std::string>;
using BuiltFloatKey = SavedKey<float, std::string>;

namespace SavedKeys {

inline std::string join(std::string_view a, int n) {
  return std::string(a) + std::to_string(n);
}
inline std::string join(std::string_view a, std::string_view b) {
  return std::string(a) + std::string(b);
}

// ---- progress of the play modes ----
inline const IntKey GangsterLevelNum{"GangsterLevelNum", 0};
inline const IntKey CamperLevelNum{"CamperLevelNum", 0};
inline const IntKey ParkingLevelNum{"ParkingLevelNum", 0};        // the game manager's index
inline const IntKey ParkingLevelNumber{"ParkingLevelNumber", 0};  // levels completed
inline const IntKey HighestParkinglevelUnlocked{"HighestParkinglevelUnlocked", 0};
inline const IntKey AllUnlockLevels{"AllUnlockLevels", 0};
inline const IntKey LevelNum{"LevelNum", 0};
inline const IntKey Time{"Time", 0};
inline const IntKey BusLevelID{"BusLevelID", 0};
inline const IntKey TruckLevelID{"TruckLevelID", 0};
// The best remaining time of bay level n played with a vehicle of class t, as minutes and
// seconds: "CarMinutes3", "TruckSeconds0".
inline BuiltFloatKey BestMinutes(VehicleType t, int n) {
  return {join(join(vehicleClassName(t), "Minutes"), n), 0.0f};
}
inline BuiltFloatKey BestSeconds(VehicleType t, int n) {
  return {join(join(vehicleClassName(t), "Seconds"), n), 0.0f};
}
// 1 once the cutscene of part `part` of quest `level` has been shown.
inline BuiltIntKey CutsceneShown(int level, int part) {
  return {"Lvl-" + std::to_string(level) + "_P_" + std::to_string(part) + "CS-SHN", 0};
}

// ---- economy and rewards ----
inline const IntKey Coins{"Coins", 0};
inline const IntKey modePref{"modePref", 0};
inline BuiltIntKey rewardPref(int n) {
  return {join("rewardPref", n), 0};
}  // 1 = taken
inline const IntKey GangsterModeVideos{"GangsterModeVideos", 0};
inline const IntKey ParkingModeVideos{"ParkingModeVideos", 0};

// ---- vehicles and garages ----
// 3 when vehicle n of class t is unlocked: "Car0", "Bus2".
inline BuiltIntKey Unlocked(VehicleType t, int n) {
  return {join(vehicleClassName(t), n), 0};
}
// The selected vehicle of class t: "CarID", "BusID", "TruckID".
inline BuiltIntKey SelectedID(VehicleType t) {
  return {join(vehicleClassName(t), "ID"), 0};
}
inline const IntKey NightMode{"NightMode", 0};  // 3 = the night variant; read only
// Palette index 0..7 of vehicle n's body colour: "CarColor1"; read only.
inline BuiltIntKey BodyColor(VehicleType t, int n) {
  return {join(join(vehicleClassName(t), "Color"), n), 0};
}
// The same with the vehicle's index as a level vehicle's data writes it ("CarColor" + "3").
inline BuiltIntKey BodyColor(VehicleType t, std::string_view n) {
  return {join(join(vehicleClassName(t), "Color"), n), 0};
}
inline BuiltIntKey G(int bay) {
  return {join("G", bay), -1};
}  // -1 = the bay is empty
inline const IntKey FirstRun{"FirstRun", 0};  // 1 after the start-up switch, 3 after the select
// 1 once entry n of the showroom (Garage.vehicleSetting) has been bought there: a purchase paid
// for stays owned after the app restarts.
inline BuiltIntKey ShowroomOwned(int n) {
  return {join("ShowroomOwned", n), 0};
}

// ---- character and name ----
inline const IntKey Player{"Player", 0};
inline const IntKey SelectedPlayer{"SelectedPlayer", 0};
inline const IntKey SelectedFace{"SelectedFace", 0};
inline const IntKey SelectedHair{"SelectedHair", 0};
inline const IntKey SelectedOutfit{"SelectedOutfit", 0};
// 1 when item `item` of `type` ("face", "hair", "outfits") is unlocked for character `c`.
inline BuiltIntKey CharacterItem(int c, std::string_view type, int item) {
  return {"P" + std::to_string(c) + std::string(type) + std::to_string(item), 0};
}
// 1 when character n is unlocked; the key text is configured per character, and taken without
// the index when the character says so (RobotStats.OverRideKeyIndexing).
inline BuiltIntKey CharacterUnlocked(std::string_view configured, int n) {
  return {join(configured, n), 0};
}
inline BuiltIntKey CharacterUnlocked(std::string_view configured) {
  return {std::string(configured), 0};
}
inline const IntKey FaceSelectionClick{"FaceSelectionClick", 0};
inline const IntKey HairSelectionClick{"HairSelectionClick", 0};
inline const IntKey OutfitSelectionClick{"OutfitSelectionClick", 0};
inline const IntKey nameSet{"nameSet", 0};
inline const StringKey PlayerName{"PlayerName", ""};
inline const IntKey CurrentDriver{"CurrentDriver", 0};

// ---- start-up, consent, tutorial, videos and prompts ----
inline const IntKey TermsShown{"TermsShown", 0};
inline const IntKey userConsent{"userConsent", 0};  // 1 = yes
inline const StringKey NimbrelConfigData{"NimbrelConfigData", ""};
// The same text under the key the remote-data manager is configured with (its NimbrelConfigData
// field, this key's text unless a scene says otherwise).
using BuiltStringKey = SavedKey<std::string, std::string>;
inline BuiltStringKey ConfigDataAt(std::string_view configured) {
  return {std::string(configured), ""};
}
inline const IntKey MainMenuFTUCompleted{"MainMenuFTUCompleted", 0};
inline const IntKey TutorialComplete{"TutorialComplete", 0};
inline const IntKey cutscenplay{"cutscenplay", 0};
inline const IntKey maincutscenplay{"maincutscenplay", 0};
inline const IntKey RateUs{"RateUs", 0};      // a star rating prompt answered
inline const IntKey rateUS{"rateUS", 0};      // the rate dialog sent the player to the store
inline const IntKey Controll{"Controll", 0};  // 0 arrows, 1 steering wheel, 2 tilt
// The battery saver: the frame cap the player chose (30, 60, -1 none; 0 not chosen: the
// window.frameCap setting), and 1 when menus and the paused game are drawn at 10 frames a second.
inline const IntKey FrameCap{"FrameCap", 0};
inline const IntKey BatterySaver{"BatterySaver", 0};
// The player's camera over every vehicle's views: distance and height as a share of the view's
// own, and degrees added to its field of view.
inline const FloatKey CameraDistance{"CameraDistance", 1};
inline const FloatKey CameraHeight{"CameraHeight", 1};
inline const FloatKey CameraFieldOfView{"CameraFieldOfView", 0};
// 1: the on-screen controls mirrored left for right, for a left-handed player.
inline const IntKey LeftHanded{"LeftHanded", 0};
// The tilt steering's dead zone (a share of full lock, 0 to 0.5) and its calibrated level (the
// accelerometer's reading the player holds as straight ahead), and 1 when the car accelerates by
// itself unless braking.
inline const FloatKey TiltDeadZone{"TiltDeadZone", 0};
inline const IntKey TiltCalibrated{"TiltCalibrated", 0};
inline const FloatKey TiltZeroX{"TiltZeroX", 0};
inline const FloatKey TiltZeroY{"TiltZeroY", 0};
inline const FloatKey TiltZeroZ{"TiltZeroZ", 0};
inline const IntKey AutoAccelerate{"AutoAccelerate", 0};
inline const IntKey AmbientSound{"AmbientSound", 0};  // 3 = on; read only
inline const IntKey Sea{"Sea", 0};                    // 3 = the sea's own shader; read only
inline const StringKey Mode{"Mode", ""};              // read only

// Forces every write so far onto the disk; the game does it after a level unlock and after
// storing the remote configuration.
inline bool save() {
  return eng::prefs().save();
}

}  // namespace SavedKeys
