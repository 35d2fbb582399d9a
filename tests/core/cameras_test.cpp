// The cameras: the older levels' view switcher with missing views, the rig state switch, the
// follow-camera zone, the drag-spun camera and the full-screen request.
#include <gtest/gtest.h>

#include "core/cam_resolution.h"
#include "core/camera_controller.h"
#include "core/camera_manager.h"
#include "core/change_camera_height.h"
#include "core/cm_cam_handling.h"
#include "core_fixture.h"
#include "platform/input/input.h"
#include "platform/media/animator.h"
#include "platform/media/camera.h"
#include "platform/physics/box_collider.h"
#include "platform/vehicles/follow_camera.h"

namespace {

using core_testing::CoreTest;

// Checks the cameras by building a few objects, letting frames pass and reading the state they
// leave. CameraManager fills its slots from tags shortly after it is switched on: slot 0 is the
// main camera, 1 to 5 the tagged views and 6 the optional top-down view. NextCam enables the next
// slot that has a camera and disables the rest. The remaining tests use the plain core fixture,
// each for one small component.
class CameraManagerTest : public CoreTest {
 protected:
  // The main camera and the vehicle's tagged cameras; `missing` lists tags left out.
  CameraManager* views(int shown, std::initializer_list<int> missing = {}) {
    mainCam = e.createObject("Main")->addComponent<eng::Camera>();
    for (int i = 1; i <= 5; ++i) {
      if (std::find(missing.begin(), missing.end(), i) != missing.end()) continue;
      eng::SceneObject* o = e.createObject("View");
      o->setTag("Camera" + std::to_string(i));
      // The x position equals the view's number, so a position copied from a view tells which one
      // it came from: (5, 2, 0) is view 5.
      o->transform().setPosition(eng::Vec3(float(i), 2, 0));
      tagged[i] = o->addComponent<eng::Camera>();
    }
    eng::SceneObject* o = inactive("Views");
    auto* m = o->addComponent<CameraManager>();
    m->mainCamera = mainCam;
    m->CameraID = shown;
    o->setActive(true);
    // The slots are filled some time after activation, not within it, so time has to pass before a
    // test reads them.
    seconds(0.4);
    return m;
  }
  eng::Camera* slot(const CameraManager& m, int i) { return m.Cams[size_t(i)].get(); }
  // The enabled cameras' slots.
  std::vector<int> enabled(const CameraManager& m) {
    // Returning all enabled slots, not just the first, lets a comparison with a single number also
    // catch a second camera left on. Empty slots are skipped.
    std::vector<int> on;
    for (int i = 0; i < int(m.Cams.size()); ++i)
      if (slot(m, i) && slot(m, i)->enabled()) on.push_back(i);
    return on;
  }

  eng::Camera* mainCam = nullptr;
  // Six entries let the tag number be the index; entry 0 stays unused.
  eng::Camera* tagged[6] = {};
};

// Starting at the last view tests the wrap first: 5 goes to 0, then to 1.
TEST_F(CameraManagerTest, FindsTheTaggedViewsAndShowsOneAtATimeWrappingAfterTheLast) {
  CameraManager* m = views(5);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(slot(*m, i), tagged[i]);
  EXPECT_EQ(slot(*m, 0), mainCam);
  EXPECT_EQ(enabled(*m), std::vector<int>{5});
  m->NextCam();
  EXPECT_EQ(m->CameraID, 0);
  EXPECT_EQ(enabled(*m), std::vector<int>{0});
  m->NextCam();
  EXPECT_EQ(enabled(*m), std::vector<int>{1});
}

// Only view 2 is tagged, so slots 3, 4 and 5 stay empty and NextCam passes over them, from 2
// straight to 6. The slot count is 7: the main camera, five tags and the top-down view.
TEST_F(CameraManagerTest, TheTopDownViewComesAfterTheTaggedOnesOnlyWhenAsked) {
  eng::SceneObject* car = e.createObject("Car");
  car->transform().setPosition(eng::Vec3(10, 0, 4));
  car->transform().setEulerAngles(eng::Vec3(0, 90, 0));  // facing +X
  eng::SceneObject* top = e.createObject("Top", car);
  top->setTag("Camera2");
  eng::Camera* topCam = top->addComponent<eng::Camera>();
  mainCam = e.createObject("Main")->addComponent<eng::Camera>();
  eng::SceneObject* o = inactive("Views");
  auto* m = o->addComponent<CameraManager>();
  m->mainCamera = mainCam;
  m->CameraID = 2;
  m->topDownView = true;
  m->topDownHeight = 20;
  o->setActive(true);
  seconds(0.4);
  ASSERT_EQ(m->Cams.size(), 7u);
  EXPECT_EQ(slot(*m, 2), topCam);
  eng::Camera* down = slot(*m, 6);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->object().parent(), car) << "it rides with the car";
  // The car stands at (10, 0, 4) and the height is 20, which puts the camera at (10, 20, 4),
  // looking straight down.
  EXPECT_LT(glm::length(down->transform().position() - eng::Vec3(10, 20, 4)), 1e-3f);
  EXPECT_GT(glm::dot(down->transform().forward(), eng::Vec3(0, -1, 0)), 0.9999f);
  EXPECT_GT(glm::dot(down->transform().up(), eng::Vec3(1, 0, 0)), 0.9999f)
      << "the car's heading is the picture's up";
  m->NextCam();
  EXPECT_EQ(enabled(*m), std::vector<int>{6});
  m->NextCam();
  EXPECT_EQ(enabled(*m), std::vector<int>{0}) << "then round to the main camera";
}

// View 3 is the front view. Its slot stays null instead of being closed up, so the later views
// keep their numbers and NextCam goes from 2 to 4.
TEST_F(CameraManagerTest, AMissingViewIsLoggedAndPassedOver) {
  CameraManager* m = views(2, {3});
  EXPECT_TRUE(eng::Log::contains("Please add front view camera to car"));
  EXPECT_FALSE(eng::Log::contains("Please add top view camera to car"));
  EXPECT_EQ(slot(*m, 3), nullptr);
  m->NextCam();
  EXPECT_EQ(m->CameraID, 4);
  EXPECT_EQ(enabled(*m), std::vector<int>{4});
}

// Views 4 and 5 share one message, so the count of two proves that both were looked for.
TEST_F(CameraManagerTest, TheLastTwoMissingViewsBothAskForTheOrbitCamera) {
  views(0, {4, 5});
  EXPECT_EQ(eng::Log::count("Please add orbit view camera to car"), 2u);
}

TEST_F(CameraManagerTest, StartingOnAMissingViewShowsTheNextOne) {
  CameraManager* m = views(3, {3});
  EXPECT_EQ(m->CameraID, 4);
  EXPECT_EQ(enabled(*m), std::vector<int>{4});
}

// The view shown is still the main camera in slot 0; it only takes over the position of view 5,
// the success camera.
TEST_F(CameraManagerTest, TheSuccessViewMovesTheMainCameraOntoTheSuccessCamera) {
  CameraManager* m = views(2);
  m->EnableSuccessCam();
  EXPECT_EQ(m->CameraID, 0);
  EXPECT_EQ(enabled(*m), std::vector<int>{0});
  EXPECT_EQ(mainCam->transform().position(), eng::Vec3(5, 2, 0));
}

TEST_F(CameraManagerTest, WithoutASuccessCameraTheMainCameraStaysWhereItIs) {
  CameraManager* m = views(2, {5});
  // A place away from the origin is set first, so that a reset to zero could not pass for staying
  // put.
  mainCam->transform().setPosition(eng::Vec3(0, 9, -4));
  m->EnableSuccessCam();
  EXPECT_EQ(enabled(*m), std::vector<int>{0});
  EXPECT_EQ(mainCam->transform().position(), eng::Vec3(0, 9, -4));
}

// The states go 1, 2, 0. State 2 sets ending and nothing clears it, so after the wrap both flags
// are true. A number outside the states, such as 7, leaves the flags as they are.
TEST_F(CoreTest, SwitchCamStepsThroughTheRigStatesAndEndingStays) {
  auto* rig = e.createObject("Rig")->addComponent<eng::Animator>();
  auto* h = e.createObject("Handling")->addComponent<CM_CamHandling>();
  h->CM_Animator = rig;
  h->SwitchCam();  // 1
  EXPECT_FALSE(rig->getBool("freeLook"));
  h->SwitchCam();  // 2
  EXPECT_TRUE(rig->getBool("ending"));
  h->SwitchCam();  // round to 0
  EXPECT_EQ(h->camNo, 0);
  EXPECT_TRUE(rig->getBool("freeLook"));
  EXPECT_TRUE(rig->getBool("ending"));
  h->SwitchToState(7);  // nothing
  EXPECT_TRUE(rig->getBool("freeLook"));
}

TEST_F(CoreTest, ACameraZoneRetunesTheFollowCameraForThePlayerOnly) {
  eng::SceneObject* cam = e.createObject("Follow");
  auto* follow = cam->addComponent<eng::FollowCamera>();
  eng::SceneObject* zone = e.createObject("Zone");
  auto* z = zone->addComponent<ChangeCameraHeight>();
  z->followCameraObject = cam;
  z->Distance = 12;
  z->Height = 7;
  eng::SceneObject* other = e.createObject("Other");
  // The untagged object enters first and must leave the distance at 6, the value the follow camera
  // starts with.
  eng::Engine::sendTriggerEnter(*zone, *other->addComponent<eng::BoxCollider>());
  EXPECT_FLOAT_EQ(follow->distance, 6);
  eng::SceneObject* player = e.createObject("Player");
  player->setTag("Player");
  eng::Engine::sendTriggerEnter(*zone, *player->addComponent<eng::BoxCollider>());
  EXPECT_FLOAT_EQ(follow->distance, 12);
  EXPECT_FLOAT_EQ(follow->height, 7);
}

// Each frame the spin is halved and then added to the angle: 20, then 10, then 5 and so on. The
// angle therefore runs 20, 30, 35 and closes in on 40, the full length of the drag in pixels.
TEST_F(CoreTest, ADragSpinsTheCameraAndTheSpinDiesAway) {
  auto* c = e.createObject("Camera")->addComponent<CameraController>();
  c->_lerpRate = 0.5f;
  eng::Input& in = e.system<eng::Input>();
  in.beginTouch(0, eng::Vec2(100, 100));
  // One frame with the finger still gives the drag its starting point, so the next frame sees a
  // move of exactly 40 pixels.
  frames(1);
  in.moveTouch(0, eng::Vec2(140, 100));
  frames(1);
  EXPECT_FLOAT_EQ(c->_xRotation, 20);  // 40 pixels, halved once
  EXPECT_NEAR(c->transform().eulerAngles().y, 20, 1e-3);
  in.endTouch(0);
  frames(1);
  EXPECT_FLOAT_EQ(c->_xRotation, 10);
  EXPECT_NEAR(c->transform().eulerAngles().y, 30, 1e-3);
  frames(30);
  EXPECT_NEAR(c->_xRotation, 0, 1e-5);
  EXPECT_NEAR(c->transform().eulerAngles().y, 40, 1e-2);
  // The drag was level, so the other axis must not have turned at all.
  EXPECT_EQ(c->_yYRotation, 0);
}

TEST_F(CoreTest, CamResolutionAsksForFullScreen) {
  e.createObject("Screen")->addComponent<CamResolution>();
  frames(1);
  // The request is read from the shared settings, so the test needs no real window.
  EXPECT_TRUE(eng::Settings::instance().getBool("window.fullscreen"));
}

}  // namespace
