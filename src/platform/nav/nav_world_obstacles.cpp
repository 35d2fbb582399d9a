// Obstacles: each enabled NavMeshObstacle is one tile cache obstacle, re-cut when it moves.
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_world.h"

namespace eng {

namespace {
constexpr float kRecutTurn = 5 * kDeg2Rad;

// Yaw about the vertical axis from the rotated forward vector: atan2(x, z) gives 0 along +z and a
// quarter turn along +x.
float headingOf(const Quat& r) {
  Vec3 f = r * kForward;
  // A nearly vertical forward has no usable horizontal part; the rotated up vector is then close
  // to level and still shows the turn.
  if (f.x * f.x + f.z * f.z < 1e-6f) f = r * kUp;  // pointing straight up or down
  return std::atan2(f.x, f.z);
}
}  // namespace

// Works out the shape to cut in world space: sideways it grows by the agent radius, downward by
// the agent height, and the top stays put. With a half height of 1 and an agent height of 2, the
// box gets half.y 2 and its center drops by 1, so it spans c.y - 3 to c.y + 1. A box keeps only
// its heading; tilt is dropped.
NavWorld::ObstacleCut NavWorld::cutOf(const NavMeshObstacle& o) const {
  const Transform::Pose pose = o.transform().worldPose();
  const Vec3 scale = glm::abs(pose.scale);
  const Vec3 c = pose.position + pose.rotation * (pose.scale * o.center);
  ObstacleCut cut;
  cut.box = o.shape == NavMeshObstacleShape::Box;
  const float grow = settings_.agentRadius, below = settings_.agentHeight;
  if (cut.box) {
    const Vec3 half = scale * glm::abs(o.size) * 0.5f;
    cut.yaw = headingOf(pose.rotation);
    cut.half = Vec3(half.x + grow, half.y + below * 0.5f, half.z + grow);
    cut.center = Vec3(c.x, c.y - below * 0.5f, c.z);
  } else {
    const float h = std::abs(o.height) * scale.y;
    cut.radius = std::abs(o.radius) * std::max(scale.x, scale.z) + grow;
    cut.height = h + below;
    cut.base = Vec3(c.x, c.y - h * 0.5f - below, c.z);
  }
  return cut;
}

// Compares with the cut last requested, not with the last frame, so slow drift adds up until it
// passes the threshold. A negative threshold counts as 0.
bool NavWorld::cutMoved(const ObstacleCut& was, const ObstacleCut& now, float threshold) const {
  if (was.box != now.box) return true;
  const float t = std::max(threshold, 0.0f);
  if (now.box) {
    float turn = std::abs(now.yaw - was.yaw);
    // Takes the short way round: from 3.1 to -3.1 the difference is 6.2, but the turn is about
    // 0.083 rad, just under the 5 degree limit.
    turn = std::min(turn, 2 * glm::pi<float>() - turn);
    return glm::distance(was.center, now.center) > t ||
           glm::any(glm::greaterThan(glm::abs(was.half - now.half), Vec3(1e-3f))) ||
           turn > kRecutTurn;
  }
  return glm::distance(was.base, now.base) > t || std::abs(was.radius - now.radius) > 1e-3f ||
         std::abs(was.height - now.height) > 1e-3f;
}

bool NavWorld::addCut(ObstacleEntry& e) {
  const ObstacleCut& c = e.cut;
  dtObstacleRef ref = 0;
  const dtStatus st = c.box ? tileCache_->addBoxObstacle(&c.center.x, &c.half.x, c.yaw, &ref)
                            : tileCache_->addObstacle(&c.base.x, c.radius, c.height, &ref);
  if (dtStatusSucceed(st)) {
    e.ref = ref;
    reportedObstacleLimit_ = false;
    return true;
  }
  if (dtStatusDetail(st, DT_OUT_OF_MEMORY) && !reportedObstacleLimit_) {
    reportedObstacleLimit_ = true;
    Log::error("navigation: more than " + std::to_string(settings_.maxObstacles) +
               " obstacles at once; " + e.owner->object().path() +
               " is not cut until another one goes (raise maxObstacles)");
  }
  return false;  // the request queue is full or no slot is free: next frame
}

void NavWorld::syncObstacles() {
  // A ref leaves the list only once its removal is accepted; the rest wait for the next call.
  while (!pendingRemovals_.empty() &&
         dtStatusSucceed(tileCache_->removeObstacle(pendingRemovals_.back())))
    pendingRemovals_.pop_back();
  for (ObstacleEntry& e : obstacles_) {
    const ObstacleCut now = cutOf(*e.owner);
    if (e.ref) {
      if (!cutMoved(e.cut, now, e.owner->moveThreshold)) continue;
      if (dtStatusFailed(tileCache_->removeObstacle(e.ref))) return;  // queue full
      // Cleared before the add, so if that fails the next call adds the obstacle again without a
      // second removal.
      e.ref = 0;
    }
    e.cut = now;
    if (!addCut(e)) return;
  }
}

void NavWorld::recut(int maxTiles) {
  // One update() call rebuilds at most one tile, so maxTiles bounds the work done here.
  for (int i = 0; i < maxTiles; ++i) {
    bool upToDate = false;
    if (dtStatusFailed(tileCache_->update(0, mesh_.get(), &upToDate)) || upToDate) return;
  }
}

bool NavWorld::obstacleCarved(const NavMeshObstacle& o) const {
  if (o.slot_ < 0 || state_ != NavMeshState::Ready) return false;
  const ObstacleEntry& e = obstacles_[static_cast<size_t>(o.slot_)];
  if (!e.ref) return false;
  const dtTileCacheObstacle* ob = tileCache_->getObstacleByRef(e.ref);
  // A ref only proves that the request was accepted; the state turns to processed once the touched
  // tiles are rebuilt.
  return ob && ob->state == DT_OBSTACLE_PROCESSED;
}

}  // namespace eng
