/*
 * Builds the table of the game's actions with their default keys and buttons, and hands it to the
 * engine's InputBindings together with the name of the file for the player's changes. Two helpers
 * fill the entries: one for actions that push an axis one way, one for actions held as keys.
 */
#include "controls/game_controls.h"

#include "platform/input/input.h"
#include "platform/input/input_bindings.h"

namespace {

// Only the keyboard defaults are filled, since the gamepad moves these axes by itself. The
// defaults are indexed by the InputDevice value.
eng::BoundAction axisAction(const char* name, const char* axis, int direction, const char* help,
                            std::vector<std::string> keys) {
  eng::BoundAction a;
  a.name = name;
  a.axis = axis;
  a.direction = direction;
  a.help = help;
  a.defaults[static_cast<int>(eng::InputDevice::Keyboard)] = std::move(keys);
  return a;
}

// An empty heldAs is the ordinary case; Pause alone passes a key name there.
eng::BoundAction keyAction(const char* name, const char* help, std::vector<std::string> keys,
                           std::vector<std::string> buttons, const char* heldAs = "") {
  eng::BoundAction a;
  a.name = name;
  a.heldAs = heldAs;
  a.help = help;
  a.defaults[static_cast<int>(eng::InputDevice::Keyboard)] = std::move(keys);
  a.defaults[static_cast<int>(eng::InputDevice::Gamepad)] = std::move(buttons);
  return a;
}

}  // namespace

eng::BindingMap gameControls() {
  // The gamepad's stick, triggers and pad drive and steer as axes of their own (the front end
  // adds them), so the axis actions start with no gamepad button.
  eng::BindingMap m;
  // Two actions share each axis with opposite directions: Drive pushes "Vertical" by 1 and Brake
  // by -1. No default key or button below appears under two actions, so the panel starts without
  // conflicts; keep that so when adding one.
  m.declare(axisAction("Drive", "Vertical", 1, "accelerate, or walk on", {"W", "Up"}));
  m.declare(axisAction("Brake", "Vertical", -1, "brake and reverse, or walk back", {"S", "Down"}));
  m.declare(axisAction("SteerLeft", "Horizontal", -1, "steer or walk left", {"A", "Left"}));
  m.declare(axisAction("SteerRight", "Horizontal", 1, "steer or walk right", {"D", "Right"}));
  m.declare(keyAction("Handbrake", "handbrake", {"Space"}, {"a"}));
  m.declare(keyAction("GetInOut", "get in or out of a vehicle", {"F", "E"}, {"y"}));
  m.declare(keyAction("Horn", "horn", {"H"}, {"x"}));
  m.declare(keyAction("Headlights", "headlights", {"L"}, {"rightshoulder"}));
  m.declare(keyAction("Camera", "next camera view", {"C"}, {"leftshoulder"}));
  m.declare(keyAction("LookBack", "look back while held", {"B"}, {"rightstick"}));
  m.declare(keyAction("Pause", "pause, or back from a panel", {"Escape", "AC Back"}, {"b", "start"},
                      eng::Input::kBackKey));
  return m;
}

void declareGameControls() {
  eng::InputBindings::declareApp(gameControls(), kControlsFile);
}
