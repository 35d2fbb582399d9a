/*
 * Generates the primitive shapes as triangle lists from a few shared builders. Flat faces go
 * through quad, round ones through tube and sphereBand, and every triangle ends in tri, which
 * settles its normal and winding. buildMesh picks the shape and weld turns a finished list into an
 * indexed one. The radii in meshBoundRadius are written by hand, so they have to be kept in step
 * with the builders' sizes.
 */
#include "frontend/meshes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace fe {

using eng::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRound = 12;  // facets around a round shape; a multiple of 4 reaches each side

// Adds a triangle with its face normal, wound to face along `outward`.
void tri(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, const Vec3& outward) {
  Vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  if (len < 1e-9f) return;  // degenerate (a pole of a sphere)
  n /= len;
  // Callers need not care about corner order. When the normal points against `outward`, swapping b
  // and c reverses the winding, and n is negated to agree with it.
  if (glm::dot(n, outward) < 0) {
    std::swap(b, c);
    n = -n;
  }
  out.push_back({a, n});
  out.push_back({b, n});
  out.push_back({c, n});
}

// The corners must follow the outline, a to b to c to d, because the split runs along the diagonal
// a-c; a crossed order would give overlapping triangles.
void quad(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Vec3& outward) {
  tri(out, a, b, c, outward);
  tri(out, a, c, d, outward);
}

std::vector<MeshVertex> box() {
  std::vector<MeshVertex> v;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      // n picks the face, and u and w are half edges along the other two axes. For axis 0 and side
      // 1 the centre is (0.5, 0, 0) and the corners lie at y and z of plus or minus 0.5.
      Vec3 n(0);
      n[axis] = side;
      Vec3 u(0), w(0);
      u[(axis + 1) % 3] = 0.5f;
      w[(axis + 2) % 3] = 0.5f;
      const Vec3 c = n * 0.5f;
      quad(v, c - u - w, c + u - w, c + u + w, c - u + w, n);
    }
  }
  return v;
}

// Latitude runs from -pi/2 at the bottom to pi/2 at the top; longitude turns about Y, from +X
// towards +Z.
Vec3 onSphere(float lat, float lon, float r) {
  return Vec3(r * std::cos(lat) * std::cos(lon), r * std::sin(lat),
              r * std::cos(lat) * std::sin(lon));
}

// Latitude bands of a sphere of radius r, from lat0 to lat1, shifted up by `lift`.
void sphereBand(std::vector<MeshVertex>& v, float r, float lat0, float lat1, int bands,
                const Vec3& lift) {
  for (int i = 0; i < bands; ++i) {
    const float a0 = lat0 + (lat1 - lat0) * static_cast<float>(i) / static_cast<float>(bands);
    const float a1 = lat0 + (lat1 - lat0) * static_cast<float>(i + 1) / static_cast<float>(bands);
    for (int j = 0; j < kRound; ++j) {
      const float l0 = 2 * kPi * static_cast<float>(j) / kRound;
      const float l1 = 2 * kPi * static_cast<float>(j + 1) / kRound;
      const Vec3 p00 = onSphere(a0, l0, r), p01 = onSphere(a0, l1, r);
      const Vec3 p10 = onSphere(a1, l0, r), p11 = onSphere(a1, l1, r);
      // The direction through the facet's middle, taken before `lift` is added, so that a
      // capsule's caps are judged from their own centres and not from the origin.
      const Vec3 out = onSphere((a0 + a1) / 2, (l0 + l1) / 2, 1);
      quad(v, p00 + lift, p01 + lift, p11 + lift, p10 + lift, out);
    }
  }
}

std::vector<MeshVertex> sphere() {
  std::vector<MeshVertex> v;
  // Eight bands make each 22.5 degrees tall. The even count puts a ring of corners on the equator,
  // so the shape reaches its full 0.5 radius there; an odd count would leave it narrower.
  sphereBand(v, 0.5f, -kPi / 2, kPi / 2, 8, Vec3(0));
  return v;
}

// The round side of a cylinder of radius r from y0 to y1.
void tube(std::vector<MeshVertex>& v, float r, float y0, float y1) {
  for (int j = 0; j < kRound; ++j) {
    const float l0 = 2 * kPi * static_cast<float>(j) / kRound;
    const float l1 = 2 * kPi * static_cast<float>(j + 1) / kRound;
    const Vec3 a(r * std::cos(l0), y0, r * std::sin(l0)), b(r * std::cos(l1), y0, r * std::sin(l1));
    const Vec3 out(std::cos((l0 + l1) / 2), 0, std::sin((l0 + l1) / 2));
    quad(v, a, b, Vec3(b.x, y1, b.z), Vec3(a.x, y1, a.z), out);
  }
}

std::vector<MeshVertex> cylinder() {
  std::vector<MeshVertex> v;
  // The tube is open at both ends; the loop below closes it with a fan of triangles around each
  // end's centre, using the same angles so that the rims meet.
  tube(v, 0.5f, -1, 1);
  for (float y : {-1.0f, 1.0f}) {
    for (int j = 0; j < kRound; ++j) {
      const float l0 = 2 * kPi * static_cast<float>(j) / kRound;
      const float l1 = 2 * kPi * static_cast<float>(j + 1) / kRound;
      // The last argument is the outward direction: y is -1 or 1, so the bottom faces down and the
      // top faces up.
      tri(v, Vec3(0, y, 0), Vec3(0.5f * std::cos(l0), y, 0.5f * std::sin(l0)),
          Vec3(0.5f * std::cos(l1), y, 0.5f * std::sin(l1)), Vec3(0, y, 0));
    }
  }
  return v;
}

std::vector<MeshVertex> capsule() {
  std::vector<MeshVertex> v;
  // The straight part is 1 tall and each half sphere adds 0.5, so the whole spans -1 to 1. Four
  // bands per cap keep the sphere's 22.5 degrees.
  tube(v, 0.5f, -0.5f, 0.5f);
  sphereBand(v, 0.5f, 0, kPi / 2, 4, Vec3(0, 0.5f, 0));
  sphereBand(v, 0.5f, -kPi / 2, 0, 4, Vec3(0, -0.5f, 0));
  return v;
}

std::vector<MeshVertex> plane() {
  std::vector<MeshVertex> v;
  quad(v, Vec3(-5, 0, -5), Vec3(5, 0, -5), Vec3(5, 0, 5), Vec3(-5, 0, 5), Vec3(0, 1, 0));
  return v;
}

std::vector<MeshVertex> unitQuad() {
  std::vector<MeshVertex> v;
  quad(v, Vec3(-0.5f, -0.5f, 0), Vec3(0.5f, -0.5f, 0), Vec3(0.5f, 0.5f, 0), Vec3(-0.5f, 0.5f, 0),
       Vec3(0, 0, -1));
  return v;
}

}  // namespace

std::optional<MeshKind> meshKindOf(std::string_view name) {
  std::string n(name);
  std::transform(n.begin(), n.end(), n.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (n == "box" || n == "cube") return MeshKind::Box;
  if (n == "sphere") return MeshKind::Sphere;
  if (n == "cylinder") return MeshKind::Cylinder;
  if (n == "capsule") return MeshKind::Capsule;
  if (n == "plane") return MeshKind::Plane;
  if (n == "quad") return MeshKind::Quad;
  return std::nullopt;
}

std::vector<MeshVertex> buildMesh(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box:
      return box();
    case MeshKind::Sphere:
      return sphere();
    case MeshKind::Cylinder:
      return cylinder();
    case MeshKind::Capsule:
      return capsule();
    case MeshKind::Plane:
      return plane();
    case MeshKind::Quad:
      return unitQuad();
  }
  // Reached only with a value outside the enumeration, which then gets a box.
  return box();
}

// Maps each corner to the first stored position within the tolerance, or stores it as a new one;
// normals are dropped. A box's 36 corners become 8 positions and 36 indices. The search is linear
// for each corner, which suits small shapes but would be slow for large meshes.
IndexedMesh weld(const std::vector<MeshVertex>& triangles) {
  IndexedMesh m;
  for (const MeshVertex& v : triangles) {
    // Corners made by the same arithmetic are bit for bit equal; a small tolerance also joins
    // those reached by different sums (a sphere's seam).
    size_t found = m.positions.size();
    for (size_t i = 0; i < m.positions.size(); ++i)
      if (glm::distance(m.positions[i], v.position) < 1e-5f) {
        found = i;
        break;
      }
    if (found == m.positions.size()) m.positions.push_back(v.position);
    // Indices have 16 bits, so a mesh may have at most 65536 distinct positions before they wrap
    // round.
    m.indices.push_back(static_cast<uint16_t>(found));
  }
  return m;
}

// Roots are rounded up, not to nearest, so that the sphere still holds the corners: sqrt(0.75) is
// 0.86603 and is given as 0.8661.
float meshBoundRadius(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box:
      return 0.8661f;  // half the diagonal of the unit cube
    case MeshKind::Sphere:
      return 0.5f;
    case MeshKind::Cylinder:
      return 1.1181f;  // sqrt(0.5^2 + 1^2)
    case MeshKind::Capsule:
      return 1.0f;
    case MeshKind::Plane:
      // Half the diagonal of the 10 x 10 square: sqrt(5^2 + 5^2) = 7.07107.
      return 7.0711f;
    case MeshKind::Quad:
      return 0.7072f;
  }
  return 1.0f;
}

}  // namespace fe
