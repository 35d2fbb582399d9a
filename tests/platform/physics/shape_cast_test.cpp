// Shape casts: sphere, box and capsule swept through the ray scene, with the same filters as
// rays (layers, triggers, a body passed by), their reach set by shape and orientation.
#include <glm/gtc/quaternion.hpp>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// The query line (pad, crate, wall along +x) with the shapes to sweep through it.
class CastScene : public QueryLine {
 protected:
  enum class Shape { Sphere, Box, TurnedBox, UprightCapsule, LyingCapsule };

  // Each shape is 0.25 from its centre to its front along +x, except the unturned box (0.5) and
  // the lying capsule (1.25: a half length of 1 plus its radius).
  std::optional<eng::RaycastHit> cast(Shape s, const eng::QueryFilter& f, float maxDistance = 100,
                                      const Vec3& from = Vec3(0)) {
    const Vec3 dir(1, 0, 0);
    switch (s) {
      case Shape::Sphere:
        return world().sphereCast(from, 0.25f, dir, maxDistance, f);
      case Shape::Box:
        return world().boxCast(from, Vec3(0.5f, 0.25f, 0.25f), eng::identityQuat(), dir,
                               maxDistance, f);
      case Shape::TurnedBox:
        return world().boxCast(from, Vec3(0.5f, 0.25f, 0.25f),
                               glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)), dir, maxDistance,
                               f);
      case Shape::UprightCapsule:
        return world().capsuleCast(from + Vec3(0, -0.5f, 0), from + Vec3(0, 0.5f, 0), 0.25f, dir,
                                   maxDistance, f);
      case Shape::LyingCapsule:
        return world().capsuleCast(from + Vec3(-1, 0, 0), from + Vec3(1, 0, 0), 0.25f, dir,
                                   maxDistance, f);
    }
    return std::nullopt;
  }
};

struct CastCase {
  const char* name;
  int shape;  // CastScene::Shape
  eng::LayerMask mask;
  bool hitTriggers;
  bool ignoreCrate;
  const char* expectObject;  // nullptr: no hit
  float expectDistance;      // how far the shape travelled
};

constexpr eng::LayerMask kCastLayer0 = 1u << 0, kCastLayer3 = 1u << 3, kCastLayer8 = 1u << 8;

class ShapeCastTest : public CastScene, public ::testing::WithParamInterface<CastCase> {};

TEST_P(ShapeCastTest, NearestAcceptedColliderStopsTheShape) {
  const CastCase& c = GetParam();
  eng::QueryFilter f;
  f.layerMask = c.mask;
  f.hitTriggers = c.hitTriggers;
  if (c.ignoreCrate) f.ignoreBody = crateBody;
  const auto hit = cast(static_cast<Shape>(c.shape), f);
  if (!c.expectObject) {
    EXPECT_FALSE(hit.has_value()) << hit->object->name();
    return;
  }
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), c.expectObject);
  EXPECT_EQ(hit->collider->object().name(), c.expectObject);
  EXPECT_NEAR(hit->distance, c.expectDistance, 2e-3);
  // Touching the face that looks back along the cast, on that face.
  EXPECT_NEAR(hit->normal.x, -1, 1e-3);
  const float face = std::string(c.expectObject) == "Pad"     ? 1.5f
                     : std::string(c.expectObject) == "Crate" ? 4.5f
                                                              : 9.5f;
  EXPECT_NEAR(hit->point.x, face, 2e-3);
}

constexpr int kSphere = 0, kBox = 1, kTurnedBox = 2, kUpright = 3, kLying = 4;

INSTANTIATE_TEST_SUITE_P(
    Casts, ShapeCastTest,
    ::testing::Values(
        CastCase{"SpherePassesTheTrigger", kSphere, eng::kAllLayers, false, false, "Crate", 4.25f},
        CastCase{"SphereStopsAtTheTriggerWhenAsked", kSphere, eng::kAllLayers, true, false, "Pad",
                 1.25f},
        CastCase{"BoxReachesWithItsLongSide", kBox, eng::kAllLayers, false, false, "Crate", 4.0f},
        CastCase{"TurnedBoxReachesWithItsShortSide", kTurnedBox, eng::kAllLayers, false, false,
                 "Crate", 4.25f},
        CastCase{"UprightCapsule", kUpright, eng::kAllLayers, false, false, "Crate", 4.25f},
        CastCase{"LyingCapsuleReachesWithItsCap", kLying, eng::kAllLayers, false, false, "Crate",
                 3.25f},
        CastCase{"MaskSkipsTheCrateLayer", kSphere, kCastLayer0 | kCastLayer8, false, false, "Wall",
                 9.25f},
        CastCase{"MaskOfTheTriggerAloneWithoutTriggers", kBox, kCastLayer0, false, false, nullptr,
                 0},
        CastCase{"IgnoredBodyIsPassedBy", kSphere, eng::kAllLayers, false, true, "Wall", 9.25f},
        CastCase{"IgnoredBodyWithTheCrateLayerOnly", kUpright, kCastLayer3, true, true, nullptr, 0},
        CastCase{"EmptyMask", kSphere, 0, true, false, nullptr, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CastScene, CastsStopAtTheirLengthAndRefuseBadShapes) {
  const eng::QueryFilter any;
  EXPECT_FALSE(cast(Shape::Sphere, any, 4.2f).has_value());  // 4.25 needed
  EXPECT_TRUE(cast(Shape::Sphere, any, 4.3f).has_value());
  EXPECT_FALSE(world().sphereCast(Vec3(0), 0.25f, Vec3(0), 100).has_value());
  EXPECT_FALSE(world().sphereCast(Vec3(0), -1, Vec3(1, 0, 0), 100).has_value());
  EXPECT_FALSE(world().sphereCast(Vec3(0), std::nanf(""), Vec3(1, 0, 0), 100).has_value());
  EXPECT_FALSE(world()
                   .boxCast(Vec3(0), Vec3(-1, 1, 1), eng::identityQuat(), Vec3(1, 0, 0), 100)
                   .has_value());
  EXPECT_FALSE(world()
                   .capsuleCast(Vec3(0), Vec3(std::nanf(""), 0, 0), 0.25f, Vec3(1, 0, 0), 100)
                   .has_value());
}

TEST_F(CastScene, ShapeAlreadyOverlappingAColliderAtTheStartPassesIt) {
  // Starting inside the crate, or with the sphere reaching into its face (x = 4.3, the face at
  // 4.5): the wall is the first thing met going on; going back, nothing (the pad is a trigger).
  for (float x : {4.3f, 5.0f, 5.6f}) {
    const auto on = cast(Shape::Sphere, eng::QueryFilter{}, 100, Vec3(x, 0, 0));
    ASSERT_TRUE(on.has_value()) << x;
    EXPECT_EQ(on->object, wall) << x;
    EXPECT_NEAR(on->distance, 9.25f - x, 2e-3) << x;
    EXPECT_FALSE(world().sphereCast(Vec3(x, 0, 0), 0.25f, Vec3(-1, 0, 0), 100).has_value()) << x;
  }
}

TEST_F(CastScene, SphereCastDownOntoAPlaneNamesItWithItsNormal) {
  eng::SceneObject* ground = make("Ground", Vec3(0, -3, 0));
  ground->addComponent<eng::PlaneCollider>();
  const auto hit = world().sphereCast(Vec3(0, 0, -5), 0.5f, Vec3(0, -1, 0), 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, ground);
  EXPECT_NEAR(hit->distance, 2.5f, 2e-3);
  EXPECT_NEAR(hit->normal.y, 1, 1e-3);
  EXPECT_NEAR(hit->point.y, -3, 2e-3);
}

}  // namespace
}  // namespace physics_test
