#pragma once
// Animator: named parameters (bool, int, float, trigger) and states with a normalised time,
// modelled headless. States are declared in scene data with their clip lengths. The game plays
// states by name; simple transitions may also be declared in data (a trigger, a bool value or the
// state's exit time leads from one state, or from any, to another). A hook runs when a state is
// left.
//
// The current state's normalised time advances each frame by frame time x the animator's speed
// x the state's speed / the clip length: 1.0 per pass of the clip. A looping state keeps counting
// (2.5 = half-way through the third pass); a state that does not loop holds at 1.
// Transitions are checked once per frame after the time has advanced; the first one that applies
// is taken, and a trigger it requires is used up. Other triggers stay set until reset.
// Events (data: {"state": "Shoot", "time": 0.25, "function": "ActivateGunMuzzle"}) call an
// operation by name on the animator's object (every component there that has it, a named message)
// each time the state's normalised time passes `time` within a pass of the clip: once per pass of
// a looping state, once for a state that does not loop. They run in the frame's update, after the
// time has advanced and before the transitions are checked; one at time 0 runs on the first
// update after the state is entered. An event nobody receives is logged as an error.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/listener_list.h"
#include "platform/core/name.h"

namespace eng {

struct AnimatorClipInfo {
  std::string clipName;
  float length = 1;  // seconds
  float weight = 1;
};

struct AnimatorStateDef {
  std::string name;
  std::string clip;
  float length = 1;  // seconds; zero or less plays as an instant clip
  bool loop = true;
  float speed = 1;
  static void describe(RecordBuilder<AnimatorStateDef>& b);
};

// Every condition given must hold; a transition with no condition is never taken.
struct AnimatorTransitionDef {
  std::string from;  // empty: from any state other than `to`
  std::string to;
  std::string trigger;   // a trigger that must be set (and is used up)
  std::string boolName;  // a bool that must equal boolValue
  bool boolValue = true;
  float exitTime = -1;  // when >= 0: the normalised time the state must have reached
  static void describe(RecordBuilder<AnimatorTransitionDef>& b);
};

struct AnimatorEventDef {
  std::string state;
  float time = 0;  // normalised, within one pass: 0 to 1
  std::string function;
  static void describe(RecordBuilder<AnimatorEventDef>& b);
};
struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // 1.0 per completed pass of the clip
  float length = 1;
  bool loop = true;
  bool isName(const std::string& n) const { return name == n; }
};

class Animator : public Component {
 public:
  static void describe(TypeBuilder& t);

  std::vector<AnimatorStateDef> states;
  std::vector<AnimatorTransitionDef> transitions;
  std::vector<AnimatorEventDef> events;
  std::string defaultState;  // entered when the animator is created; empty: the first state
  float speed = 1;
  bool unscaledTime = false;  // advance by real time (runs during a pause)
  std::string avatar;         // the rig the clips drive; only kept

  void setBool(const std::string& name, bool v);
  bool getBool(const std::string& name) const;
  void setInteger(const std::string& name, int v);
  int getInteger(const std::string& name) const;
  void setFloat(const std::string& name, float v);
  float getFloat(const std::string& name) const;
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  bool isTriggerSet(const std::string& name) const;
  // How many times a trigger has been set since the animator was made.
  int triggerCount(const std::string& name) const;

  bool hasState(const std::string& name) const;
  // Plays a state from a normalised time (layer 0 only is modelled; other layers read as it).
  // An unknown state is logged as a warning and changes nothing.
  void play(const std::string& state, int layer = 0, float normalizedTime = 0);
  // An empty name and normalised time 0 before any state was entered.
  AnimatorStateInfo currentState(int layer = 0) const;
  // The current state's name and normalised time on layer 0 (what scripts read).
  const std::string& currentStateName() const { return current_; }
  float normalizedTime() const { return normalized_; }
  // The current state's clip; empty when the state has none.
  std::vector<AnimatorClipInfo> currentClips(int layer = 0) const;
  // Called with the state's name when a state is left for another one (playing the current
  // state again only rewinds it). The single hook runs first, then the listeners.
  void setOnStateExit(std::function<void(const std::string&)> fn) { onExit_ = std::move(fn); }
  ListenerList<const std::string&>& stateExitListeners() { return exitListeners_; }

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  const AnimatorStateDef* findState(const std::string& name) const;
  bool applies(const AnimatorTransitionDef& t) const;
  void enter(const AnimatorStateDef& s, float normalizedTime);
  // Runs the events of the current state passed between from (exclusive) and to (inclusive);
  // false when one of them destroyed this animator or left the state.
  bool fireEvents(float from, float to);

  std::map<std::string, bool> bools_, triggers_;
  std::map<std::string, int> ints_, triggerCounts_;
  std::map<std::string, float> floats_;
  std::string current_;
  std::string currentClip_;
  float currentLength_ = 1;
  float currentSpeed_ = 1;
  bool currentLoop_ = true;
  float normalized_ = 0;
  int setTriggers_ = 0;           // triggers set now, so transitions on none are passed by at once
  float eventsFrom_ = 0;          // where the next update's events start (just before an entry)
  std::vector<Name> eventNames_;  // events' functions, interned once
  std::function<void(const std::string&)> onExit_;
  ListenerList<const std::string&> exitListeners_;
};

}  // namespace eng
