#pragma once
// Every scene of the game by name, in one list: the names game code loads (SceneNames::MainMenu)
// and those of the build list (scenes/build.json). A test holds the list against the build list:
// a scene marked built must be in it, one not built yet must not. A scene joins as built when its
// data lands; until then loading it is refused as the load of any unknown name is.
#include <span>
#include <string_view>

namespace SceneNames {

// ---- the play modes and the menus ----
inline constexpr std::string_view MainMenu = "MainMenu";
inline constexpr std::string_view CamperVanMode = "CamperVanMode";
inline constexpr std::string_view Gameplay = "Gameplay";  // the gangster mode
inline constexpr std::string_view ParkingMode = "ParkingMode";
// The showroom, where the garage helper finds its parking place.
inline constexpr std::string_view Garage = "Garage";

// ---- yards: each shows one part of the game on its own ----
inline constexpr std::string_view Sandbox = "Sandbox";
inline constexpr std::string_view TriggerYard = "TriggerYard";
inline constexpr std::string_view NavYard = "NavYard";
inline constexpr std::string_view Annex = "Annex";
inline constexpr std::string_view SoundCheck = "SoundCheck";
inline constexpr std::string_view Services = "Services";
inline constexpr std::string_view TownView = "TownView";
inline constexpr std::string_view VehicleYard = "VehicleYard";
inline constexpr std::string_view DrivingYard = "DrivingYard";

struct Scene {
  std::string_view name;
  bool built;  // in the build list now
};

inline constexpr Scene kAll[] = {
    {MainMenu, false},   {CamperVanMode, true}, {Gameplay, true},    {ParkingMode, false},
    {Garage, false},     {Sandbox, true},       {TriggerYard, true}, {NavYard, true},
    {Annex, true},       {SoundCheck, true},    {Services, true},    {TownView, true},
    {VehicleYard, true}, {DrivingYard, true},
};

inline std::span<const Scene> all() {
  return kAll;
}

}  // namespace SceneNames
