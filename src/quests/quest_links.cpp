/*
 * Looks up scene singletons afresh on each call, so callers hold no pointers of their own, and
 * chains the lookups so that a null at one step ends the rest. The remaining functions are plain
 * maths for stepping positions and rotations.
 */
#include "quests/quest_links.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/game_ui.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicles/driving_input.h"
#include "platform/vehicles/vehicle_manager.h"
#include "quests/find_and_draw_path.h"
#include "quests/quest.h"
#include "quests/quest_manager.h"
#include "quests/quest_part.h"

namespace quest_links {

eng::SceneObject& bodyOf(eng::Collider& c) {
  if (eng::Rigidbody* body = c.attachedRigidbody()) return body->object();
  return c.object();
}

bool bodyTagged(eng::Collider& c, const char* tag) {
  return bodyOf(c).compareTag(tag);
}

GameManager* gameManager() {
  return GameManager::Instance.get();
}

GameUI* hud() {
  return GameUI::instance.get();
}

FindAndDrawPath* route() {
  GameManager* gm = gameManager();
  // A drawPath of another type fails the cast and counts as no route, so the helpers below do
  // nothing.
  return gm ? dynamic_cast<FindAndDrawPath*>(gm->drawPath()) : nullptr;
}

void pointRouteAt(eng::SceneObject* target) {
  if (FindAndDrawPath* r = route()) {
    r->target = target;
    r->TogglePathRendering(true);
  }
}

void clearRoute() {
  if (FindAndDrawPath* r = route()) {
    r->target = nullptr;
    r->TogglePathRendering(false);
  }
}

Quest* currentQuest() {
  QuestManager* qm = QuestManager::instance.get();
  return qm ? qm->currentQuest.get() : nullptr;
}

QuestPart* currentPart() {
  Quest* q = currentQuest();
  return q ? q->currentQuestPart.get() : nullptr;
}

void advanceCurrentQuest() {
  if (Quest* q = currentQuest()) q->StartNextQuestPart();
}

eng::SceneObject* activePlayer() {
  GameManager* gm = gameManager();
  return gm ? gm->ActivePlayer.get() : nullptr;
}

bool playerDrives() {
  GameManager* gm = gameManager();
  return gm && gm->currentCarController.get();
}

eng::VehicleManager* vehicleKit(eng::SceneObject& anyObject) {
  return anyObject.engine().system<eng::DrivingInput>().manager();
}

eng::Vec3 moveTowards(const eng::Vec3& from, const eng::Vec3& to, float maxStep) {
  const eng::Vec3 d = to - from;
  const float dist = glm::length(d);
  // From 0 to 10 with a step of 3 the result is 3; from 8 it is 10 itself. The zero test also
  // guards the division below.
  if (dist <= maxStep || dist == 0) return to;
  return from + d / dist * maxStep;
}

float angleBetween(const eng::Quat& a, const eng::Quat& b) {
  // A quaternion and its negative are the same rotation, so the sign is dropped and the shorter
  // angle is measured.
  const float dot = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  // Rounding can lift the dot product above 1, where acos has no result. A dot of about 0.707
  // gives 2 * 45 = 90 degrees.
  return dot >= 1 ? 0 : 2 * std::acos(dot) * eng::kRad2Deg;
}

eng::Quat rotateTowards(const eng::Quat& from, const eng::Quat& to, float maxDegrees) {
  const float angle = angleBetween(from, to);
  if (angle <= maxDegrees || angle == 0) return to;
  // For rotations 90 degrees apart and a limit of 30, the fraction is 30 / 90, a third of the way.
  return eng::slerp(from, to, maxDegrees / angle);
}

}  // namespace quest_links
