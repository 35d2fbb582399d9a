/*
 * Lets the player rebind actions row by row. A listen call stores the action and device it waits
 * for and starts a capture in the engine's InputBindings; onUpdate polls for the captured press,
 * binds it, saves it and redraws the rows. An empty action_ means the panel is idle, so each way
 * out of a wait clears it. The bindings live in InputBindings, and showRows reads them afresh each
 * time.
 */
#include "controls/controls_panel.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/core/type_registry.h"
#include "platform/input/input_bindings.h"

namespace {

// An empty list reads "none", which is what a row shows for a device with no binding; {"W", "Up"}
// reads "W, Up".
std::string joined(const std::vector<std::string>& names) {
  if (names.empty()) return "none";
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// A null row, a missing child or a child without a Text is passed over, so a scene may leave out
// any label.
void setLabel(eng::SceneObject* row, std::string_view path, const std::string& text) {
  if (!row) return;
  if (eng::SceneObject* o = row->findChild(path))
    if (eng::Text* t = o->getComponent<eng::Text>()) t->setText(text);
}

}  // namespace

void ControlsPanel::describe(eng::TypeBuilder& t) {
  t.field("rows", &ControlsPanel::rows)
      .field("status", &ControlsPanel::status)
      .state("listening", &ControlsPanel::listening)
      .state("conflicts", &ControlsPanel::conflicts)
      .op("Open", &ControlsPanel::Open)
      .op("Close", &ControlsPanel::Close)
      .op("ListenKeyboard", &ControlsPanel::ListenKeyboard)
      .op("ListenGamepad", &ControlsPanel::ListenGamepad)
      .op("ResetControls", &ControlsPanel::ResetControls);
}

void ControlsPanel::Open() {
  object().setActive(true);
  showRows();
}

void ControlsPanel::Close() {
  object().setActive(false);
}

std::string ControlsPanel::listening() const {
  return action_.empty() ? std::string() : action_ + " " + std::string(inputDeviceName(device_));
}

int ControlsPanel::conflicts() const {
  return static_cast<int>(engine().system<eng::InputBindings>().map().conflicts().size());
}

void ControlsPanel::onEnable() {
  showRows();
}

// The capture belongs to the shared InputBindings, so a wait left running here would still take a
// press after the panel has gone.
void ControlsPanel::onDisable() {
  if (action_.empty()) return;
  action_.clear();
  engine().system<eng::InputBindings>().cancelCapture();
}

void ControlsPanel::listen(std::string action, eng::InputDevice d) {
  eng::InputBindings& b = engine().system<eng::InputBindings>();
  // The row that listens, pressed again, stops: a player who changed their mind binds nothing.
  if (action == action_ && d == device_) {
    action_.clear();
    b.cancelCapture();
    showRows();
    showStatus("");
    return;
  }
  // An unknown action changes nothing: a wait already running for another row goes on.
  if (!b.map().find(action)) return;
  action_ = std::move(action);
  device_ = d;
  b.capture(d);
  showRows();
  showStatus(d == eng::InputDevice::Keyboard ? "Press a key for " + action_
                                             : "Press a gamepad button for " + action_);
}

void ControlsPanel::onUpdate() {
  if (action_.empty()) return;
  eng::InputBindings& b = engine().system<eng::InputBindings>();
  const std::optional<std::string> pressed = b.takeCaptured();
  if (!pressed) {
    // Something else ended the capture (another panel's listen): stop waiting.
    if (b.capturing() != device_) action_.clear(), showRows();
    return;
  }
  // The name is taken out and action_ emptied before showRows runs, or the row would still read
  // "press..." after its binding is made.
  const std::string action = std::move(action_);
  action_.clear();
  b.rebind(action, device_, *pressed);
  b.save();
  showRows();
  const std::vector<std::string> others = b.map().conflictsOf(action, device_);
  // Binding Horn to C while Camera holds it shows "Horn: C, also Camera".
  showStatus(action + ": " + *pressed + (others.empty() ? "" : ", also " + joined(others)));
}

void ControlsPanel::ResetControls() {
  eng::InputBindings& b = engine().system<eng::InputBindings>();
  // Only a wait of this panel's own is cancelled; a capture started elsewhere is left alone.
  if (!action_.empty()) b.cancelCapture();
  action_.clear();
  b.resetToDefaults();
  b.save();
  showRows();
  showStatus("Default controls");
}

void ControlsPanel::showRows() {
  eng::SceneObject* list = rows.get();
  if (!list) return;
  const eng::BindingMap& map = engine().system<eng::InputBindings>().map();
  for (eng::SceneObject* row : list->children()) {
    // Children not named after an action, such as a heading, keep their texts.
    if (!map.find(row->name())) continue;
    std::vector<std::string> shared;
    for (eng::InputDevice d : {eng::InputDevice::Keyboard, eng::InputDevice::Gamepad}) {
      const bool waiting = action_ == row->name() && device_ == d;
      setLabel(row, d == eng::InputDevice::Keyboard ? "Keyboard/Label" : "Gamepad/Label",
               waiting ? "press..." : joined(map.bindings(row->name(), d)));
      // Both devices feed one list, so an action that clashes on keyboard and gamepad alike is
      // named once.
      for (std::string& o : map.conflictsOf(row->name(), d))
        if (std::find(shared.begin(), shared.end(), o) == shared.end())
          shared.push_back(std::move(o));
    }
    // The empty case is tested here because joined would turn it into "also none".
    setLabel(row, "Conflict", shared.empty() ? "" : "also " + joined(shared));
  }
}

void ControlsPanel::showStatus(const std::string& text) {
  if (eng::Text* t = status.get()) t->setText(text);
}
