#include "frontend/view_clearance.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"

namespace fe {

namespace {

// Half the shape's size along each of its own axes.
eng::Vec3 halfExtents(MeshKind k) {
  switch (k) {
    case MeshKind::Cylinder:
    case MeshKind::Capsule:
      return {0.5f, 1, 0.5f};
    default:
      return eng::Vec3(0.5f);
  }
}

// Where the segment p + t d (t in 0..1) enters and leaves the box of half size h about the
// origin; false when it misses it.
bool crosses(const eng::Vec3& p, const eng::Vec3& d, const eng::Vec3& h, float& in, float& out) {
  float lo = 0, hi = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-9f) {
      if (p[i] < -h[i] || p[i] > h[i]) return false;
      continue;
    }
    float a = (-h[i] - p[i]) / d[i], b = (h[i] - p[i]) / d[i];
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
    if (lo > hi) return false;
  }
  in = lo;
  out = hi;
  return true;
}

// The segment passes within r of c.
bool near(const eng::Vec3& from, const eng::Vec3& d, float lengthSq, const eng::Vec3& c, float r) {
  const float t = lengthSq > 0 ? std::clamp(glm::dot(c - from, d) / lengthSq, 0.0f, 1.0f) : 0;
  const eng::Vec3 off = from + d * t - c;
  return glm::dot(off, off) <= r * r;
}

bool isOwn(const MeshInstance& m, const eng::SceneObject* own) {
  return own && m.object && (m.object == own || m.object->isDescendantOf(own));
}

bool blocks(const MeshInstance& m) {
  if (isBlended(m.shading) || m.mesh == MeshKind::Plane || m.mesh == MeshKind::Quad) return false;
  const eng::Vec3 h = halfExtents(m.mesh);
  for (int i = 0; i < 3; ++i)
    if (glm::length(eng::Vec3(m.model[i])) * h[i] * 2 < kMinThickness) return false;
  return true;
}

}  // namespace

ViewClearance clearance(const WorldSnapshot& world, const eng::Vec3& from, const eng::Vec3& to,
                        const eng::SceneObject* own) {
  const eng::Vec3 d = to - from;
  const float lengthSq = glm::dot(d, d);
  float first = 1, firstOut = 1, ownOut = 0;
  for (const MeshInstance& m : world.meshes) {
    if (!near(from, d, lengthSq, m.center, m.radius) || !blocks(m)) continue;
    const glm::mat4 toLocal = glm::inverse(m.model);
    const eng::Vec3 p(toLocal * glm::vec4(from, 1));
    const eng::Vec3 q(toLocal * glm::vec4(d, 0));
    float in = 0, out = 0;
    if (!crosses(p, q, halfExtents(m.mesh), in, out)) continue;
    if (isOwn(m, own))
      ownOut = std::max(ownOut, out);
    else if (in > 0 && in < first) {  // a shape the way starts in is no help to come nearer to
      first = in;
      firstOut = out;
    }
  }
  const float length = std::sqrt(lengthSq);
  return {first * length, firstOut * length, ownOut * length};
}

}  // namespace fe
