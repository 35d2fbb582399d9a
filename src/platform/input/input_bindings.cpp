/*
 * Joins the actions declared for the process to one engine's copy of them, with the player's
 * changes on top. Input and map calls go through ensureLoaded(), so the file is read before the
 * first press is acted on. A press then goes either to a waiting capture or to keys_, which looks
 * up its actions in map_. Edits to the map let go of held inputs first.
 */
#include "platform/input/input_bindings.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/files/atomic_file.h"
#include "platform/input/input.h"
#include "platform/os/data_folder.h"

namespace eng {

namespace {
struct AppBindings {
  BindingMap defaults;
  std::string fileName;
};
// Built on first use, so declareApp() may be called while other source files' statics are still
// being set up.
AppBindings& app() {
  static AppBindings a;
  return a;
}
constexpr float kStickTakesOver = 1.0f / 3;
}  // namespace

void InputBindings::declareApp(BindingMap defaults, std::string fileName) {
  app() = AppBindings{std::move(defaults), std::move(fileName)};
}

const BindingMap& InputBindings::appDefaults() {
  return app().defaults;
}

const std::string& InputBindings::appFileName() {
  return app().fileName;
}

// map_ is a copy, so the player's changes leave the declared defaults alone. keys_ keeps a pointer
// to it, so map_ has to be edited in place.
InputBindings::InputBindings(Engine& e)
    : engine_(e), map_(app().defaults), keys_(e.system<Input>(), &map_) {}

std::string InputBindings::filePath() const {
  return app().fileName.empty() ? std::string() : dataFile(app().fileName).string();
}

void InputBindings::ensureLoaded() {
  if (loaded_) return;
  // Set before reading, so a failed read is not tried again and its fault is logged once.
  loaded_ = true;
  const std::string path = filePath();
  if (path.empty() || map_.empty()) return;
  std::string error;
  const std::optional<std::string> text = readTextFile(path, BindingMap::kMaxFileBytes, &error);
  if (!text) {
    if (!error.empty()) {
      faults_.push_back(path + ": " + error + "; the default controls are used");
      Log::error(faults_.back());
    }
    return;
  }
  for (std::string& f : map_.read(*text, path)) {
    Log::error("controls: " + f);
    faults_.push_back(std::move(f));
  }
}

const BindingMap& InputBindings::map() {
  ensureLoaded();
  return map_;
}

const std::vector<std::string>& InputBindings::loadFaults() {
  ensureLoaded();
  return faults_;
}

bool InputBindings::rebind(const std::string& action, InputDevice d, const std::string& input) {
  ensureLoaded();
  // Must come before the map changes, or the release would look up the new binding and leave the
  // old action held. Inputs are let go even when the new binding is refused.
  keys_.releaseAll();
  return map_.rebind(action, d, input);
}

void InputBindings::resetToDefaults() {
  ensureLoaded();
  keys_.releaseAll();
  map_.resetToDefaults();
}

bool InputBindings::save() {
  // Without this, a save before any other use would replace the player's file with the defaults.
  ensureLoaded();
  const std::string path = filePath();
  if (path.empty()) return false;
  const std::string text = map_.write();
  std::string error;
  if (!writeFileAtomically(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                           &error)) {
    Log::error("controls: " + path + " not saved: " + error);
    return false;
  }
  return true;
}

void InputBindings::key(const std::string& name, bool down) {
  ensureLoaded();
  if (down && capturing_ == InputDevice::Keyboard && !name.empty()) {
    // The press never reaches keys_, so the later release of a key not held before is ignored
    // there.
    capturing_.reset();
    captured_ = name;
    return;
  }
  keys_.key(name, down);
}

void InputBindings::button(const std::string& name, bool down) {
  ensureLoaded();
  if (down) driving_ = DrivingDevice::Gamepad;
  if (down && capturing_ == InputDevice::Gamepad && !name.empty()) {
    capturing_.reset();
    captured_ = name;
    return;
  }
  keys_.button(name, down);
}

void InputBindings::stick(const std::string& axis, float value) {
  ensureLoaded();
  // Either direction counts: -0.4 switches to the gamepad, 0.3 does not. NaN fails the comparison
  // and switches nothing.
  if (std::fabs(value) > kStickTakesOver) driving_ = DrivingDevice::Gamepad;
  keys_.stick(axis, value);
}

void InputBindings::capture(InputDevice d) {
  captured_.reset();
  capturing_ = d;
}

std::optional<std::string> InputBindings::takeCaptured() {
  std::optional<std::string> c = std::move(captured_);
  // A moved-from optional still holds a value, so it is emptied here to be handed out only once.
  captured_.reset();
  return c;
}

void InputBindings::beforeUpdate() {
  // Resting or moving fingers do not count, so a gamepad can take over while a finger stays on the
  // screen.
  for (const Touch& t : engine_.system<Input>().touches())
    if (t.phase == TouchPhase::Began) driving_ = DrivingDevice::Touch;
}

}  // namespace eng
