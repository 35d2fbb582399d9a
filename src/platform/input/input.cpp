/*
 * Stores the current axes, keys, touches and tilt, plus the edges of the current frame. Setters
 * report to the tap first and then change the state, so a listener still sees the model as it was
 * before the event. Key edges live in two sets beside the held set, touch edges in each touch's
 * phase. endOfFrame() wipes the edges and keeps what is still held.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace eng {

void Input::notify(const InputEvent& e) {
  if (tap_ && !engine_.stepping()) tap_(e);
}

void Input::tell(InputEvent::Kind k, const std::string& text, int id, float x, float y, float z) {
  if (!tap_ || engine_.stepping()) return;
  InputEvent e;
  e.kind = k;
  e.text = text;
  e.id = id;
  e.x = x;
  e.y = y;
  e.z = z;
  tap_(e);
}

void Input::setAxis(const std::string& name, float value) {
  // NaN is tested first because clamp would let it through. The tap compares clamped values, so
  // 1.4 set after 1.7 is not told: both are stored as 1.
  const float v = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
  // An axis never set reads 0, so setting it to 0 changes nothing a reader sees.
  if (tap_ && axis(name) != v) tell(InputEvent::Kind::Axis, name, 0, v);
  axes_[name] = v;
}

float Input::axis(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::pressKey(const std::string& name) {
  if (tap_ && !held_.count(name)) tell(InputEvent::Kind::KeyDown, name);
  // insert() tells whether the key was new, so a repeat adds no edge. A key pressed and released
  // within one frame ends up in both down_ and up_, though no longer held.
  if (held_.insert(name).second) down_.insert(name);
}

void Input::releaseKey(const std::string& name) {
  if (tap_ && held_.count(name)) tell(InputEvent::Kind::KeyUp, name);
  if (held_.erase(name)) up_.insert(name);
}

bool Input::key(const std::string& name) const {
  return held_.count(name) != 0;
}
bool Input::keyDown(const std::string& name) const {
  return down_.count(name) != 0;
}
bool Input::keyUp(const std::string& name) const {
  return up_.count(name) != 0;
}

// The pointer leads into touches_, so it must not be kept across beginTouch(), reset() or
// endOfFrame().
const Touch* Input::findTouch(int id) const {
  for (const Touch& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

void Input::beginTouch(int id, const Vec2& position) {
  tell(InputEvent::Kind::TouchBegin, {}, id, position.x, position.y);
  touches_.erase(
      std::remove_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; }),
      touches_.end());
  touches_.push_back(Touch{id, position, Vec2(0), TouchPhase::Began});
}

void Input::moveTouch(int id, const Vec2& position) {
  tell(InputEvent::Kind::TouchMove, {}, id, position.x, position.y);
  for (Touch& t : touches_) {
    if (t.id != id || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    // Adds up over several moves in one frame: x going 10, 13, 18 gives a delta of 8.
    t.deltaPosition += position - t.position;
    t.position = position;
    // A touch that began this frame reads as begun until the frame is over.
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
  }
}

// The first final phase wins: a cancel after an end in the same frame leaves the touch Ended.
void Input::endTouchAs(int id, TouchPhase phase) {
  for (Touch& t : touches_)
    if (t.id == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
      t.phase = phase;
}

void Input::endTouch(int id) {
  tell(InputEvent::Kind::TouchEnd, {}, id);
  endTouchAs(id, TouchPhase::Ended);
}
void Input::cancelTouch(int id) {
  tell(InputEvent::Kind::TouchCancel, {}, id);
  endTouchAs(id, TouchPhase::Canceled);
}

void Input::setAcceleration(const Vec3& a) {
  if (tap_ && a != acceleration_) tell(InputEvent::Kind::Tilt, {}, 0, a.x, a.y, a.z);
  acceleration_ = a;
}

void Input::reset() {
  // Held keys are dropped without entering up_, so a reset gives no keyUp edge.
  tell(InputEvent::Kind::Reset);
  axes_.clear();
  held_.clear();
  down_.clear();
  up_.clear();
  touches_.clear();
  acceleration_ = Vec3(0, 0, -1);
}

void Input::endOfFrame() {
  down_.clear();
  up_.clear();
  // Ended touches were seen for one frame; the rest hold still until moved again.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended ||
                                         t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  // Only live touches are left here, so setting them all to Stationary cannot revive an ended one.
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0);
  }
}

}  // namespace eng
