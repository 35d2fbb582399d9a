#pragma once
// The engine's bindings of physical inputs to the app's actions: the map the app declared (with
// the player's changes read from its file in the data folder), the keys held through it, the
// capture of one press for rebinding, and which device drove last. Obtain it with
// engine.system<InputBindings>(); a front end and a scenario's `key` feed it alike.
//
// The app declares its actions once for the process (declareApp, from its library's
// registration). A new InputBindings starts from those defaults and, the first time it is used,
// reads the file: each faulty line is logged as an error with the file and line, and the rest
// applies. It never writes the file unless asked to (save), so a file it did not change stays as
// the player left it. Without a declared map it holds keys by their names only.
//
// Touch and gamepad never fight: a finger that comes down makes touch the driving device, a
// gamepad button or a stick pushed past a third of its way makes it the gamepad. A front end or
// the game shows the on-screen controls for touch only.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/system.h"
#include "platform/input/binding_map.h"
#include "platform/input/bound_keys.h"

namespace eng {

class Engine;

enum class DrivingDevice { Touch = 0, Gamepad = 1 };

class InputBindings : public System {
 public:
  explicit InputBindings(Engine& e);

  // The process's declared actions and the file (inside the data folder) that keeps changes.
  static void declareApp(BindingMap defaults, std::string fileName);
  static const BindingMap& appDefaults();
  static const std::string& appFileName();

  const BindingMap& map();
  // Changes go through here, so what the old bindings held is let go of.
  bool rebind(const std::string& action, InputDevice d, const std::string& input);
  void resetToDefaults();
  const std::vector<std::string>& loadFaults();  // the file's faults as logged

  // The file's path; empty when the app declared no file.
  std::string filePath() const;
  // Writes the map to the file whole (never a half-written file); false with the reason logged.
  bool save();

  void key(const std::string& name, bool down);
  void button(const std::string& name, bool down);
  void stick(const std::string& axis, float value);
  void releaseAll() { keys_.releaseAll(); }

  // The next key (keyboard) or button (gamepad) that goes down is taken, not acted upon.
  void capture(InputDevice d);
  void cancelCapture() { capturing_.reset(); }
  std::optional<InputDevice> capturing() const { return capturing_; }
  // The input taken since capture(), once.
  std::optional<std::string> takeCaptured();

  DrivingDevice drivingDevice() const { return driving_; }
  void beforeUpdate() override;
  int order() const override { return -100; }  // before the UI reads the touches

 private:
  void ensureLoaded();

  Engine& engine_;
  BindingMap map_;
  BoundKeys keys_;
  bool loaded_ = false;
  std::vector<std::string> faults_;
  std::optional<InputDevice> capturing_;
  std::optional<std::string> captured_;
  DrivingDevice driving_ = DrivingDevice::Touch;
};

}  // namespace eng
