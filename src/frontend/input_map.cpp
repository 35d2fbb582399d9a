/*
 * Keeps the front end's default bindings as static tables, turns them into an engine binding map,
 * and passes key, button and stick events on to one receiver. That receiver is app_ when the app
 * declared its own bindings, else keys_, which works on the map in own_. The constructor makes the
 * choice once, so a press and its release reach the same place.
 */
#include "frontend/input_map.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_bindings.h"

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

eng::BindingMap frontEndBindingMap() {
  eng::BindingMap m;
  auto strings = [](const std::vector<std::string_view>& v) {
    return std::vector<std::string>(v.begin(), v.end());
  };
  for (const AxisBinding& a : axisBindings())
    for (int side : {-1, 1}) {
      eng::BoundAction b;
      // Each axis becomes two actions: "Vertical" gives "VerticalNegative" with S and Down,
      // direction -1, then "VerticalPositive" with W and Up, direction 1.
      b.name = std::string(a.axis) + (side < 0 ? "Negative" : "Positive");
      b.axis = std::string(a.axis);
      b.direction = side;
      b.help = std::string(a.help);
      b.defaults[0] = strings(side < 0 ? a.negative : a.positive);
      m.declare(std::move(b));
    }
  for (const ActionBinding& a : actionBindings()) {
    eng::BoundAction b;
    b.name = std::string(a.action);
    b.help = std::string(a.help);
    b.defaults[0] = strings(a.keys);
    // Slot 0 holds keyboard names and slot 1 gamepad buttons; the axes above fill slot 0 alone, as
    // stick positions come in through gamepadAxis().
    b.defaults[1] = strings(a.buttons);
    m.declare(std::move(b));
  }
  return m;
}

// own_ must stay declared before keys_: members are built in that order, and keys_ is handed
// own_'s address.
InputMap::InputMap(eng::Input& input) : own_(frontEndBindingMap()), keys_(input, &own_) {}

InputMap::InputMap(eng::Engine& engine) : InputMap(engine.system<eng::Input>()) {
  // With no app defaults app_ stays null, which is what sends the events below to keys_.
  if (eng::InputBindings::appDefaults().empty()) return;
  app_ = &engine.system<eng::InputBindings>();
}

void InputMap::key(const std::string& name, bool down) {
  app_ ? app_->key(name, down) : keys_.key(name, down);
}

void InputMap::gamepadButton(std::string_view button, bool down) {
  app_ ? app_->button(std::string(button), down) : keys_.button(std::string(button), down);
}

void InputMap::gamepadAxis(std::string_view axis, float value) {
  app_ ? app_->stick(std::string(axis), value) : keys_.stick(std::string(axis), value);
}

void InputMap::releaseAll() {
  app_ ? app_->releaseAll() : keys_.releaseAll();
}

}  // namespace fe
