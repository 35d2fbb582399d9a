#include "frontend/input_map.h"

#include <algorithm>

#include "platform/input/input.h"

namespace fe {

const std::vector<ActionBinding>& actionBindings() {
  static const std::vector<ActionBinding> table = {
      {"Handbrake", {"Space"}, {"a"}, "handbrake"},
      {"GetInOut", {"F", "E"}, {"y"}, "get in or out of a vehicle"},
      {"Horn", {"H"}, {"x"}, "horn"},
      {"Headlights", {"L"}, {"rightshoulder"}, "headlights"},
      {"Camera", {"C"}, {"leftshoulder"}, "next camera view"},
      {"LookBack", {"B"}, {"rightstick"}, "look back while held"},
      {eng::Input::kBackKey, {"Escape", "AC Back"}, {"b", "start"}, "back (the phone's back key)"},
  };
  return table;
}

const std::vector<AxisBinding>& axisBindings() {
  static const std::vector<AxisBinding> table = {
      {"Horizontal", {"A", "Left"}, {"D", "Right"}, "steer or walk left and right"},
      {"Vertical", {"S", "Down"}, {"W", "Up"}, "accelerate and brake, or walk on and back"},
  };
  return table;
}

const std::vector<FrontEndKey>& frontEndKeys() {
  static const std::vector<FrontEndKey> table = {
      {"F1", "show or hide this help"},
      {"F11", "full screen on or off (also Alt+Enter)"},
      {"Ctrl+Q", "quit"},
      {"Mouse", "press on-screen buttons, drag sliders (a finger does the same)"},
  };
  return table;
}

void InputMap::hold(const std::string& name, bool down, std::map<std::string, int>& counts) {
  int& n = counts[name];
  const int before = n;
  n = std::max(0, n + (down ? 1 : -1));
  if (before == 0 && n > 0) input_.pressKey(name);
  if (before > 0 && n == 0) input_.releaseKey(name);
}

void InputMap::key(const std::string& name, bool down) {
  if (name.empty()) return;
  // Key repeat and a release never pressed (the key was down before the window had focus)
  // change nothing.
  if (down == (keys_.count(name) != 0)) return;
  if (down)
    keys_.insert(name);
  else
    keys_.erase(name);
  // A key named like an action ("Escape") is held once, under that name.
  bool isAction = false;
  for (const ActionBinding& b : actionBindings()) {
    if (std::find(b.keys.begin(), b.keys.end(), name) == b.keys.end()) continue;
    hold(std::string(b.action), down, actions_);
    isAction = isAction || b.action == name;
  }
  if (!isAction) down ? input_.pressKey(name) : input_.releaseKey(name);
  updateAxes();
}

void InputMap::gamepadButton(std::string_view button, bool down) {
  const std::string name(button);
  if (down == (buttons_.count(name) != 0)) return;
  if (down)
    buttons_.insert(name);
  else
    buttons_.erase(name);
  for (const ActionBinding& b : actionBindings())
    if (std::find(b.buttons.begin(), b.buttons.end(), button) != b.buttons.end())
      hold(std::string(b.action), down, actions_);
}

void InputMap::gamepadAxis(std::string_view axis, float value) {
  sticks_[std::string(axis)] = value;
  updateAxes();
}

void InputMap::releaseAll() {
  for (const std::string& k : std::set<std::string>(keys_)) key(k, false);
  for (const std::string& b : std::set<std::string>(buttons_)) gamepadButton(b, false);
  sticks_.clear();
  updateAxes();
}

void InputMap::updateAxes() {
  for (const AxisBinding& a : axisBindings()) {
    auto held = [&](const std::vector<std::string_view>& names) {
      for (std::string_view n : names)
        if (keys_.count(std::string(n))) return 1.0f;
      return 0.0f;
    };
    float v = held(a.positive) - held(a.negative);
    if (auto it = sticks_.find(a.axis); it != sticks_.end()) v += it->second;
    input_.setAxis(std::string(a.axis), v);
  }
}

}  // namespace fe
