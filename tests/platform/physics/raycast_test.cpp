// Ray casts and overlap queries: layer masks, triggers passed through, bodies, scale.
#include "physics_fixture.h"

namespace physics_test {
namespace {

using RayScene = QueryLine;

struct RayCase {
  const char* name;
  eng::LayerMask mask;
  bool hitTriggers;
  float maxDistance;
  const char* expectObject;  // nullptr: no hit
  float expectDistance;
};

class RayMaskTest : public RayScene, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayMaskTest, NearestAcceptedColliderIsHit) {
  const RayCase& c = GetParam();
  auto hit = world().raycast(Vec3(0), Vec3(1, 0, 0), c.maxDistance, c.mask, c.hitTriggers);
  if (!c.expectObject) {
    EXPECT_FALSE(hit.has_value()) << hit->object->name();
    return;
  }
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), c.expectObject);
  EXPECT_NEAR(hit->distance, c.expectDistance, 1e-4);
  EXPECT_NEAR(hit->point.x, c.expectDistance, 1e-4);
  EXPECT_NEAR(hit->normal.x, -1, 1e-3);
  EXPECT_EQ(hit->collider->object().name(), c.expectObject);
}

constexpr eng::LayerMask kLayer0 = 1u << 0, kLayer3 = 1u << 3, kLayer8 = 1u << 8;

INSTANTIATE_TEST_SUITE_P(
    Masks, RayMaskTest,
    ::testing::Values(
        RayCase{"TriggersPassedByDefault", eng::kAllLayers, false, 100, "Crate", 4.5f},
        RayCase{"TriggersHitWhenAsked", eng::kAllLayers, true, 100, "Pad", 1.5f},
        RayCase{"MaskSkipsCrateLayer", kLayer0 | kLayer8, false, 100, "Wall", 9.5f},
        RayCase{"MaskOnlyTriggerLayerWithoutTriggers", kLayer0, false, 100, nullptr, 0},
        RayCase{"TooShort", eng::kAllLayers, false, 4, nullptr, 0},
        RayCase{"EmptyMask", 0, true, 100, nullptr, 0},
        RayCase{"MaskOnlyCrate", kLayer3, true, 100, "Crate", 4.5f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RayScene, HitOnABodyNamesTheBodyAndAllHitsComeNearestFirst) {
  auto hit = world().raycast(Vec3(0), Vec3(2, 0, 0));  // direction need not be unit length
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->rigidbody, crateBody);
  EXPECT_EQ(hit->collider->attachedRigidbody(), crateBody);

  auto all = world().raycastAll(Vec3(0), Vec3(1, 0, 0), 100, eng::kAllLayers, true);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].object, pad);
  EXPECT_EQ(all[1].object, crate);
  EXPECT_EQ(all[2].object, wall);
  EXPECT_EQ(all[2].rigidbody, nullptr);
  EXPECT_NEAR(all[2].distance, 9.5f, 1e-4);
}

TEST_F(RayScene, RayPassesTheBodyItIsToldToIgnore) {
  // From between the pad and the crate towards the wall: the crate, unless its body is passed by
  // (as a car's own wheel rays pass the car).
  eng::QueryFilter f;
  auto through = world().raycast(Vec3(3, 0, 0), Vec3(1, 0, 0), 100, f);
  ASSERT_TRUE(through.has_value());
  EXPECT_EQ(through->object, crate);
  f.ignoreBody = crateBody;
  through = world().raycast(Vec3(3, 0, 0), Vec3(1, 0, 0), 100, f);
  ASSERT_TRUE(through.has_value());
  EXPECT_EQ(through->object, wall);
  std::vector<eng::RaycastHit> all;
  f.hitTriggers = true;
  world().raycastAllInto(all, Vec3(0), Vec3(1, 0, 0), 100, f);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].object, pad);
  EXPECT_EQ(all[1].object, wall);
  // The overlap query takes the same filter.
  std::vector<eng::Collider*> near;
  world().overlapSphereInto(near, Vec3(5, 0, 0), 1, f);
  EXPECT_TRUE(near.empty());
  world().overlapSphereInto(near, Vec3(5, 0, 0), 1);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(&near[0]->object(), crate);
}

TEST_F(RayScene, TheQuickerCastFindsTheSameColliderWithinTwoMillimetres) {
  eng::QueryFilter f;
  f.exact = false;
  for (const Vec3& from : {Vec3(0), Vec3(3, 0, 0), Vec3(3, 0.3f, 0.2f)}) {
    auto exact = world().raycast(from, Vec3(1, 0, 0), 100, eng::QueryFilter{});
    auto quick = world().raycast(from, Vec3(1, 0, 0), 100, f);
    ASSERT_TRUE(exact.has_value());
    ASSERT_TRUE(quick.has_value());
    EXPECT_EQ(quick->object, exact->object);
    EXPECT_NEAR(quick->distance, exact->distance, 0.002f);
    EXPECT_NEAR(quick->normal.x, -1, 1e-3);
  }
}

TEST_F(RayScene, DegenerateRaysHitNothing) {
  EXPECT_FALSE(world().raycast(Vec3(0), Vec3(0)).has_value());
  EXPECT_FALSE(world().raycast(Vec3(0), Vec3(1, 0, 0), 0).has_value());
  EXPECT_FALSE(world().raycast(Vec3(0), Vec3(1, 0, 0), -5).has_value());
  EXPECT_FALSE(world().raycast(Vec3(0), Vec3(1, 0, 0), std::nanf("")).has_value());
  EXPECT_TRUE(world().raycastAll(Vec3(0), Vec3(0)).empty());
}

TEST_F(PhysicsTest, ColliderShapesTakeTheObjectsScaleAndCentre) {
  // A unit box under a parent scaled 3x, its centre offset by 1 along y (3 after scale).
  eng::SceneObject* parent = make("Parent", Vec3(0));
  parent->transform().setLocalScale(Vec3(3));
  eng::SceneObject* child = make("Child", Vec3(0), parent);
  eng::BoxCollider* c = box(child, Vec3(1));
  c->setCenter(Vec3(0, 1, 0));
  // Box spans y in [1.5, 4.5] and x in [-1.5, 1.5]. Downward ray from y = 10 at x = 1.2.
  auto down = world().raycast(Vec3(1.2f, 10, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(down.has_value());
  EXPECT_NEAR(down->point.y, 4.5f, 1e-4);
  EXPECT_FALSE(world().raycast(Vec3(1.7f, 10, 0), Vec3(0, -1, 0)).has_value());

  // Scaling the object later reshapes it at the next step.
  parent->transform().setLocalScale(Vec3(1));
  step();
  auto after = world().raycast(Vec3(0, 10, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(after.has_value());
  EXPECT_NEAR(after->point.y, 1.5f, 1e-4);  // centre 1 + half 0.5
}

TEST_F(PhysicsTest, CapsuleAndSphereExtentsFollowTheirAxisAndScale) {
  eng::SceneObject* pill = make("Pill", Vec3(0));
  auto* cap = pill->addComponent<eng::CapsuleCollider>();
  cap->setRadius(0.5f);
  cap->setHeight(4);
  cap->setDirection(0);  // along x: spans x in [-2, 2]
  auto fromRight = world().raycast(Vec3(10, 0, 0), Vec3(-1, 0, 0));
  ASSERT_TRUE(fromRight.has_value());
  EXPECT_NEAR(fromRight->point.x, 2, 1e-4);
  auto fromTop = world().raycast(Vec3(0, 10, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(fromTop.has_value());
  EXPECT_NEAR(fromTop->point.y, 0.5f, 1e-4);

  cap->setDirection(7);  // refused, stays along x
  EXPECT_EQ(cap->direction(), 0);
  EXPECT_TRUE(eng::Log::contains("direction 7", eng::LogLevel::Error));

  // A sphere under a non-uniform scale takes the largest component.
  eng::SceneObject* ball = make("Ball", Vec3(0, 0, 20));
  ball->transform().setLocalScale(Vec3(1, 3, 2));
  sphere(ball, 0.5f);
  auto side = world().raycast(Vec3(10, 0, 20), Vec3(-1, 0, 0));
  ASSERT_TRUE(side.has_value());
  EXPECT_NEAR(side->point.x, 1.5f, 1e-4);
}

TEST_F(RayScene, OverlapSphereFindsShapesItTouchesByLayer) {
  auto names = [](const std::vector<eng::Collider*>& cs) {
    std::vector<std::string> out;
    for (eng::Collider* c : cs) out.push_back(c->object().name());
    std::sort(out.begin(), out.end());
    return out;
  };
  // Radius 3 around x = 3 reaches the pad (1.5..2.5) and the crate's face at 4.5, not the wall.
  EXPECT_EQ(names(world().overlapSphere(Vec3(3, 0, 0), 3)), std::vector<std::string>{"Crate"});
  EXPECT_EQ(names(world().overlapSphere(Vec3(3, 0, 0), 3, eng::kAllLayers, true)),
            (std::vector<std::string>{"Crate", "Pad"}));
  EXPECT_TRUE(world().overlapSphere(Vec3(3, 0, 0), 3, kLayer8).empty());
  // Near the crate's corner (5.5, 0.5) but 0.424 from it: bounds overlap, the shapes do not.
  EXPECT_TRUE(world().overlapSphere(Vec3(5.8f, 0.8f, 0), 0.4f).empty());
  EXPECT_EQ(names(world().overlapSphere(Vec3(5.8f, 0.8f, 0), 0.45f)),
            std::vector<std::string>{"Crate"});
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(PhysicsTest, PlaneIsInfiniteAndFollowsItsObjectsUpAxis) {
  // A plane through (0, 1, 0) tilted 45 degrees about z: its normal is (-0.70711, 0.70711, 0).
  eng::SceneObject* slope = make("Slope", Vec3(0, 1, 0));
  slope->transform().setEulerAngles(Vec3(0, 0, 45));
  slope->addComponent<eng::PlaneCollider>();
  // Straight down from (0, 10, 0) it is met at (0, 1, 0), 9 away, however far from the origin.
  auto hit = world().raycast(Vec3(0, 10, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 9, 1e-3);
  EXPECT_NEAR(hit->normal.x, -0.70711f, 1e-4);
  EXPECT_NEAR(hit->normal.y, 0.70711f, 1e-4);
  // At x = 500 the plane is at y = 501.
  auto far = world().raycast(Vec3(500, 600, 0), Vec3(0, -1, 0));
  ASSERT_TRUE(far.has_value());
  EXPECT_NEAR(far->point.y, 501, 0.05);

  // Overlap: a sphere whose centre is 0.4 above the plane along its normal reaches it with a
  // radius of 0.5, not with 0.3.
  const Vec3 above = Vec3(0, 1, 0) + 0.4f * Vec3(-0.70711f, 0.70711f, 0);
  EXPECT_EQ(world().overlapSphere(above, 0.5f).size(), 1u);
  EXPECT_TRUE(world().overlapSphere(above, 0.3f).empty());
}

TEST_F(PhysicsTest, TriggerCarriedByABodyMeetsAStaticPlane) {
  // A body falling from rest with a trigger sphere (radius 0.5) as its only collider; ground
  // plane at y = 0. Centre after step n: 5 - 0.001962 n (n + 1); below 0.5 first at n = 48
  // (0.3854; n = 47 gives 0.5737).
  eng::SceneObject* ground = make("Ground", Vec3(0));
  ground->addComponent<eng::PlaneCollider>();
  Recorder* groundLog = recorder(ground);
  eng::SceneObject* probe = make("Probe", Vec3(0, 5, 0));
  body(probe);
  sphere(probe, 0.5f, true);
  step(50);
  EXPECT_EQ(groundLog->firstStep("TriggerEnter"), 48);
  EXPECT_EQ(groundLog->count("CollisionEnter"), 0);
  EXPECT_LT(probe->transform().position().y, 0.4f);  // a trigger does not stop the fall
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(PhysicsTest, QueriesSeeMovesAfterAStepOrAnExplicitSync) {
  eng::SceneObject* wall = make("Wall", Vec3(5, 0, 0));
  box(wall, Vec3(1));
  auto distance = [&] {
    auto hit = world().raycast(Vec3(0), Vec3(1, 0, 0));
    return hit ? hit->distance : -1.0f;
  };
  EXPECT_NEAR(distance(), 4.5f, 1e-4);  // new colliders are placed at once
  wall->transform().setPosition(Vec3(8, 0, 0));
  EXPECT_NEAR(distance(), 4.5f, 1e-4);  // not yet
  world().syncTransforms();
  EXPECT_NEAR(distance(), 7.5f, 1e-4);
  wall->transform().setPosition(Vec3(3, 0, 0));
  step();
  EXPECT_NEAR(distance(), 2.5f, 1e-4);
}

}  // namespace
}  // namespace physics_test
