// The follow rigs and the camera switch: where a rig sits behind its target, how it swings round
// (or keeps its own heading), the vehicle camera's views, and that exactly one of the two
// cameras is on, the vehicle's exactly while the player drives.
#include <cmath>

#include "vehicle_fixture.h"

namespace vehicles_test {
namespace {

class CameraTest : public VehicleTest {
 protected:
  eng::SceneObject* target(const Vec3& at, float heading) {
    eng::SceneObject* t = e.createObject("Target");
    t->transform().setPosition(at);
    t->transform().setEulerAngles(Vec3(0, heading, 0));
    return t;
  }
  eng::FollowCamera* rig(eng::SceneObject* t, float rotationDamping) {
    eng::FollowCamera* f = e.createObject("Rig")->addComponent<eng::FollowCamera>();
    f->target = t;
    f->distance = 6;
    f->height = 2;
    f->lookHeight = 1;
    f->rotationDamping = rotationDamping;
    return f;
  }
};

TEST_F(CameraTest, RigStartsBehindAndAboveItsTargetLookingAtIt) {
  eng::SceneObject* t = target(Vec3(10, 0, 5), 90);  // facing +X
  eng::FollowCamera* f = rig(t, 3);
  step();
  EXPECT_LT(glm::length(f->transform().position() - Vec3(4, 2, 5)), 1e-3f);
  const Vec3 look = glm::normalize(Vec3(10, 1, 5) - Vec3(4, 2, 5));
  EXPECT_GT(glm::dot(f->transform().forward(), look), 0.9999f);
}

struct SwingCase {
  const char* name;
  float rotationDamping;
  bool swings;
};

class Swing : public CameraTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(Swing, FollowsTheTargetsTurnOnlyWhenItSwings) {
  eng::SceneObject* t = target(Vec3(0), 0);
  eng::FollowCamera* f = rig(t, GetParam().rotationDamping);
  step();
  t->transform().setEulerAngles(Vec3(0, 90, 0));
  seconds(3);
  if (GetParam().swings)
    EXPECT_NEAR(f->heading(), 90, 1);
  else
    EXPECT_NEAR(f->heading(), 0, 1e-3f);
  // It keeps its distance either way.
  const Vec3 d = f->transform().position() - t->transform().position();
  EXPECT_NEAR(std::sqrt(d.x * d.x + d.z * d.z), 6, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Rig, Swing,
                         ::testing::Values(SwingCase{"Swinging", 3, true},
                                           SwingCase{"OwnHeading", 0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CameraTest, NotFollowingBehindItLooksBackAtTheTargetsFront) {
  eng::SceneObject* t = target(Vec3(0), 0);
  eng::FollowCamera* f = rig(t, 3);
  f->followBehind = false;
  step();
  EXPECT_NEAR(f->transform().position().z, 6, 1e-3f);
}

// A target at the origin facing +Z, its rig 6 m behind (z = -6) and 2 m up, and a box standing
// across the way.
struct WallCase {
  const char* name;
  Vec3 size;         // of the box
  float z;           // where it stands
  bool ownCollider;  // the box is the target's own, under its body
  bool pulledIn;
};

class Walls : public CameraTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(Walls, TheRigStandsInFrontOfWhatIsInTheWayAndGoesBackOutOnceItIsGone) {
  const WallCase& c = GetParam();
  eng::SceneObject* t = target(Vec3(0), 0);
  // The target is the size of the character: a body with a capsule-thick box.
  t->addComponent<eng::Rigidbody>()->setIsKinematic(true);
  eng::SceneObject* shape = e.createObject("Shape", t);
  shape->transform().setLocalPosition(Vec3(0, 0.9f, 0));
  shape->addComponent<eng::BoxCollider>()->setSize(Vec3(0.6f, 1.8f, 0.6f));
  eng::SceneObject* wall = e.createObject("Wall", c.ownCollider ? t : nullptr);
  wall->transform().setPosition(Vec3(0, 1.5f, c.z));
  wall->addComponent<eng::BoxCollider>()->setSize(c.size);
  eng::FollowCamera* f = rig(t, 3);
  step();
  const float z = f->transform().position().z;
  if (!c.pulledIn) {
    EXPECT_NEAR(z, -6, 1e-3f);
    return;
  }
  // The way from the look point (0, 1, 0) meets the wall's face 0.2 in front of its middle.
  const float face = c.z + c.size.z / 2;
  EXPECT_GT(z, face + 0.3f);
  EXPECT_LT(z, face + 0.1f + eng::FollowCamera::kWallMargin);
  const Vec3 look = glm::normalize(Vec3(0, 1, 0) - f->transform().position());
  EXPECT_GT(glm::dot(f->transform().forward(), look), 0.9999f);
  // Gone: back out at the rig's pace, not at once.
  wall->transform().setPosition(Vec3(50, 0, 0));
  step();
  EXPECT_GT(f->transform().position().z, -5.5f);
  seconds(2);
  EXPECT_NEAR(f->transform().position().z, -6, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Rig, Walls,
                         ::testing::Values(WallCase{"AWall", Vec3(8, 3, 0.4f), -3, false, true},
                                           WallCase{"APole", Vec3(0.1f, 3, 0.1f), -3, false, false},
                                           WallCase{"TheTargetsOwnShape", Vec3(8, 3, 0.4f), -3,
                                                    true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CameraTest, BackedAgainstAWallItSwingsUpOverItAndUnderARoofItStays) {
  eng::SceneObject* t = target(Vec3(0), 0);
  t->addComponent<eng::Rigidbody>()->setIsKinematic(true);
  t->addComponent<eng::BoxCollider>()->setSize(Vec3(0.6f, 1.8f, 0.6f));
  // 3 m high, its face 0.5 m behind the target: no room for the rig in front of it.
  eng::SceneObject* wall = e.createObject("Wall");
  wall->transform().setPosition(Vec3(0, 1.5f, -0.7f));
  wall->addComponent<eng::BoxCollider>()->setSize(Vec3(8, 3, 0.4f));
  eng::FollowCamera* f = rig(t, 3);
  step();
  const Vec3 at = f->transform().position();
  const Vec3 look(0, 1, 0);
  EXPECT_GT(at.y, 3) << "above the wall's top";
  EXPECT_LT(at.z, -0.9f) << "still behind the target, beyond the wall";
  EXPECT_NEAR(glm::length(at - look), std::sqrt(37.0f), 1e-3f) << "at its distance";
  EXPECT_GT(glm::dot(f->transform().forward(), glm::normalize(look - at)), 0.9999f);
  // The lowest clear way: one step lower still meets the wall.
  eng::PhysicsWorld* world = e.findSystem<eng::PhysicsWorld>();
  const float pitch = std::asin((at.y - look.y) / glm::length(at - look));
  const float lower = pitch - eng::FollowCamera::kRiseStep;
  const auto hit = world->raycast(look, Vec3(0, std::sin(lower), -std::cos(lower)), 6.4f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, wall);

  // A roof over it all: nowhere is clear, so the rig stands where it would.
  eng::SceneObject* roof = e.createObject("Roof");
  roof->transform().setPosition(Vec3(0, 4, 0));
  roof->addComponent<eng::BoxCollider>()->setSize(Vec3(30, 0.5f, 30));
  f->snap();
  EXPECT_NEAR(f->transform().position().z, -6, 1e-3f);
  EXPECT_NEAR(f->transform().position().y, 2, 1e-3f);
}

TEST_F(CameraTest, ASwingUpKeepsTheWholeDistanceSoUnderARoofItDoesNotPerchOverTheTarget) {
  eng::SceneObject* t = target(Vec3(0), 0);
  t->addComponent<eng::Rigidbody>()->setIsKinematic(true);
  t->addComponent<eng::BoxCollider>()->setSize(Vec3(0.6f, 1.8f, 0.6f));
  eng::SceneObject* wall = e.createObject("Wall");
  wall->transform().setPosition(Vec3(0, 1.5f, -3));
  wall->addComponent<eng::BoxCollider>()->setSize(Vec3(8, 3, 0.4f));
  eng::FollowCamera* f = rig(t, 3);
  step();
  ASSERT_GT(f->transform().position().z, -2.8f) << "pulled in before the wall";
  // The wall comes up close behind, under a roof: a swing at the pulled-in distance would find
  // the gap between the wall's top and the roof; at the rig's distance every way is shut.
  wall->transform().setPosition(Vec3(0, 1.5f, -0.7f));
  eng::SceneObject* roof = e.createObject("Roof");
  roof->transform().setPosition(Vec3(0, 4.3f, 0));  // its underside at 3.8
  roof->addComponent<eng::BoxCollider>()->setSize(Vec3(30, 1, 30));
  // Held where it was pulled in: with no pace of its own the rig does not ease back out, so
  // only the swing can take it anywhere.
  f->positionDamping = 0;
  step(2);  // the first step takes the moved wall into the physics world
  EXPECT_LT(f->transform().position().y, 3);
}

TEST_F(CameraTest, WithWallsNotAvoidedItStandsWhereItWould) {
  eng::SceneObject* t = target(Vec3(0), 0);
  eng::SceneObject* wall = e.createObject("Wall");
  wall->transform().setPosition(Vec3(0, 1.5f, -3));
  wall->addComponent<eng::BoxCollider>()->setSize(Vec3(8, 3, 0.4f));
  eng::FollowCamera* f = rig(t, 3);
  f->avoidWalls = false;
  step();
  EXPECT_NEAR(f->transform().position().z, -6, 1e-3f);
}

TEST_F(CameraTest, VehicleCameraStepsThroughItsViewsAndWraps) {
  eng::SceneObject* t = target(Vec3(0), 0);
  eng::SceneObject* o = e.createObject("Vehicle Camera");
  auto* cam = o->addComponent<eng::Camera>();
  auto* v = o->addComponent<eng::VehicleCamera>();
  v->target = t;
  v->views = {{8, 3, 1.4f, 0}, {14, 5, 1.2f, 0}, {4, 2, 1.6f, 75}};
  v->SetView(0);
  step();
  EXPECT_NEAR(o->transform().position().z, -8, 1e-3f);
  v->NextView();
  v->NextView();
  EXPECT_EQ(v->cameraSwitch, 2);
  EXPECT_FLOAT_EQ(v->distance, 4);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 75);
  v->NextView();
  EXPECT_EQ(v->cameraSwitch, 0);
  v->SetView(-1);
  EXPECT_EQ(v->cameraSwitch, 2);
  v->SetView(0);  // what a level start does
  EXPECT_FLOAT_EQ(v->distance, 8);
}

TEST_F(KitTest, OneCameraIsOnTheVehiclesExactlyWhileThePlayerDrives) {
  EXPECT_FALSE(cameras->vehicleCameraEnabled());
  EXPECT_TRUE(footCamera->activeSelf());
  besideTheDoor();
  manager->GetInVehicle();
  until(eng::VehicleEnterExit::Phase::Seated);
  EXPECT_TRUE(cameras->vehicleCameraEnabled());
  EXPECT_FALSE(footCamera->activeSelf());
  EXPECT_EQ(cameras->vehicleCameraTarget(), van);
  // The switch follows the vehicle's object (where the game finds its components), not a child.
  EXPECT_NE(van->getComponent<eng::VehicleController>(), nullptr);
  seconds(3);
  manager->GetOutVehicle();
  until(eng::VehicleEnterExit::Phase::OnFoot);
  EXPECT_FALSE(cameras->vehicleCameraEnabled());
  EXPECT_TRUE(footCamera->activeSelf());
  EXPECT_EQ(footCamera->getComponent<eng::FollowCamera>()->target.get(), player);
}

}  // namespace
}  // namespace vehicles_test
