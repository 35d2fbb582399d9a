// Path and point queries on the finished mesh.
#include <cstdio>

#include "platform/core/log.h"
#include "platform/nav/nav_world.h"

namespace eng {

namespace {

constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 512;

// Detour's filter flags are 16 bits wide, so only the low half of the mask counts; -1 becomes
// 0xffff, which includes every flag.
unsigned short flagsOf(int areaMask) {
  return static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu);
}

}  // namespace

std::string navPointText(const Vec3& p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x),
                static_cast<double>(p.y), static_cast<double>(p.z));
  return buf;
}

// Returns 0 when the search fails, finds nothing or finds a point outside the box; onMesh is
// written only on a hit.
dtPolyRef NavWorld::nearest(const Vec3& p, const Vec3& extents, const dtQueryFilter& f,
                            Vec3& onMesh) const {
  dtPolyRef ref = 0;
  float pt[3];
  if (dtStatusFailed(query_->findNearestPoly(&p.x, &extents.x, &f, &ref, pt)) || !ref) return 0;
  // Detour picks among polygons whose bounds meet the box, so the point it finds on a large
  // polygon can lie well outside the box: only a point inside it counts as near.
  const Vec3 found(pt[0], pt[1], pt[2]);
  // The small factor lets a point on the box face pass despite rounding: an extent of 2 accepts
  // offsets up to 2.0002.
  if (glm::any(glm::greaterThan(glm::abs(found - p), extents * 1.0001f))) return 0;
  onMesh = found;
  return ref;
}

// The caller owns the logged flag, so a query repeated every frame warns once until that flag is
// cleared. Path and position queries pass the same one.
bool NavWorld::readyFor(const char* what, bool& logged) const {
  if (state_ == NavMeshState::Ready) return true;
  if (!logged) {
    logged = true;
    Log::warning(std::string("navigation: ") + what +
                 (state_ == NavMeshState::Building
                      ? " before the mesh is built; it fails until the build is done"
                      : " with no walkable geometry in the scene"));
  }
  return false;
}

// Snaps both ends to the mesh, finds a corridor of polygons between them, then pulls a string
// through it to get the corners. The path is cleared first and corners are added after the last
// check that can fail, so a false return adds none. The start is checked before the end, so with
// both off the mesh only the start is reported.
bool NavWorld::calculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path, int areaMask) {
  path.clear();
  if (!readyFor("path query", queryLog_.notReady)) return false;
  dtQueryFilter filter;
  filter.setIncludeFlags(flagsOf(areaMask));
  auto onMesh = [&](const Vec3& p, Vec3& found, bool& logged, const char* dir, const char* end) {
    const dtPolyRef ref = nearest(p, settings_.queryExtents, filter, found);
    if (!ref && !logged)
      Log::warning(std::string("navigation: path query ") + dir + " " + navPointText(p) + ": the " +
                   end + " is not on the navigation mesh");
    logged |= !ref;
    return ref;
  };
  Vec3 start, end;
  const dtPolyRef startRef = onMesh(from, start, queryLog_.fromOff, "from", "start");
  if (!startRef) return false;
  const dtPolyRef endRef = onMesh(to, end, queryLog_.toOff, "to", "end");
  if (!endRef) return false;
  scratchPolys_.resize(kMaxPathPolys);
  int npolys = 0;
  if (dtStatusFailed(query_->findPath(startRef, endRef, &start.x, &end.x, &filter,
                                      scratchPolys_.data(), &npolys, kMaxPathPolys)) ||
      npolys == 0)
    return false;
  // When the goal cannot be reached, findPath still succeeds with a corridor to the polygon it
  // found closest to it. A last polygon other than endRef therefore marks a partial path.
  const bool partial = scratchPolys_[static_cast<size_t>(npolys - 1)] != endRef;
  // The goal lies outside a partial corridor, so the end moves to the nearest point on the last
  // polygon reached.
  if (partial) {
    float closest[3];
    if (dtStatusSucceed(query_->closestPointOnPoly(scratchPolys_[static_cast<size_t>(npolys - 1)],
                                                   &end.x, closest, nullptr)))
      end = Vec3(closest[0], closest[1], closest[2]);
  }
  // Three floats per corner: corner 2 sits at indexes 6 to 8.
  scratch_.resize(kMaxCorners * 3);
  int ncorners = 0;
  if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, scratchPolys_.data(), npolys,
                                              scratch_.data(), nullptr, nullptr, &ncorners,
                                              kMaxCorners)) ||
      ncorners == 0)
    return false;
  path.corners.reserve(static_cast<size_t>(ncorners));
  for (int i = 0; i < ncorners; ++i)
    path.corners.emplace_back(scratch_[3 * static_cast<size_t>(i)],
                              scratch_[3 * static_cast<size_t>(i) + 1],
                              scratch_[3 * static_cast<size_t>(i) + 2]);
  path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
  // A successful path re-arms the warnings, so the next failure of each kind is logged again.
  queryLog_ = {};
  return true;
}

std::optional<Vec3> NavWorld::samplePosition(const Vec3& p, float maxDistance, int areaMask) {
  if (!readyFor("position query", queryLog_.notReady)) return std::nullopt;
  // Written as a negation so that NaN is refused along with zero and negative distances.
  if (!(maxDistance > 0)) return std::nullopt;
  dtQueryFilter filter;
  filter.setIncludeFlags(flagsOf(areaMask));
  Vec3 onMesh;
  if (!nearest(p, Vec3(maxDistance), filter, onMesh)) return std::nullopt;
  // The search volume is a box, whose corners reach farther than maxDistance: with 2, a corner is
  // about 3.46 away. This check narrows it to a sphere.
  if (glm::distance(p, onMesh) > maxDistance) return std::nullopt;
  return onMesh;
}

}  // namespace eng
