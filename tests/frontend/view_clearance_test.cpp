// What blocks a view: solid, thick shapes between its target and it; not the target's own (which
// are measured instead), not the ground, not glass, not a thin pole, not one the way starts in.
#include "frontend/view_clearance.h"

#include <gtest/gtest.h>

#include "frontend/camera_view.h"
#include "platform/core/engine.h"

namespace {

// The tests fill the world by hand and measure one fixed way through it, so a case differs only in
// its shapes and in whose shapes count as the target's own.
class Clearance : public ::testing::Test {
 protected:
  // The returned reference points into world.meshes, so it holds only until the next shape() or a
  // clear(); the tests set shading or object on it at once.
  fe::MeshInstance& shape(fe::MeshKind kind, eng::Vec3 at, eng::Vec3 size) {
    fe::MeshInstance m;
    m.mesh = kind;
    m.model = fe::modelMatrix({at, eng::identityQuat(), size});
    m.center = at;
    // The largest axis keeps the sphere around the whole shape however it is stretched: a box of
    // {8, 4, 1} gets eight times the bound of an unscaled one.
    m.radius = fe::meshBoundRadius(kind) * std::max({size.x, size.y, size.z});
    world.meshes.push_back(m);
    return world.meshes.back();
  }
  // From 2 m up at the origin back along -Z to 10 m away.
  fe::ViewClearance way(const eng::SceneObject* own = nullptr) {
    return fe::clearance(world, {0, 2, 0}, {0, 2, -10}, own);
  }
  float clear(const eng::SceneObject* own = nullptr) { return way(own).blocked; }
  fe::WorldSnapshot world;
};

TEST_F(Clearance, OnlySolidThickShapesInTheWayBlockTheView) {
  EXPECT_FLOAT_EQ(clear(), 10) << "nothing there";
  const struct {
    const char* name;
    fe::MeshKind kind;
    eng::Vec3 at, size;
    fe::Shading shading;
    float clear;
  } cases[] = {
      {"a wall across the way", fe::MeshKind::Box, {0, 2, -6}, {8, 4, 1}, fe::Shading::Lit, 5.5f},
      {"a tree crown", fe::MeshKind::Sphere, {0, 2, -4}, {3, 3, 3}, fe::Shading::Lit, 2.5f},
      {"a wall beside the way", fe::MeshKind::Box, {3, 2, -6}, {1, 4, 8}, fe::Shading::Lit, 10},
      {"a thin pole", fe::MeshKind::Cylinder, {0, 1, -5}, {0.15f, 2, 0.15f}, fe::Shading::Lit, 10},
      {"a glass pane",
       fe::MeshKind::Box,
       {0, 2, -5},
       {4, 4, 0.5f},
       fe::Shading::UnlitTransparent,
       10},
      {"a ground plane", fe::MeshKind::Plane, {0, 2, -5}, {10, 1, 10}, fe::Shading::Lit, 10},
      {"a shape the way starts in", fe::MeshKind::Box, {0, 2, 0}, {3, 3, 3}, fe::Shading::Lit, 10},
  };
  for (const auto& c : cases) {
    world.meshes.clear();
    shape(c.kind, c.at, c.size).shading = c.shading;
    EXPECT_NEAR(clear(), c.clear, 1e-4) << c.name;
  }
  // The walls span 5.5 to 6.5 m and 7.5 to 8.5 m along the way, so both figures must come from the
  // first one.
  world.meshes.clear();
  shape(fe::MeshKind::Box, {0, 2, -6}, {8, 4, 1});
  shape(fe::MeshKind::Box, {0, 2, -8}, {8, 4, 1});
  EXPECT_NEAR(way().blocked, 5.5f, 1e-4) << "the nearer of two walls";
  EXPECT_NEAR(way().through, 6.5f, 1e-4) << "and out of its back";
}

TEST_F(Clearance, TheTargetsOwnShapesNeverBlockItAndAreMeasured) {
  eng::Engine e;
  eng::SceneObject* van = e.createObject("Van");
  eng::SceneObject* roof = e.createObject("Roof", van);
  // The box lies from 1 to 3 m along the way. It belongs to the roof, a child of the van, so
  // passing the van as owner has to cover its children too.
  shape(fe::MeshKind::Box, {0, 2, -2}, {2, 2, 2}).object = roof;
  EXPECT_FLOAT_EQ(clear(van), 10);
  EXPECT_FLOAT_EQ(way(van).ownExit, 3) << "where the way leaves the van's roof";
  EXPECT_FLOAT_EQ(clear(), 1) << "someone else's van is in the way";
  EXPECT_FLOAT_EQ(way().ownExit, 0);
}

}  // namespace
