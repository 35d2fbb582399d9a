/*
 * Turns boxes, quads and triangles into flat world-space arrays. Corners are placed by the pose,
 * joined into outward-facing triangles and appended, growing the bounds as they go. A box also
 * leaves a volume: the convex outline of its corners from above, with its lowest and highest y.
 */
#include "platform/nav/nav_geometry.h"

#include <algorithm>

namespace eng {

namespace {
Vec3 place(const Transform::Pose& pose, const Vec3& local) {
  return pose.position + pose.rotation * (pose.scale * local);
}
// A scale with an odd number of negative components mirrors the shape and turns its triangles
// inside out; swapping two corners turns them back.
bool mirrors(const Vec3& s) {
  // The comparisons act as an exclusive or: scale (-1, 1, 1) gives true, (-1, -1, 1) gives false.
  return (s.x < 0) != ((s.y < 0) != (s.z < 0));
}

// Positive when b lies to the left of the line from o to a, zero when the three points are in
// line.
float cross2(const Vec2& o, const Vec2& a, const Vec2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
}  // namespace

bool NavGeometry::hasWalkableArea() const {
  for (uint8_t a : areas)
    if (a != kNavAreaNotWalkable) return true;
  return false;
}

int NavGeometry::addVertex(const Vec3& v) {
  if (verts.empty()) {
    // The first vertex sets both bounds; growing them from their zero defaults would pull the
    // origin in.
    bmin = bmax = v;
  } else {
    bmin = glm::min(bmin, v);
    bmax = glm::max(bmax, v);
  }
  verts.insert(verts.end(), {v.x, v.y, v.z});
  return static_cast<int>(verts.size() / 3 - 1);
}

void NavGeometry::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c, int area) {
  // Corners are not shared between triangles: each call adds three new vertices.
  const int ia = addVertex(a), ib = addVertex(b), ic = addVertex(c);
  tris.insert(tris.end(), {ia, ib, ic});
  areas.push_back(static_cast<uint8_t>(area));
}

void NavGeometry::addVolume(const Vec3* corners, int n, int area) {
  // The outline seen from above is the convex hull of the corners (monotone chain).
  std::vector<Vec2> pts;
  NavVolume v;
  v.bottom = corners[0].y;
  v.top = corners[0].y;
  for (int i = 0; i < n; ++i) {
    pts.emplace_back(corners[i].x, corners[i].z);
    v.bottom = std::min(v.bottom, corners[i].y);
    v.top = std::max(v.top, corners[i].y);
  }
  std::sort(pts.begin(), pts.end(),
            [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> h(2 * pts.size());
  size_t k = 0;
  // Lower half of the outline, left to right. Popping on zero as well as on right turns drops
  // repeated and in-line points, so the eight corners of an unrotated box, which coincide in pairs
  // from above, come down to four.
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross2(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // Upper half, right to left. The limit `lower` keeps the pops out of the finished lower half: if
  // that ended with k at 3, nothing is popped until k reaches 4.
  for (size_t i = pts.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && cross2(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
    h[k++] = pts[i - 1];
  }
  // The upper half ends on the starting point again, so the last entry is dropped.
  h.resize(k > 1 ? k - 1 : k);
  if (h.size() < 3) return;  // flat from above: no inside to block
  // Counts points, not floats: hull holds three floats per point.
  v.first = static_cast<int>(hull.size() / 3);
  v.count = static_cast<int>(h.size());
  v.min = v.max = h[0];
  for (const Vec2& p : h) {
    hull.insert(hull.end(), {p.x, 0.0f, p.y});
    v.min = glm::min(v.min, p);
    v.max = glm::max(v.max, p);
  }
  v.walkableTop = area != kNavAreaNotWalkable;
  volumes.push_back(v);
}

void NavGeometry::addBox(const Transform::Pose& pose, const Vec3& center, const Vec3& size,
                         int area) {
  const Vec3 h = size * 0.5f;
  Vec3 c[8];
  // Bits 0, 1 and 2 of i choose the positive side in x, y and z: corner 5 is (+h.x, -h.y, +h.z).
  // The face table relies on this numbering.
  for (int i = 0; i < 8; ++i)
    c[i] = place(pose, center + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
  // Faces as corner quads, each listed counter-clockwise seen from outside.
  static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  const bool flip = mirrors(pose.scale);
  for (const auto& f : kFaces) {
    if (flip) {
      addTriangle(c[f[0]], c[f[2]], c[f[1]], area);
      addTriangle(c[f[0]], c[f[3]], c[f[2]], area);
    } else {
      addTriangle(c[f[0]], c[f[1]], c[f[2]], area);
      addTriangle(c[f[0]], c[f[2]], c[f[3]], area);
    }
  }
  addVolume(c, 8, area);
}

void NavGeometry::addQuad(const Transform::Pose& pose, const Vec3& center, float sideX, float sideZ,
                          int area) {
  const float hx = sideX * 0.5f, hz = sideZ * 0.5f;
  const Vec3 a = place(pose, center + Vec3(-hx, 0, -hz));
  const Vec3 b = place(pose, center + Vec3(-hx, 0, hz));
  const Vec3 c = place(pose, center + Vec3(hx, 0, hz));
  const Vec3 d = place(pose, center + Vec3(hx, 0, -hz));
  // Without mirroring, a, b, c runs along +Z and then +X, which gives a normal along local +Y.
  if (mirrors(pose.scale)) {
    addTriangle(a, c, b, area);
    addTriangle(a, d, c, area);
  } else {
    addTriangle(a, b, c, area);
    addTriangle(a, c, d, area);
  }
}

}  // namespace eng
