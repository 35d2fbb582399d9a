/*
 * Turns a touch by the player into a hit that lasts a fixed number of updates, with Once both
 * marking the hit and shutting out further touches.
 */
#include "ai/character_hit_detector.h"

#include "ai/ai_player.h"
#include "ai/human_ai.h"

void CharacterHitDetector::describe(eng::TypeBuilder& t) {
  t.field("AI", &CharacterHitDetector::AI)
      .state("Once", &CharacterHitDetector::Once)
      .state("AnimationFrameCounter", &CharacterHitDetector::AnimationFrameCounter);
}

void CharacterHitDetector::onTriggerEnter(eng::Collider& other) {
  if (Once || !isPlayerCollider(other)) return;
  if (HumanAI* mind = AI.get()) mind->ToggleHit(true);
  Once = true;
  AnimationFrameCounter = kHitFrames;
}

void CharacterHitDetector::onUpdate() {
  if (!Once) return;
  // Set to 120, the counter reads 1 at the 120th update, which ends the hit.
  if (AnimationFrameCounter-- > 1) return;
  if (HumanAI* mind = AI.get()) mind->ToggleHit(false);
  Once = false;
}
