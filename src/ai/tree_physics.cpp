/*
 * Moves a tree through standing, fallen, hidden and standing again, with two flags marking the
 * stage. A player's hit sets Once and schedules the hiding; the hiding sets Hit, and only with
 * both set does the update measure the player's distance and restore the tree.
 */
#include "ai/tree_physics.h"

#include "ai/ai_player.h"
#include "platform/core/scene_object.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_types.h"

void TreePhysics::describe(eng::TypeBuilder& t) {
  t.field("CullDistance", &TreePhysics::CullDistance)
      .atLeast(0)
      .state("Once", &TreePhysics::Once)
      .state("Hit", &TreePhysics::Hit)
      .state("OriginalPosition", &TreePhysics::OriginalPosition)
      .state("OriginalRotation", &TreePhysics::OriginalRotation)
      .state("RBody", &TreePhysics::RBody)
      .op("InactiveTree", &TreePhysics::InactiveTree)
      .op("ReactivateTree", &TreePhysics::ReactivateTree);
}

void TreePhysics::onCreate() {
  RBody = object().getComponent<eng::Rigidbody>();
  if (eng::Rigidbody* body = RBody.get()) body->sleep();
}

void TreePhysics::onStart() {
  OriginalPosition = transform().position();
  OriginalRotation = transform().rotation();
}

void TreePhysics::onCollisionEnter(const eng::Collision& c) {
  // Once also drops later hits, so one fall schedules one hiding.
  if (Once || !c.collider || !isPlayerCollider(*c.collider)) return;
  Once = true;
  invoke("InactiveTree", kLieFor);
}

void TreePhysics::show(bool on) {
  if (auto* box = object().getComponent<eng::BoxCollider>()) box->setEnabled(on);
  if (auto* mesh = object().getComponent<eng::MeshRenderer>()) mesh->setEnabled(on);
}

void TreePhysics::InactiveTree() {
  show(false);
  // Until Hit is set the fallen tree cannot be restored, however far the player goes.
  Hit = true;
}

void TreePhysics::onUpdate() {
  if (!Once || !Hit) return;
  if (eng::Rigidbody* body = RBody.get()) body->wakeUp();
  // Measured from where the tree grew, so a body that has rolled away does not change the result.
  if (distanceToPlayer(OriginalPosition) > CullDistance) ReactivateTree();
}

void TreePhysics::ReactivateTree() {
  transform().setPositionAndRotation(OriginalPosition, OriginalRotation);
  show(true);
  if (eng::Rigidbody* body = RBody.get()) body->sleep();
  // Both flags go back to false, so the tree can be knocked down again.
  Once = false;
  Hit = false;
}
