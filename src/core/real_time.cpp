/*
 * Serves the engine's unscaled clock through static calls that need no component instance; both
 * give 0 when no engine is current.
 */
#include "core/real_time.h"

#include "platform/core/engine.h"

void RealTime::describe(eng::TypeBuilder& t) {
  t.state("time", &RealTime::now).state("deltaTime", &RealTime::frame);
}

double RealTime::time() {
  const eng::Engine* e = eng::Engine::current();
  return e ? e->time().unscaledTime() : 0;
}

float RealTime::deltaTime() {
  const eng::Engine* e = eng::Engine::current();
  return e ? e->time().unscaledDelta() : 0;
}
