#pragma once
// The game's events on the engine's hub (engine().events(), platform/core/event_hub.h): how a
// lower library tells the floors above that something happened, without knowing who listens.
// Calls go down, events go up. Each is raised on the main thread and heard at once, in the order
// the listeners subscribed; a raise nobody hears does nothing (subscriberCount tells beforehand).
//
//   engine().events().raise(PartGoalMet{});                       // a part's goal is met
//   goal_ = engine().events().subscribe<PartGoalMet>([this](const PartGoalMet&) { advance(); });
//
// Raisers and listeners, as the game has them:
//   QuestCountdownDue      GameManager (scene start, quest modes)   QuestManager
//   PlayerSeated           GameManager (the kit seated the player)  QuestManager
//   RewardPromptDismissed  GameManager (DisableRewardPromp)         QuestManager; LevelManager
//   RefuelingPanelClosed   GameManager (HideRefuelingPanel)         QuestManager
//   LevelRestartPressed    GameManager (RestartStartLevel)          LevelManager
//   RateDialogDone         RateUsDialg, rateDriver                  GameManager
//   PartGoalMet            the parts' goal components               QuestManager; LevelManager
//   RouteTo, FaceRouteTarget  the game manager and its fuel watch   FindAndDrawPath
//   CharacterSelectionShown   MainMenu (SwitchToRobotSelection)     the character selection
//   MainMenuPanelWanted    Garage (BackButton), RobotSelection      MainMenu
//   ModeSelectPanelWanted  RobotSelection (past the last row)       MainMenu
//   ColorPickerWanted      MainMenu (its panels switched)           ColorPicker
#include "platform/core/handle.h"

namespace eng {
class CarComponents;
class SceneObject;
}  // namespace eng

// A quest scene's game manager has started (GameManager's scene start, outside the parking
// mode): the quest manager counts down `seconds` to its first offer (StartQuestTimer).
struct QuestCountdownDue {
  int seconds = 0;
};

// The vehicle kit has seated the player in `vehicle` and the game manager follows it now
// (SetActiveVehicle). `fittings` are the vehicle's, when it has them: a get-in part waiting for
// this vehicle's door handle is done.
struct PlayerSeated {
  eng::SceneObject* vehicle = nullptr;
  eng::CarComponents* fittings = nullptr;
};

// The reward prompt after a completed quest or level has gone (DisableRewardPromp): whoever serves
// the scene's play swaps its rewarded panel for its level-complete panel. The level manager's
// panels in the parking mode, the quest manager's in the others.
struct RewardPromptDismissed {
  bool parkingMode = false;
};

// The refuelling panel has been closed (HideRefuelingPanel): a quest now leading to a destination
// points the route line back at it.
struct RefuelingPanelClosed {};

// RestartStartLevel was pressed: the level manager hides its level-complete rewarded panel before
// the scene is loaded again.
struct LevelRestartPressed {};

// The rate dialog has gone: `rated` when the player chose to rate (the flow goes on as after a
// completion, LevelComplete), else closed (rateusClose).
struct RateDialogDone {
  bool rated = false;
};

// The goal of the part now played is met (a passenger seated or dropped off, an object taken or
// handed over, a get-out done, a transformation's pause over): whatever runs the scene's chain of
// parts starts the next one (Quest.StartNextQuestPart in the quest modes).
struct PartGoalMet {};

// How the route line takes a new target.
enum class RouteDraw {
  Keep,    // drawing stays on or off as it is
  On,      // drawing on; the line follows at the drawing loop's next turn
  Redraw,  // drawing on, and a line from a fresh path at once (the refresh period starts again)
  Off,     // drawing off
  Reset,   // drawing off and the line cleared at once (ResetPathRendering)
};

// Leads the scene's route line (the route guidance on the game manager's object) to `target`
// (none: no goal).
struct RouteTo {
  eng::ObjectRef target;
  RouteDraw draw = RouteDraw::On;
};

// Turns `vehicle` to face the route line's target, at the height of the line's own object;
// nothing without a target (GameManager.LookAtTarget).
struct FaceRouteTarget {
  eng::ObjectRef vehicle;
};

// The main menu has brought up the character selection (MainMenu.SwitchToRobotSelection): the
// character library's selection brings its player up to date (RobotSelection.UpdatePlayer).
struct CharacterSelectionShown {};

// A panel of the main menu has been left for the menu itself (the showroom's back button, the
// character selection's back from its first step): the main menu shows its main panel
// (MainMenu.MainMenuPanel). Outside the main menu nobody hears it.
struct MainMenuPanelWanted {};

// The character selection has been gone through to its end (Next on the outfit row): the main
// menu shows its mode selection (MainMenu.ModeSelectPanel).
struct ModeSelectPanelWanted {};

// The main menu switches the colour picker with its panels (MainMenu.DisableAllPanels off,
// CustomizeVehiclesPanel on): the picker on the object `picker` names shows or hides its wheel
// (ColorPicker.showPicker).
struct ColorPickerWanted {
  eng::ObjectRef picker;
  bool shown = false;
};
