/*
 * Answers which object the player controls and gives the town its own random draws. The collider
 * test rests on the body test, which takes the tag or identity with aiPlayer. A stream number
 * comes from the spawner's path and is mixed with the town's constant in aiRandom.
 */
#include "ai/ai_player.h"

#include <limits>

#include "ai/life_parent.h"
#include "core/game_manager.h"
#include "platform/core/name.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace {
// "town" in letters: any fixed number gives a stream apart from the shared one.
constexpr uint64_t kTownStream = 0x746f776e;
}  // namespace

eng::SceneObject* aiPlayer() {
  const GameManager* gm = GameManager::Instance.get();
  return gm ? gm->ActivePlayer.get() : nullptr;
}

bool isPlayerBody(const eng::SceneObject& body) {
  return body.compareTag("Player") || &body == aiPlayer();
}

bool isPlayerCollider(const eng::Collider& c) {
  return !c.isTrigger() && isPlayerBody(c.bodyObject());
}

float distanceToPlayer(const eng::Vec3& p) {
  const eng::SceneObject* player = aiPlayer();
  // Infinity is below no range, so callers need no separate case for a missing player.
  if (!player) return std::numeric_limits<float>::infinity();
  return glm::distance(player->transform().position(), p);
}

// Setting the low bit makes hashes 6 and 7 both give 7.
uint64_t aiStreamNamed(const eng::SceneObject& spawner) {
  // Never 0, the town's own.
  return eng::fnv1a(spawner.path()) | 1;
}

uint64_t aiStreamOf(const eng::SceneObject& o) {
  const LifeParent* link = o.getComponentInParent<LifeParent>();
  const eng::SceneObject* spawner = link ? link->MyParent.get() : nullptr;
  return spawner ? aiStreamNamed(*spawner) : 0;
}

eng::Random& aiRandom(uint64_t stream) {
  return eng::randomStream(kTownStream ^ stream);
}
