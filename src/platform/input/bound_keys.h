#pragma once
// Physical keys, gamepad buttons and sticks held in the input model under the actions a binding
// map gives them, so the game reads "Handbrake" or the axis "Vertical" whatever the player chose.
//
// Every key is held under its own name ("W", "Space", "Escape") and, when it is bound to one,
// under its action's key too ("Handbrake"); a key named like its action's key ("Escape") is held
// once. An action on an axis pushes it to its side while any of its inputs is held; two sides held
// cancel, and a gamepad stick given for the axis adds, the sum clamped to [-1, 1]. An axis is
// written only when what the keys and sticks give it changes, so a value set on the model by other
// means (a scenario's `axis`) stands until they move. Without a map, keys are held by name only.
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace eng {

class Input;
class BindingMap;

class BoundKeys {
 public:
  explicit BoundKeys(Input& input, const BindingMap* map = nullptr) : input_(input), map_(map) {}

  // Lets go of everything first: what the old map held must not stay down.
  void setMap(const BindingMap* map);
  const BindingMap* map() const { return map_; }

  // Key repeat (a press of a key held) and a release of a key never pressed change nothing.
  void key(const std::string& name, bool down);
  void button(const std::string& name, bool down);
  // A stick or trigger's share of an axis ("Horizontal", "Vertical").
  void stick(const std::string& axis, float value);
  void releaseAll();

 private:
  void hold(const std::string& name, bool down);
  void updateAxes();

  Input& input_;
  const BindingMap* map_;
  std::set<std::string> keys_, buttons_;
  std::map<std::string, int> holds_;  // action key -> inputs holding it
  std::map<std::string, float, std::less<>> sticks_;
  std::map<std::string, float, std::less<>> written_;  // what each axis was last given
};

}  // namespace eng
