// The authoring plane: hidden in play, materials switched with its flag.
#include "splines/tr_plane.h"
#include "platform/media/mesh_renderer.h"
#include "spline_fixture.h"

namespace splinetest {
namespace {

// The material checks run before a frame is stepped, because the object is inactive once one has
// run.
TEST_F(SplineFixture, PlaneHidesItselfAndSwitchesItsMaterial) {
  eng::SceneObject* o = e.createObject("Plane");
  auto* mesh = o->addComponent<eng::MeshRenderer>();
  auto* plane = o->addComponent<TrelvoPro::TRPlane>();
  plane->SetShowSplinePlane(true);
  // ASSERT ends the test on a wrong size, so the material reads below cannot run on an empty list.
  ASSERT_EQ(mesh->materials.size(), 1u);
  EXPECT_EQ(mesh->material()->shader(), "Unlit/Color");
  EXPECT_EQ(mesh->material()->color("_Color"), (eng::Color{0.2f, 0.27f, 0.612f, 1}));
  plane->SetShowSplinePlane(false);
  EXPECT_TRUE(mesh->materials.empty());
  EXPECT_FALSE(plane->ShowSplinePlane());
  e.step(0.02f);
  EXPECT_FALSE(o->activeSelf());
}

}  // namespace
}  // namespace splinetest
