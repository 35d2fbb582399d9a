/*
 * Walks a figure along a list of points: the frame update moves it toward the point at i, and
 * touching a tagged trigger moves i on. DroppingManager fills the list and sets walkPlz.
 */
#include "quests/move_to_yourpoint.h"

#include "platform/core/scene_object.h"
#include "platform/media/animator.h"
#include "platform/physics/collider.h"

void MoveToYourpoint::describe(eng::TypeBuilder& t) {
  t.field("MoToThisPoints", &MoveToYourpoint::MoToThisPoints)
      .field("i", &MoveToYourpoint::i)
      .atLeast(0)
      .field("walkPlz", &MoveToYourpoint::walkPlz);
}

void MoveToYourpoint::onCreate() {
  instance = this;
}

void MoveToYourpoint::onUpdate() {
  if (!walkPlz || i < 0 || i >= static_cast<int>(MoToThisPoints.size())) return;
  eng::SceneObject* point = MoToThisPoints[i].get();
  if (!point) return;
  eng::Transform& t = transform();
  const eng::Vec3 to = point->transform().position();
  // The step is per frame, not per second: 60 frames a second give 3.6 m/s, 30 give 1.8.
  t.setPosition(eng::moveTowards(t.position(), to, kStep));
  t.lookAt(to);
  // Played only when another state is current, so the walk is not started over every frame.
  if (eng::Animator* a = object().getComponentInChildren<eng::Animator>())
    if (a->currentStateName() != "Walk") a->play("Walk");
}

void MoveToYourpoint::onTriggerEnter(eng::Collider& other) {
  if (!other.object().compareTag("passangerWaypoint")) return;
  if (i > static_cast<int>(MoToThisPoints.size())) return;
  const int reached = i++;
  // reached holds the index from before the increment, so 4 means the fifth point.
  if (reached == 4) object().setActive(false);
}
