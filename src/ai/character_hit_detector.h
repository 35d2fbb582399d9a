#pragma once
// The touch of a waypoint pedestrian: when a solid collider of the player's (ai_player.h) comes
// into the pedestrian's trigger, its mind is hit (HumanAI::ToggleHit(true)) and, 120 frames
// later, let go (ToggleHit(false)); touches meanwhile count for nothing.
// Scene fields: AI (the pedestrian's HumanAI). State: Once, AnimationFrameCounter.
// Hooks: onTriggerEnter, onUpdate.
#include "platform/core/component.h"
#include "platform/core/handle.h"

class HumanAI;

class CharacterHitDetector : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static constexpr int kHitFrames = 120;

  eng::Ref<HumanAI> AI;
  bool Once = false;
  int AnimationFrameCounter = 0;

 protected:
  void onTriggerEnter(eng::Collider& other) override;
  void onUpdate() override;
};
