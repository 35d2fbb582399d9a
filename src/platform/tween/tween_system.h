#pragma once
// The tweening kit: values of scene objects moved from where they are to an end value over some
// seconds, along an easing curve (ease.h), once or in loops. One per engine
// (engine.system<TweenSystem>()), stepped once a frame before the components' onUpdate.
//
//   TweenSystem& tweens = engine().system<TweenSystem>();
//   tweens.scale(*badge, Vec3(1.2f), 0.6f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
//   tweens.move(*door, Vec3(0, 0, 1), 0.5f).relative().onComplete([] { ... });
//
// What a tween moves (TweenProperty): the object's world position, local position, local scale,
// local Euler angles, its RectLayout's anchored position or size, the alpha of its Image and
// Text, or its Image's fill. A UI property on an object without that component moves nothing.
//
// Timing: the start value is taken when the delay is over (the value the property has then), so a
// tween made now and started a frame later begins from where the object is then. A tween made
// during the step does not move until the next one. Game time by default (a paused game holds
// its tweens); realTime() runs on the unscaled clock. A tween of no duration lands at once.
//
// Loops: `loops` passes over the way (1 by default; -1 for ever). Restart jumps back to the start
// each pass, Yoyo goes back and forth (the curve run backwards on the way back), Incremental goes
// on by the same way each pass. A finished tween leaves its property at its last value, runs its
// onComplete once, and is gone.
//
// A tween whose object is destroyed ends without its onComplete. Options set through TweenRef
// right after the tween is made apply from its start; an id that has ended is ignored by every
// call. No heap allocation while tweens run, once the pool has room for as many as run at once.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/system.h"
#include "platform/core/value_type.h"
#include "platform/tween/ease.h"

namespace eng {

class Engine;
class Image;
class RectLayout;
class SceneObject;
class Text;

enum class TweenProperty {
  Position = 0,  // world position
  LocalPosition = 1,
  LocalScale = 2,
  LocalEulerAngles = 3,  // degrees, each axis on its own
  AnchoredPosition = 4,  // RectLayout: x, y
  SizeDelta = 5,         // RectLayout: x, y
  Alpha = 6,             // Image and Text colour alpha: x
  ImageFill = 7,         // Image fill amount: x
};
inline EnumInfo describeEnum(TweenProperty) {
  static constexpr EnumValue values[] = {
      {"Position", 0},         {"LocalPosition", 1}, {"LocalScale", 2}, {"LocalEulerAngles", 3},
      {"AnchoredPosition", 4}, {"SizeDelta", 5},     {"Alpha", 6},      {"ImageFill", 7}};
  return {"TweenProperty", values};
}

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };
inline EnumInfo describeEnum(LoopType) {
  static constexpr EnumValue values[] = {{"Restart", 0}, {"Yoyo", 1}, {"Incremental", 2}};
  return {"LoopType", values};
}

// A tween's identity; none (false) when made from nothing. It stays valid to pass after the tween
// has ended: the system then ignores it.
struct TweenId {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0: none
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(const TweenId&, const TweenId&) = default;
};

class TweenSystem;

// The options of a tween just made, in a chain: tweens.move(...).ease(...).loops(...).
class TweenRef {
 public:
  TweenRef(TweenSystem* system, TweenId id) : system_(system), id_(id) {}
  TweenRef& ease(Ease curve);
  TweenRef& delay(float seconds);
  // count passes (-1: for ever; 0 counts as 1).
  TweenRef& loops(int count, LoopType type = LoopType::Restart);
  TweenRef& realTime(bool on = true);
  // The end value is added to the start value rather than reached.
  TweenRef& relative(bool on = true);
  // Runs from the end value to the value the property had at the start.
  TweenRef& from(bool on = true);
  TweenRef& onComplete(std::function<void()> done);
  TweenId id() const { return id_; }
  operator TweenId() const { return id_; }

 private:
  TweenSystem* system_;
  TweenId id_;
};

class TweenSystem : public System {
 public:
  explicit TweenSystem(Engine& e);

  // Moves `property` of `target` to `end` (the numbers the property uses, from x on) in
  // `duration` seconds.
  TweenRef to(SceneObject& target, TweenProperty property, const Vec4& end, float duration);
  TweenRef move(SceneObject& target, const Vec3& end, float duration) {
    return to(target, TweenProperty::Position, Vec4(end, 0), duration);
  }
  TweenRef localMove(SceneObject& target, const Vec3& end, float duration) {
    return to(target, TweenProperty::LocalPosition, Vec4(end, 0), duration);
  }
  TweenRef scale(SceneObject& target, const Vec3& end, float duration) {
    return to(target, TweenProperty::LocalScale, Vec4(end, 0), duration);
  }
  TweenRef rotate(SceneObject& target, const Vec3& endEuler, float duration) {
    return to(target, TweenProperty::LocalEulerAngles, Vec4(endEuler, 0), duration);
  }
  TweenRef anchorMove(SceneObject& target, const Vec2& end, float duration) {
    return to(target, TweenProperty::AnchoredPosition, Vec4(end, 0, 0), duration);
  }
  TweenRef fade(SceneObject& target, float alpha, float duration) {
    return to(target, TweenProperty::Alpha, Vec4(alpha, 0, 0, 0), duration);
  }

  bool isRunning(TweenId id) const { return live(id) != nullptr; }
  // Ends the tween; with `complete` its property lands on its final value and its onComplete
  // runs first.
  void kill(TweenId id, bool complete = false);
  // Every tween of this object; how many there were.
  int killAll(const SceneObject& target, bool complete = false);
  int running() const { return running_; }
  // Room for this many tweens at once without allocating.
  void reserve(size_t count);

  // The property's value now, as the tween reads it (unused numbers 0; Alpha 1 without an Image
  // or Text), and a write of it.
  static Vec4 read(SceneObject& target, TweenProperty property);
  static void write(SceneObject& target, TweenProperty property, const Vec4& value);

  // Steps every tween by the frame's game or real time.
  void beforeUpdate() override;
  // The same with given seconds (the frame hook calls it).
  void advance(float gameSeconds, float realSeconds);

 private:
  friend class TweenRef;
  struct Slot {
    uint32_t generation = 1;
    bool alive = false;
    bool started = false;
    bool realTime = false;
    bool relative = false;
    bool from = false;
    TweenProperty property = TweenProperty::Position;
    Ease ease = Ease::Linear;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;  // seconds since the tween was made
    uint64_t bornAt = 0;
    Vec4 start{0}, end{0}, change{0};
    ObjectRef target;
    std::function<void()> onComplete;
  };

  Slot* live(TweenId id);
  const Slot* live(TweenId id) const;
  // Takes the start value; false when the target is gone.
  bool begin(Slot& s, SceneObject& target);
  // The value at `seconds` into the run (after the delay), and whether the run is over.
  Vec4 valueAt(const Slot& s, float seconds, bool& finished) const;
  void finish(uint32_t index, bool runCallback);
  void release(uint32_t index);

  Engine& engine_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  uint64_t advances_ = 0;
  int running_ = 0;
};

}  // namespace eng
