#pragma once
// Keys, sticks and buttons of the desktop mapped onto the engine's input model, so a person and
// a scenario drive the same game code.
//
// Every key is held in the model under its own name ("W", "Space", "Left", "Escape") and, when it
// is bound to one, under its action's name too ("Handbrake"). The axes "Horizontal" and
// "Vertical" come from WASD or the arrows, added to the gamepad's stick and clamped to [-1, 1];
// a key held in the opposite direction cancels. The gamepad's buttons hold their actions'
// names as the keys do.
//
// When the app declared its actions (eng::InputBindings), its bindings, with the player's
// changes, are the ones used, through the engine's InputBindings; the tables below are the front
// end's own for an app that declared none, and what the help lists.
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/binding_map.h"
#include "platform/input/bound_keys.h"

namespace eng {
class Engine;
class Input;
class InputBindings;
}  // namespace eng

namespace fe {

struct ActionBinding {
  std::string_view action;
  std::vector<std::string_view> keys;     // key names, as the keyboard gives them
  std::vector<std::string_view> buttons;  // gamepad button names ("a", "b", "x", "y", "start")
  std::string_view help;
};

struct AxisBinding {
  std::string_view axis;
  std::vector<std::string_view> negative, positive;
  std::string_view help;
};

const std::vector<ActionBinding>& actionBindings();
const std::vector<AxisBinding>& axisBindings();

// The keys of the front end itself, which the game never sees (help, full screen).
struct FrontEndKey {
  std::string_view key;
  std::string_view help;
};
const std::vector<FrontEndKey>& frontEndKeys();

// The tables above as a binding map.
eng::BindingMap frontEndBindingMap();

class InputMap {
 public:
  // The front end's own tables.
  explicit InputMap(eng::Input& input);
  // The app's bindings when it declared some, else the front end's own tables.
  explicit InputMap(eng::Engine& engine);
  InputMap(const InputMap&) = delete;
  InputMap& operator=(const InputMap&) = delete;

  void key(const std::string& name, bool down);
  void gamepadButton(std::string_view button, bool down);
  // A stick or trigger position for an axis ("Horizontal", "Vertical"), added to the keys'.
  void gamepadAxis(std::string_view axis, float value);
  // Lets go of everything: a window in the background holds no key down.
  void releaseAll();

 private:
  eng::BindingMap own_;
  eng::BoundKeys keys_;
  eng::InputBindings* app_ = nullptr;
};

}  // namespace fe
