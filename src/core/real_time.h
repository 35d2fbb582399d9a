#pragma once
// The unscaled clock for code and scenes that must run while the game is paused: time (real
// seconds since the engine started) and deltaTime (the last frame's real length), neither
// touched by the time scale. A component so a scene can show it; the values are the running
// engine's.
//
// State: time, deltaTime.
#include "platform/core/component.h"

class RealTime : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  static double time();
  static float deltaTime();

 private:
  double now() const { return time(); }
  float frame() const { return deltaTime(); }
};
