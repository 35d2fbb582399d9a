/*
 * Runs a timed hide each time the component is enabled. A LifeTime written while it is disabled
 * counts for the next showing alone, since onEnable reads it and onDisable puts the first value
 * back.
 */
#include "core/deactive_delay.h"

#include "platform/core/scene_object.h"

void DeactiveDelay::describe(eng::TypeBuilder& t) {
  t.field("LifeTime", &DeactiveDelay::LifeTime).atLeast(0);
}

void DeactiveDelay::onCreate() {
  initial_ = LifeTime;
}

void DeactiveDelay::onEnable() {
  startSequence(hideLater(LifeTime));
}

void DeactiveDelay::onDisable() {
  stopAllSequences();  // switched off without its object: no hide comes later
  LifeTime = initial_;
}

eng::Sequence<> DeactiveDelay::hideLater(float seconds) {
  co_await eng::wait::seconds(seconds);
  object().setActive(false);
}
