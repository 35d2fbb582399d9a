#pragma once
// Which keys and gamepad buttons hold which of an app's actions, and the readable text file a
// player may keep them in. The map knows no action of its own: the app declares its actions,
// each with its default bindings, and the map keeps the player's changes beside them.
//
// An action is held in the input model either as a key of its own name (or of `heldAs`: the back
// key "Escape") or as one side of an axis ("Horizontal" -1).
//
// The file holds one line per action and device, in the order the actions were declared:
//
//   # comment lines and blank lines are skipped
//   Horn keyboard = "H"
//   Horn gamepad = "x", "leftshoulder"
//   Pause keyboard =                      <- unbound on that device
//
// A name is written in double quotes (a backslash escapes a quote or a backslash), so any key
// name, "," and "=" too, reads back as it was; a hand-written bare name (`H, J`) is read up to the
// next comma, trimmed. write() of a map read from what write() gave is the same text, byte for
// byte. A line with a fault is reported as "file:line: fault" and leaves that action and device
// as they were; every other line still applies.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class InputDevice { Keyboard = 0, Gamepad = 1 };
constexpr int kInputDeviceCount = 2;
std::string_view inputDeviceName(InputDevice d);  // "keyboard", "gamepad"

struct BoundAction {
  std::string name;    // in the file and the panel ("Horn")
  std::string heldAs;  // the input key held; empty: the action's name (unless on an axis)
  std::string axis;    // non-empty: the action pushes this axis
  int direction = 0;   // -1 or +1 on the axis
  std::string help;    // a few words for a help screen
  std::vector<std::string> defaults[kInputDeviceCount];

  const std::string& key() const { return heldAs.empty() ? name : heldAs; }
  bool onAxis() const { return !axis.empty(); }
};

struct BindingConflict {
  InputDevice device;
  std::string input;                 // the key or button
  std::vector<std::string> actions;  // two or more actions it holds, in declared order
};

class BindingMap {
 public:
  // Declares an action with its defaults, which it starts with. A second action of the same
  // name, a direction other than ±1 on an axis, or one off an axis, throws std::invalid_argument.
  void declare(BoundAction action);

  bool empty() const { return actions_.empty(); }
  const std::vector<BoundAction>& actions() const { return actions_; }
  const BoundAction* find(std::string_view action) const;

  // The action's bindings on a device; empty for an unknown action.
  const std::vector<std::string>& bindings(std::string_view action, InputDevice d) const;
  // False (and nothing changes) for an unknown action or an empty or repeated name.
  bool setBindings(std::string_view action, InputDevice d, std::vector<std::string> names);
  // The one input the player pressed for the action on that device, replacing its others.
  bool rebind(std::string_view action, InputDevice d, const std::string& input) {
    return setBindings(action, d, {input});
  }
  void resetToDefaults();
  bool isDefault() const;

  // Indices of the actions the input holds on a device, in declared order.
  std::vector<size_t> actionsOf(InputDevice d, std::string_view input) const;
  // Each input that holds more than one action on a device.
  std::vector<BindingConflict> conflicts() const;
  // The other actions sharing one of the action's inputs on the device.
  std::vector<std::string> conflictsOf(std::string_view action, InputDevice d) const;

  std::string write() const;
  // Applies the good lines of `text`; returns the faults, each "fileName:line: fault".
  std::vector<std::string> read(std::string_view text, std::string_view fileName);

  static constexpr size_t kMaxLineBytes = 1024;
  static constexpr size_t kMaxNamesPerLine = 8;
  static constexpr size_t kMaxFileBytes = 64 * 1024;

 private:
  struct Entry {
    std::vector<std::string> bound[kInputDeviceCount];
  };
  std::vector<BoundAction> actions_;
  std::vector<Entry> entries_;
};

}  // namespace eng
