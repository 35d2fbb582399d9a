/*
 * Supplies target points across a lane and keeps an occupied flag from trigger events. Both
 * trigger hooks use the same filter, so what can set the flag can also clear it.
 */
#include "ai/way_point.h"

#include "ai/ai_player.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

void WayPoint::describe(eng::TypeBuilder& t) {
  t.field("PreviousWayPoint", &WayPoint::PreviousWayPoint)
      .field("NextWayPoint", &WayPoint::NextWayPoint)
      .field("Width", &WayPoint::Width)
      .atLeast(0)
      .field("Branches", &WayPoint::Branches)
      .field("BranchRatio", &WayPoint::BranchRatio)
      .range(0, 1)
      .state("isOccupied", &WayPoint::isOccupied);
}

eng::Vec3 WayPoint::GetPosition() const {
  return GetPosition(aiRandom());
}

eng::Vec3 WayPoint::GetPosition(eng::Random& draw) const {
  const eng::Transform& tr = transform();
  const eng::Vec3 half = tr.right() * (Width / 2);
  const eng::Vec3 a = tr.position() + half;
  const eng::Vec3 b = tr.position() - half;
  // At Width 0 nothing is drawn, so the random stream does not advance.
  const float t = Width > 0 ? draw.value() : 0;
  // With Width 4 and t 0.25, a lies 2 to the right and the result 1 to the right.
  return a + t * (b - a);
}

bool WayPoint::occupies(const eng::Collider& other) {
  if (other.isTrigger()) return false;
  const eng::SceneObject& body = other.bodyObject();
  return body.compareTag("TrafficCar") || isPlayerBody(body);
}

void WayPoint::onTriggerEnter(eng::Collider& other) {
  if (occupies(other)) isOccupied = true;
}

void WayPoint::onTriggerExit(eng::Collider& other) {
  if (occupies(other)) isOccupied = false;
}
