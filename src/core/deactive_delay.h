#pragma once
// Hides its object LifeTime seconds of game time after it is shown; when hidden (by that or
// anything else) LifeTime goes back to the value it had when the component was created.
//
// Scene fields: LifeTime (3, at least 0).
// Hooks: onCreate, onEnable, onDisable.
#include "platform/core/component.h"
#include "platform/core/sequence.h"

class DeactiveDelay : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  float LifeTime = 3;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  eng::Sequence<> hideLater(float seconds);
  float initial_ = 3;
};
