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
// The first two scenes of the build: the consent gate (position 0) and the loading scene (1).
inline constexpr std::string_view Consent = "Consent";
inline constexpr std::string_view Loading = "Loading";
// The showroom, where the garage helper finds its parking place.
inline constexpr std::string_view Garage = "Garage";
// The older bay levels: the one whose vehicle carries the proximity sensors, and the level scene
// the vehicle select and the bay level list load.
inline constexpr std::string_view DayCar = "Day_Car";
inline constexpr std::string_view MainLevel = "MainLevel";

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
// The main menu's panels, each played on its own until the menu holds them.
inline constexpr std::string_view CharacterSelection = "CharacterSelection";
inline constexpr std::string_view NamePanel = "NamePanel";
inline constexpr std::string_view VehicleSelect = "VehicleSelect";
inline constexpr std::string_view SplineYard = "SplineYard";

struct Scene {
  std::string_view name;
  bool built;  // in the build list now
};

inline constexpr Scene kAll[] = {
    {Consent, true},
    {Loading, true},
    {MainMenu, true},
    {CamperVanMode, true},
    {Gameplay, true},
    {ParkingMode, true},
    {Garage, true},
    {Sandbox, true},
    {TriggerYard, true},
    {NavYard, true},
    {Annex, true},
    {SoundCheck, true},
    {Services, true},
    {TownView, true},
    {VehicleYard, true},
    {DrivingYard, true},
    {CharacterSelection, true},
    {NamePanel, true},
    {VehicleSelect, true},
    {DayCar, true},
    {MainLevel, true},
    {SplineYard, true},
};

inline std::span<const Scene> all() {
  return kAll;
}

}  // namespace SceneNames
