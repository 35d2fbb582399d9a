// Cameras drawn with the bodies they follow: a follow rig's view moves evenly and holds its
// target still on the screen; a camera under a body rides with it; the rig itself is untouched.
#include "frontend/drawn_cameras.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frontend/camera_view.h"
#include "frontend/world_snapshot.h"
#include "platform/core/engine.h"
#include "platform/media/camera.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/platform_types.h"
#include "platform/vehicles/follow_camera.h"

namespace {

constexpr float kSpeed = 8;  // m/s along +Z, the crate's heading
constexpr float kDt = 1.0f / 60;

class FollowingCameras : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::registerPlatformTypes();
    history = &e.system<fe::PoseHistory>();
    crate = e.createObject("Crate");
    crate->addComponent<eng::BoxCollider>();
    crate->addComponent<eng::MeshRenderer>()->mesh = "box";
    auto* body = crate->addComponent<eng::Rigidbody>();
    body->setUseGravity(false);
    body->setVelocity({0, 0, kSpeed});
    eng::SceneObject* r = e.createObject("Rig");
    r->transform().setPosition({0, 3, -7});
    chase = r->addComponent<eng::Camera>();
    rig = r->addComponent<eng::FollowCamera>();
    rig->setTarget(crate);
    eng::SceneObject* dash = e.createObject("Dashboard", crate);
    dash->transform().setLocalPosition({0.3f, 1.2f, 0.5f});
    dashboard = dash->addComponent<eng::Camera>();
  }

  struct Frame {
    eng::Vec3 chase, dashboard, crate, rigPlaced;
    // The crate's drawn centre on the screen (pixels up from the bottom): through the chase
    // camera as drawn, and through the rig's own pose, as it would be without the smoothing.
    float drawnView, rigView;
  };
  Frame frame() {
    e.step(kDt);
    const fe::PoseCorrections c = history->corrections();
    const fe::WorldSnapshot w = fe::snapshotWorld(e, &c);
    cameras.update(e, c, &w);
    cameras.update(e, c, &w);  // a second draw of the same frame changes nothing
    const eng::Transform::Pose pose = cameras.poseOf(*chase, c);
    const eng::Vec2 screen(1280, 720);
    const eng::Vec3 onScreen = fe::projectToPixels(
        fe::cameraView(*chase, screen.x / screen.y, pose), w.meshes.at(0).center, screen);
    const eng::Vec3 unsmoothed = fe::projectToPixels(fe::cameraView(*chase, screen.x / screen.y),
                                                     w.meshes.at(0).center, screen);
    return {pose.position,
            cameras.poseOf(*dashboard, c).position,
            w.meshes.at(0).center,
            rig->object().transform().position(),
            onScreen.y,
            unsmoothed.y};
  }

  eng::Engine e;
  fe::PoseHistory* history = nullptr;
  fe::DrawnCameras cameras;
  eng::SceneObject* crate = nullptr;
  eng::Camera* chase = nullptr;
  eng::Camera* dashboard = nullptr;
  eng::FollowCamera* rig = nullptr;
};

TEST_F(FollowingCameras, TheFollowViewMovesEvenlyAndHoldsItsTargetStill) {
  for (int i = 0; i < 120; ++i) frame();  // the rig settles behind the moving crate
  std::vector<Frame> f;
  for (int i = 0; i < 30; ++i) f.push_back(frame());
  float worstStep = 0, worstScreen = 0, unsmoothedScreen = 0, worstRig = 0;
  for (size_t i = 1; i < f.size(); ++i) {
    worstStep = std::max(worstStep, std::abs(f[i].chase.z - f[i - 1].chase.z - kSpeed * kDt));
    worstScreen = std::max(worstScreen, std::abs(f[i].drawnView - f[0].drawnView));
    unsmoothedScreen = std::max(unsmoothedScreen, std::abs(f[i].rigView - f[0].rigView));
    worstRig = std::max(worstRig, std::abs(f[i].rigPlaced.z - f[i - 1].rigPlaced.z - kSpeed * kDt));
    // The dashboard camera rides with the crate as drawn.
    EXPECT_NEAR(f[i].dashboard.z, f[i].crate.z + 0.5f, 1e-3);
    EXPECT_NEAR(f[i].dashboard.y, f[i].crate.y + 1.2f, 1e-3);
  }
  EXPECT_LT(worstStep, 2e-3f) << "the drawn view's spacing, m";
  EXPECT_GT(worstRig, kSpeed * kDt * 0.03f) << "the rig itself follows the stepped crate";
  EXPECT_LT(worstScreen, 0.05f) << "the crate holds still on the screen, px";
  EXPECT_GT(unsmoothedScreen, 1) << "seen from the rig's own place it would shake, px";
}

TEST_F(FollowingCameras, ARigGivenANewTargetIsDrawnWhereItJumpsTo) {
  for (int i = 0; i < 60; ++i) frame();
  eng::SceneObject* post = e.createObject("Post");
  post->transform().setPosition({20, 0, 0});
  rig->setTarget(post);
  const Frame f = frame();
  EXPECT_NEAR(glm::distance(f.chase, f.rigPlaced), 0, 1e-4)
      << "nothing of the crate's motion is carried to the still post";
}

TEST_F(FollowingCameras, AViewIsDrawnInFrontOfAWallBetweenItAndItsTargetAndBackWhenItGoes) {
  crate->getComponent<eng::Rigidbody>()->setVelocity({0, 0, 0});
  rig->positionDamping = 4;
  for (int i = 0; i < 30; ++i) frame();
  // The rig stands 6 m behind and 2.5 m above the crate, looking at 1.2 m above it.
  const eng::Vec3 look = crate->transform().position() + eng::Vec3(0, rig->lookHeight, 0);
  const float full = glm::distance(rig->object().transform().position(), look);
  eng::SceneObject* wall = e.createObject("Wall");
  wall->transform().setPosition({0, 2, -3});
  wall->transform().setLocalScale({10, 6, 0.5f});
  wall->addComponent<eng::MeshRenderer>()->mesh = "box";
  auto drawnDistance = [&] {
    e.step(kDt);
    const fe::PoseCorrections c = history->corrections();
    const fe::WorldSnapshot w = fe::snapshotWorld(e, &c);
    cameras.update(e, c, &w);
    return glm::distance(cameras.poseOf(*chase, c).position, look);
  };
  const float blocked = drawnDistance();
  EXPECT_LT(blocked, full - 2) << "in front of the wall at once";
  EXPECT_NEAR(glm::distance(rig->object().transform().position(), look), full, 1e-3)
      << "the rig itself stays where it is";
  wall->setActive(false);
  const float first = drawnDistance();
  EXPECT_GT(first, blocked);
  EXPECT_LT(first, full - 0.5f) << "back out at the rig's pace, not in one jump";
  for (int i = 0; i < 120; ++i) drawnDistance();
  EXPECT_NEAR(drawnDistance(), full, 1e-2);
}

// A wall close behind the still crate, 0.6 m thick: with no room for a view between them, or
// room for one only at the crate itself, nearer than the rig's nearest distance, the view stands
// inside the wall, whose faces are not drawn from there, as far back in it as it goes.
TEST_F(FollowingCameras, AViewWithNoRoomForASaneDistanceBeforeAWallStandsInsideIt) {
  crate->getComponent<eng::Rigidbody>()->setVelocity({0, 0, 0});
  for (int i = 0; i < 30; ++i) frame();
  const struct {
    const char* name;
    float wallZ;
  } cases[] = {{"backed against it", -0.9f}, {"a step in front of it", -2.3f}};
  for (const auto& c : cases) {
    eng::SceneObject* wall = e.createObject("Wall");
    wall->transform().setPosition({0, 2, c.wallZ});
    wall->transform().setLocalScale({10, 6, 0.6f});
    wall->addComponent<eng::MeshRenderer>()->mesh = "box";
    const eng::Vec3 at = frame().chase;
    EXPECT_LT(at.z, c.wallZ + 0.3f) << c.name << ": inside the wall";
    EXPECT_GT(at.z, c.wallZ - 0.3f) << c.name;
    EXPECT_LT(at.z, c.wallZ - 0.2f) << c.name << ": as far back in it as it goes";
    wall->setActive(false);
    for (int i = 0; i < 120; ++i) frame();
  }
}

}  // namespace
