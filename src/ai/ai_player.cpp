#include "ai/ai_player.h"

#include <limits>

#include "core/game_manager.h"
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
  if (!player) return std::numeric_limits<float>::infinity();
  return glm::distance(player->transform().position(), p);
}

eng::Random& aiRandom() {
  return eng::randomStream(kTownStream);
}
