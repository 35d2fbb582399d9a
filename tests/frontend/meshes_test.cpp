// The primitive shapes: closed where they should be, facing out, wound as the renderer's face
// culling expects, and inside their bounding spheres.
#include "frontend/meshes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using fe::MeshKind;

// What one primitive is expected to be. The closed flag picks the checks: a plane or quad encloses
// nothing, so facing away from the centre and summing to zero are asked of the other shapes only.
struct Shape {
  MeshKind kind;
  bool closed;
  eng::Vec3 halfExtent;  // of the box the shape fills
};

// Half sizes, measured from the centre: the cylinder and the capsule are 1 wide and 2 tall, and
// the plane is 10 by 10.
const Shape kShapes[] = {
    {MeshKind::Box, true, {0.5f, 0.5f, 0.5f}},   {MeshKind::Sphere, true, {0.5f, 0.5f, 0.5f}},
    {MeshKind::Cylinder, true, {0.5f, 1, 0.5f}}, {MeshKind::Capsule, true, {0.5f, 1, 0.5f}},
    {MeshKind::Plane, false, {5, 0, 5}},         {MeshKind::Quad, false, {0.5f, 0.5f, 0}},
};

TEST(Meshes, EveryShapeIsWoundAlongItsNormalsAndFacesOutwards) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(static_cast<int>(s.kind));
    const std::vector<fe::MeshVertex> v = fe::buildMesh(s.kind);
    ASSERT_FALSE(v.empty());
    // Vertices come as plain triples without indices. This has to hold before the loop below,
    // which reads i + 1 and i + 2.
    ASSERT_EQ(v.size() % 3, 0u);
    eng::Vec3 flux(0);
    for (size_t i = 0; i < v.size(); i += 3) {
      const eng::Vec3 cross =
          glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position);
      // The cross product's direction follows the order of the three corners, so a positive dot
      // product means winding and normal agree. Being strictly above 0 also rules out triangles
      // without area.
      EXPECT_GT(glm::dot(cross, v[i].normal), 0) << "triangle " << i / 3;
      EXPECT_NEAR(glm::length(v[i].normal), 1, 1e-4);
      // Centred convex shapes: every face looks away from the centre.
      const eng::Vec3 centroid = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
      if (s.closed) {
        EXPECT_GT(glm::dot(centroid, v[i].normal), 0) << "triangle " << i / 3;
      }
      // Each cross product is the face's normal times twice its area. A 1 by 1 box top adds (0, 2,
      // 0) and the bottom takes it away again; a missing or doubled face would leave a remainder.
      flux += cross;  // sums to zero over a closed surface
    }
    if (s.closed) {
      EXPECT_LT(glm::length(flux), 1e-3f);
    }
  }
}

TEST(Meshes, ShapesFillTheirDocumentedSizeAndStayInsideTheirBounds) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(static_cast<int>(s.kind));
    eng::Vec3 hi(0);
    for (const fe::MeshVertex& m : fe::buildMesh(s.kind)) {
      // Taking absolute values folds both halves together, so hi is the furthest reach from the
      // centre on each axis.
      hi = glm::max(hi, glm::abs(m.position));
      EXPECT_LE(glm::length(m.position), fe::meshBoundRadius(s.kind) + 1e-4f);
    }
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(hi[a], s.halfExtent[a], 1e-4) << "axis " << a;
  }
}

TEST(Meshes, PrimitivesAreFoundByNameInAnyCase) {
  EXPECT_EQ(fe::meshKindOf("box"), MeshKind::Box);
  EXPECT_EQ(fe::meshKindOf("Cube"), MeshKind::Box);
  EXPECT_EQ(fe::meshKindOf("SPHERE"), MeshKind::Sphere);
  EXPECT_EQ(fe::meshKindOf("capsule"), MeshKind::Capsule);
  EXPECT_EQ(fe::meshKindOf("cylinder"), MeshKind::Cylinder);
  EXPECT_EQ(fe::meshKindOf("plane"), MeshKind::Plane);
  EXPECT_EQ(fe::meshKindOf("quad"), MeshKind::Quad);
  // An unknown or empty name gives no kind at all rather than falling back to some default shape.
  EXPECT_EQ(fe::meshKindOf("CamperVan"), std::nullopt);
  EXPECT_EQ(fe::meshKindOf(""), std::nullopt);
}

}  // namespace
