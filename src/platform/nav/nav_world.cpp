// The navigation world's frame and its registries of surfaces, obstacles and agents.
#include "platform/nav/nav_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_build_worker.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_mesh_surface.h"

namespace eng {

namespace {

// Removes element i of v by moving the last one into its place; the moved one's slot follows.
template <class T, class SlotOf>
void swapRemove(std::vector<T>& v, int i, SlotOf slotOf) {
  const auto idx = static_cast<size_t>(i);
  if (idx + 1 != v.size()) {
    v[idx] = std::move(v.back());
    slotOf(v[idx]) = i;
  }
  v.pop_back();
}

template <class T>
T inRange(T v, T lo, T hi, const char* name, bool& changed) {
  if (v >= lo && v <= hi) return v;  // also false for NaN
  changed = true;
  Log::warning(std::string("navigation: build setting ") + name + " out of range; clamped");
  return std::isnan(static_cast<double>(v)) ? lo : std::clamp(v, lo, hi);
}

}  // namespace

NavWorld::NavWorld(Engine& e) : engine_(e) {
  filter_.setIncludeFlags(0xffff);
  filter_.setExcludeFlags(0);
  // A loaded scene's surfaces are all enabled by now: build from them at once, so the first
  // frame of the scene already takes tiles.
  sceneLoaded_ = e.events().subscribe<SceneLoaded>([this](const SceneLoaded&) {
    if (sourcesChanged_) startBuild();
  });
}

NavWorld::~NavWorld() {
  dropMesh();
}

void NavWorld::setSettings(const NavMeshBuildSettings& s) {
  NavMeshBuildSettings v = s;
  bool c = false;
  v.agentRadius = inRange(v.agentRadius, 0.0f, 50.0f, "agentRadius", c);
  v.agentHeight = inRange(v.agentHeight, 0.1f, 100.0f, "agentHeight", c);
  v.agentMaxClimb = inRange(v.agentMaxClimb, 0.0f, 50.0f, "agentMaxClimb", c);
  v.agentMaxSlope = inRange(v.agentMaxSlope, 0.0f, 89.0f, "agentMaxSlope", c);
  v.cellSize = inRange(v.cellSize, 0.01f, 10.0f, "cellSize", c);
  v.cellHeight = inRange(v.cellHeight, 0.01f, 10.0f, "cellHeight", c);
  v.tileSize = inRange(v.tileSize, 16, 255, "tileSize", c);
  v.tilesPerFrame = inRange(v.tilesPerFrame, 1, 1 << 20, "tilesPerFrame", c);
  v.buildThreads = inRange(v.buildThreads, 0, 64, "buildThreads", c);
  v.queryExtents.x = inRange(v.queryExtents.x, 0.01f, 1000.0f, "queryExtents", c);
  v.queryExtents.y = inRange(v.queryExtents.y, 0.01f, 1000.0f, "queryExtents", c);
  v.queryExtents.z = inRange(v.queryExtents.z, 0.01f, 1000.0f, "queryExtents", c);
  v.maxAgents = inRange(v.maxAgents, 1, 16384, "maxAgents", c);
  v.maxObstacles = inRange(v.maxObstacles, 1, 65535, "maxObstacles", c);
  settings_ = v;
  sourcesChanged_ = true;
}

// ---- the frame ---------------------------------------------------------------------------------

void NavWorld::frame() {
  // The frame that starts a build takes no tile: the workers have had no time to finish one.
  if (sourcesChanged_)
    startBuild();
  else if (state_ == NavMeshState::Building)
    takeTiles(settings_.tilesPerFrame);
  if (state_ != NavMeshState::Ready) return;
  syncObstacles();
  recut(NavMesh::kMaxTileRecutsPerFrame);
  moveAgents(engine_.time().delta());
}

void NavWorld::finishBuild() {
  if (sourcesChanged_) startBuild();
  if (state_ == NavMeshState::Building) takeTiles(input_->config.tilesX * input_->config.tilesZ);
  if (state_ != NavMeshState::Ready) return;
  syncObstacles();
  recut(1 << 30);
}

// ---- registries --------------------------------------------------------------------------------

void NavWorld::addSurface(NavMeshSurface& s) {
  surfaces_.push_back(&s);
  sourcesChanged_ = true;
}

void NavWorld::removeSurface(NavMeshSurface& s) {
  auto it = std::find(surfaces_.begin(), surfaces_.end(), &s);
  if (it == surfaces_.end()) return;
  surfaces_.erase(it);  // keeps the order surfaces joined in, so rebuilds repeat exactly
  sourcesChanged_ = true;
}

void NavWorld::addObstacle(NavMeshObstacle& o) {
  o.slot_ = static_cast<int>(obstacles_.size());
  obstacles_.push_back(ObstacleEntry{&o, 0, {}});
}

void NavWorld::removeObstacle(NavMeshObstacle& o) {
  if (o.slot_ < 0) return;
  ObstacleEntry& e = obstacles_[static_cast<size_t>(o.slot_)];
  if (e.ref && tileCache_ && dtStatusFailed(tileCache_->removeObstacle(e.ref)))
    pendingRemovals_.push_back(e.ref);  // the request queue is full: try again next frame
  const int slot = o.slot_;
  o.slot_ = -1;
  swapRemove(obstacles_, slot, [](ObstacleEntry& x) -> int& { return x.owner->slot_; });
}

void NavWorld::addAgent(NavMeshAgent& a) {
  a.slot_ = static_cast<int>(agents_.size());
  agents_.push_back(&a);
  a.lastPosition_ = a.transform().position();
  a.offMeshLogged_ = false;
  if (state_ == NavMeshState::Ready) placeAgent(a);
}

void NavWorld::removeAgent(NavMeshAgent& a) {
  if (a.slot_ < 0) return;
  takeOffCrowd(a);
  const int slot = a.slot_;
  a.slot_ = -1;
  swapRemove(agents_, slot, [](NavMeshAgent* x) -> int& { return x->slot_; });
}

}  // namespace eng
