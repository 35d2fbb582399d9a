/*
 * Forwards the navigation service's calls to the NavWorld it owns, which holds the state; only the
 * default thread count is worked out here.
 */
#include "platform/nav/nav_mesh.h"

#include <algorithm>
#include <thread>

#include "platform/async/threads_available.h"
#include "platform/nav/nav_world.h"

namespace eng {

int defaultBuildThreads() {
  // Without threads the tiles are rasterised on the main loop, tilesPerFrame a frame.
  if constexpr (!kThreadsAvailable) return 0;
  // The count may be 0 when unknown. As an int, 0 - 1 is -1 and clamps to 1; unsigned it would
  // wrap round to a huge number. 8 gives 4, 3 gives 2.
  const int hw = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(hw - 1, 1, 4);
}

NavMesh::NavMesh(Engine& e) : impl_(std::make_unique<NavWorld>(e)) {}
// Defaulted here, where NavWorld is complete: unique_ptr cannot delete a forward-declared class.
NavMesh::~NavMesh() = default;

void NavMesh::beforeUpdate() {
  impl_->frame();
}

const NavMeshBuildSettings& NavMesh::settings() const {
  return impl_->settings();
}
void NavMesh::setSettings(const NavMeshBuildSettings& s) {
  impl_->setSettings(s);
}
NavMeshState NavMesh::state() const {
  return impl_->state();
}
void NavMesh::rebuild() {
  impl_->rebuild();
}
void NavMesh::finishBuild() {
  impl_->finishBuild();
}
const NavMeshBuildStats& NavMesh::lastBuild() const {
  return impl_->stats();
}

bool NavMesh::calculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path, int areaMask) {
  return impl_->calculatePath(from, to, path, areaMask);
}

std::optional<Vec3> NavMesh::samplePosition(const Vec3& p, float maxDistance, int areaMask) {
  return impl_->samplePosition(p, maxDistance, areaMask);
}

}  // namespace eng
