// The follow rigs and the camera switch: where a rig sits behind its target, how it swings round
// (or keeps its own heading), the vehicle camera's views, and that exactly one of the two
// cameras is on, the vehicle's exactly while the player drives.
#include <cmath>

#include "platform/input/input.h"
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

// The character as the on-foot camera of the camper-van mode follows him (5.5 m behind, 2.6 m up,
// looking at 1.4 m), standing at the origin facing +Z, where something leaves the rig no room
// behind him. Wherever it goes, it must see him from a sane distance: the way from its place to
// the point it looks at clear of everything, no nearer than its nearest distance, and never
// perched looking down from above kHighestPitch.
eng::SceneObject* box(eng::Engine& e, const Vec3& at, const Vec3& size) {
  eng::SceneObject* w = e.createObject("Wall");
  w->transform().setPosition(at);
  w->addComponent<eng::BoxCollider>()->setSize(size);
  return w;
}

struct NoRoomCase {
  const char* name;
  void (*build)(eng::Engine& e);
  bool sameHeading;  // it stays behind him (lower or pulled in) rather than swinging round
};

class NoRoom : public CameraTest, public ::testing::WithParamInterface<NoRoomCase> {
 protected:
  eng::FollowCamera* onFootRig() {
    eng::SceneObject* t = target(Vec3(0), 0);
    t->addComponent<eng::Rigidbody>()->setIsKinematic(true);
    eng::SceneObject* shape = e.createObject("Shape", t);
    shape->transform().setLocalPosition(Vec3(0, 0.85f, 0));
    shape->addComponent<eng::BoxCollider>()->setSize(Vec3(0.6f, 1.7f, 0.6f));
    eng::FollowCamera* f = rig(t, 0);
    f->distance = 5.5f;
    f->height = 2.6f;
    f->lookHeight = 1.4f;
    return f;
  }
  // Checks the view from where the rig stands, and says how it stands.
  void expectASaneView(const eng::FollowCamera& f) {
    const Vec3 look(0, 1.4f, 0);
    const Vec3 at = f.transform().position();
    const float d = glm::length(at - look);
    EXPECT_GE(d, f.nearestDistance(0.3f) - 1e-3f) << "not jammed into his head";
    EXPECT_LE(d, std::sqrt(5.5f * 5.5f + 1.2f * 1.2f) + 1e-3f);
    EXPECT_LE(std::asin((at.y - look.y) / d), eng::FollowCamera::kHighestPitch + 1e-3f)
        << "not perched over what is in the way";
    // Nothing but his own shape between the rig and him.
    eng::QueryFilter filter;
    filter.ignoreBody = world().rigidbodyOf(*f.target.get());
    EXPECT_FALSE(world().raycast(at, glm::normalize(look - at), d, filter)) << "he is in view";
    EXPECT_GT(glm::dot(f.transform().forward(), glm::normalize(look - at)), 0.9999f);
  }
};

TEST_P(NoRoom, TheRigFindsAClearViewOfHimFromASaneDistance) {
  eng::FollowCamera* f = onFootRig();
  GetParam().build(e);
  step(2);  // the first step takes the new shapes into the physics world
  f->snap();
  expectASaneView(*f);
  const Vec3 at = f->transform().position();
  if (GetParam().sameHeading) {
    EXPECT_NEAR(at.x, 0, 1e-3f) << "straight behind him still";
    EXPECT_LT(at.z, -4.5f) << "at about its distance, not pulled in";
  }
  // It holds that view frame after frame, at its pace, without flicking between sides.
  step();
  const Vec3 next = f->transform().position();
  EXPECT_LT(glm::length(next - at), 0.2f);
  seconds(1);
  expectASaneView(*f);
  EXPECT_GT(glm::dot(f->transform().position() - Vec3(0, 1.4f, 0), at - Vec3(0, 1.4f, 0)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    OnFoot, NoRoom,
    ::testing::Values(
        // The camper van across the way behind him, its side 0.3 m from his back: he stands at
        // its far door. Over its roof would be a view from straight above; round its end is not.
        NoRoomCase{"AtTheVansFarDoor",
                   [](eng::Engine& e) {
                     eng::SceneObject* van = e.instantiateTemplate("CamperVan");
                     van->transform().setPosition(Vec3(0.5f, 0, -1.6f));
                     van->transform().setEulerAngles(Vec3(0, 90, 0));
                     van->getComponent<eng::Rigidbody>()->setIsKinematic(true);
                   },
                   false},
        // A house wall 0.3 m behind his back, far higher than a rig may rise.
        NoRoomCase{"BackedAgainstAWall",
                   [](eng::Engine& e) { box(e, Vec3(0, 4, -0.8f), Vec3(12, 8, 0.4f)); }, false},
        // A low roof over him, its underside 1.8 m up: the way up to the rig's height meets it
        // 1.8 m off; lower, it runs clear under it at the whole distance.
        NoRoomCase{"UnderALowRoof",
                   [](eng::Engine& e) { box(e, Vec3(0, 2.05f, 0), Vec3(30, 0.5f, 30)); }, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(NoRoom, BoxedInAllRoundItStandsWhereItWould) {
  eng::FollowCamera* f = onFootRig();
  wall(Vec3(0, 2, -0.9f), Vec3(3, 4, 0.4f));
  wall(Vec3(0, 2, 0.9f), Vec3(3, 4, 0.4f));
  wall(Vec3(-0.9f, 2, 0), Vec3(0.4f, 4, 3));
  wall(Vec3(0.9f, 2, 0), Vec3(0.4f, 4, 3));
  wall(Vec3(0, 4.2f, 0), Vec3(3, 0.4f, 3));
  step(2);
  f->snap();
  EXPECT_LT(glm::length(f->transform().position() - Vec3(0, 2.6f, -5.5f)), 1e-3f)
      << "the front end draws the view from inside the wall";
}

TEST_F(NoRoom, OnceTheWayBehindIsClearItGoesBackAtItsPace) {
  eng::FollowCamera* f = onFootRig();
  eng::SceneObject* w = wall(Vec3(0, 4, -0.8f), Vec3(12, 8, 0.4f));
  step(2);
  f->snap();
  ASSERT_GT(std::abs(f->transform().position().x), 3) << "round beside the wall";
  w->setActive(false);
  step();
  EXPECT_GT(std::abs(f->transform().position().x), 2.5f) << "not back in one jump";
  seconds(2);
  EXPECT_LT(glm::length(f->transform().position() - Vec3(0, 2.6f, -5.5f)), 0.02f);
}

TEST_F(NoRoom, NearerThanItsNearestDistanceAWallInTheWayIsNoRoom) {
  // A wall 1.5 m behind him: in front of it the rig would stand 1 m from his head.
  eng::FollowCamera* f = onFootRig();
  eng::SceneObject* w = wall(Vec3(0, 4, -1.7f), Vec3(12, 8, 0.4f));
  step(2);
  f->snap();
  expectASaneView(*f);
  EXPECT_GT(std::abs(f->transform().position().x), 1) << "round beside the wall";
  // One 3 m behind leaves room enough: it comes in before it, straight behind him.
  w->transform().setPosition(Vec3(0, 4, -3.2f));
  step(2);
  f->snap();
  EXPECT_NEAR(f->transform().position().x, 0, 1e-3f);
  EXPECT_GT(f->transform().position().z, -2.6f);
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

eng::CameraFraming playerFramingForTest;
eng::CameraFraming readPlayerFramingForTest() {
  return playerFramingForTest;
}

TEST_F(CameraTest, ThePlayersFramingGoesOverEveryViewAndThePlainOneGivesThemBack) {
  const eng::VehicleCamera::FramingSource before = eng::VehicleCamera::framingSource();
  eng::VehicleCamera::setFramingSource(&readPlayerFramingForTest);
  playerFramingForTest = {};
  eng::SceneObject* o = e.createObject("Vehicle Camera");
  auto* cam = o->addComponent<eng::Camera>();
  auto* v = o->addComponent<eng::VehicleCamera>();
  v->target = target(Vec3(0), 0);
  v->views = {{8, 3, 1.4f, 0}, {14, 5, 1.2f, 70}};
  v->SetView(0);
  EXPECT_FLOAT_EQ(v->distance, 8);

  playerFramingForTest = {1.5f, 2, 10};
  v->applyFraming();
  EXPECT_FLOAT_EQ(v->distance, 12);
  EXPECT_FLOAT_EQ(v->height, 6);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 70) << "the camera's own 60, ten degrees wider";
  v->NextView();  // the next view, framed the same way
  EXPECT_FLOAT_EQ(v->distance, 21);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 80);
  playerFramingForTest = {1, 1, 0};
  v->applyFraming();
  EXPECT_FLOAT_EQ(v->distance, 14);
  EXPECT_FLOAT_EQ(v->height, 5);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 70);

  // A rig with no views frames its own distance and puts it back.
  v->views.clear();
  v->distance = 9;
  playerFramingForTest = {0.5f, 1, -200};
  v->applyFraming();
  EXPECT_FLOAT_EQ(v->distance, 4.5f);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 1) << "kept to a camera's range";
  playerFramingForTest = {};
  v->applyFraming();
  EXPECT_FLOAT_EQ(v->distance, 9);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 70);
  eng::VehicleCamera::setFramingSource(before);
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

// Backing up to a target behind, the driver sees where he backs to: the view turns round while
// the van goes backwards (not for a jolt back), stays round at a standstill between, comes back
// behind once it drives forwards, and a held key turns it round too.
TEST_F(KitTest, TheVehicleCameraLooksBackWhileTheVanReversesAndWhileTheKeyIsHeld) {
  besideTheDoor();
  manager->GetInVehicle();
  until(eng::VehicleEnterExit::Phase::Seated);
  seconds(3);
  auto* cam = vehicleCamera->getComponent<eng::VehicleCamera>();
  auto inFront = [&] {
    const Vec3 d = vehicleCamera->transform().position() - van->transform().position();
    return glm::dot(d, van->transform().forward()) > 0;
  };
  ASSERT_FALSE(inFront());
  driving().accelBack = 1;
  step(5);  // a jolt back is not reversing
  EXPECT_FALSE(cam->lookingBack());
  seconds(1.5f);
  EXPECT_TRUE(cam->lookingBack());
  driving().accelBack = 0;
  driving().brake = true;
  seconds(2);
  EXPECT_TRUE(cam->lookingBack()) << "still round, standing";
  EXPECT_TRUE(inFront()) << "in front of the van, looking back over it";
  driving().brake = false;
  driving().accelFwd = 1;
  seconds(2);
  EXPECT_FALSE(cam->lookingBack());
  driving().accelFwd = 0;
  driving().brake = true;
  seconds(2);
  EXPECT_FALSE(inFront());

  eng::Input& in = e.system<eng::Input>();
  in.pressKey("LookBack");
  step();
  EXPECT_TRUE(cam->lookingBack());
  seconds(2);
  EXPECT_TRUE(inFront());
  in.releaseKey("LookBack");
  step();
  EXPECT_FALSE(cam->lookingBack());
}

}  // namespace
}  // namespace vehicles_test
