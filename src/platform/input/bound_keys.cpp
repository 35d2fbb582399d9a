/*
 * Translates physical presses and stick positions into writes on the input model. key() and
 * button() keep sets of what is physically down, and hold() counts how many inputs share an
 * action's key. Axes are not tracked by difference: updateAxes() recomputes the sums from those
 * sets and the sticks. Releases find their actions through the current map, so bindings may change
 * only while nothing is held.
 */
#include "platform/input/bound_keys.h"

#include <algorithm>
#include <cmath>

#include "platform/input/binding_map.h"
#include "platform/input/input.h"

namespace eng {

namespace {
bool anyHeld(const std::vector<std::string>& inputs, const std::set<std::string>& held) {
  return std::any_of(inputs.begin(), inputs.end(),
                     [&](const std::string& i) { return held.count(i) != 0; });
}
}  // namespace

void BoundKeys::setMap(const BindingMap* map) {
  // Must run while map_ is still the old map, or the old actions' counts would never drop.
  releaseAll();
  map_ = map;
}

void BoundKeys::hold(const std::string& name, bool down) {
  int& n = holds_[name];
  const int before = n;
  // With two keys on one action the count goes 0, 1, 2, 1, 0: one press at the first step, one
  // release at the last.
  n = std::max(0, n + (down ? 1 : -1));
  if (before == 0 && n > 0) input_.pressKey(name);
  if (before > 0 && n == 0) input_.releaseKey(name);
}

void BoundKeys::key(const std::string& name, bool down) {
  if (name.empty() || down == (keys_.count(name) != 0)) return;
  down ? keys_.insert(name).second : keys_.erase(name);
  bool heldAsAction = false;
  if (map_)
    for (size_t i : map_->actionsOf(InputDevice::Keyboard, name)) {
      const BoundAction& a = map_->actions()[i];
      if (a.onAxis()) continue;
      hold(a.key(), down);
      heldAsAction = heldAsAction || a.key() == name;
    }
  // An action with this same key name has already gone through hold(); a direct release here would
  // drop it while another input still holds it.
  if (!heldAsAction) down ? input_.pressKey(name) : input_.releaseKey(name);
  updateAxes();
}

void BoundKeys::button(const std::string& name, bool down) {
  if (name.empty() || down == (buttons_.count(name) != 0)) return;
  down ? buttons_.insert(name).second : buttons_.erase(name);
  if (map_)
    for (size_t i : map_->actionsOf(InputDevice::Gamepad, name)) {
      const BoundAction& a = map_->actions()[i];
      if (!a.onAxis()) hold(a.key(), down);
    }
  updateAxes();
}

void BoundKeys::stick(const std::string& axis, float value) {
  sticks_[axis] = std::isnan(value) ? 0.0f : value;
  updateAxes();
}

void BoundKeys::releaseAll() {
  // Walks a copy, because key() erases from keys_.
  for (const std::string& k : std::set<std::string>(keys_)) key(k, false);
  for (const std::string& b : std::set<std::string>(buttons_)) button(b, false);
  // Zeroed rather than erased: updateAxes() writes only axes present in its sum, so a missing one
  // would keep its last push.
  for (auto& [axis, v] : sticks_) v = 0;
  updateAxes();
}

void BoundKeys::updateAxes() {
  std::map<std::string, float, std::less<>> sum;
  for (const auto& [axis, v] : sticks_) sum[axis] += v;
  if (map_)
    for (const BoundAction& a : map_->actions()) {
      if (!a.onAxis()) continue;
      // Creates the entry even with nothing held, so a released axis returns to 0. Several held
      // inputs of one action count once: direction -1 with the stick at 0.5 gives -0.5.
      float& v = sum[a.axis];
      if (anyHeld(map_->bindings(a.name, InputDevice::Keyboard), keys_) ||
          anyHeld(map_->bindings(a.name, InputDevice::Gamepad), buttons_))
        v += static_cast<float>(a.direction);
    }
  for (const auto& [axis, raw] : sum) {
    const float v = std::clamp(raw, -1.0f, 1.0f);
    auto it = written_.find(axis);
    if (it != written_.end() && it->second == v) continue;
    // An axis first seen at rest has nothing to undo: leave the model's value as it is.
    if (it == written_.end() && v == 0) {
      written_.emplace(axis, 0.0f);
      continue;
    }
    written_[axis] = v;
    input_.setAxis(axis, v);
  }
}

}  // namespace eng
