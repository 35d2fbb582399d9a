// Cameras as the engine places them, seen through OpenGL's matrices.
#include "frontend/camera_view.h"

#include <gtest/gtest.h>

#include "frontend/meshes.h"
#include "platform/core/engine.h"
#include "platform/media/camera.h"

namespace {

// The size has the 16:9 shape passed to cameraView in the perspective tests that use it, and its
// middle is (640, 360). Pixel y counts up from the bottom.
const eng::Vec2 kViewScreen(1280, 720);

class CameraView : public ::testing::Test {
 protected:
  // Angles are in degrees, with pitch in x and heading in y. The object belongs to the engine, so
  // the returned pointer is good only while the fixture's engine lives.
  eng::Camera* camera(eng::Vec3 pos, eng::Vec3 euler) {
    eng::SceneObject* o = e.createObject("Cam");
    o->transform().setPosition(pos);
    o->transform().setLocalEulerAngles(euler);
    return o->addComponent<eng::Camera>();
  }
  eng::Engine e;
};

TEST_F(CameraView, WhatIsAheadLandsInTheMiddleRightIsRightAndUpIsUp) {
  const fe::ViewProjection vp = fe::cameraView(*camera({0, 0, 0}, {0, 0, 0}), 16.0f / 9);
  const eng::Vec3 ahead = fe::projectToPixels(vp, {0, 0, 10}, kViewScreen);
  EXPECT_NEAR(ahead.x, 640, 0.01);
  EXPECT_NEAR(ahead.y, 360, 0.01);
  EXPECT_GT(ahead.z, 0);
  EXPECT_LT(ahead.z, 1);
  EXPECT_GT(fe::projectToPixels(vp, {2, 0, 10}, kViewScreen).x, 640);
  EXPECT_GT(fe::projectToPixels(vp, {0, 2, 10}, kViewScreen).y, 360);
  // A point straight behind the camera also projects to the middle of the screen, so x and y
  // cannot give it away. Only a depth outside 0 to 1 tells callers to drop it.
  const eng::Vec3 behind = fe::projectToPixels(vp, {0, 0, -10}, kViewScreen);
  EXPECT_FALSE(behind.z >= 0 && behind.z <= 1);
  // Nearer is smaller in depth.
  EXPECT_LT(ahead.z, fe::projectToPixels(vp, {0, 0, 50}, kViewScreen).z);
}

TEST_F(CameraView, APositivePitchLooksDownAndAHeadingTurnsRight) {
  // The scenes' cameras are pitched down by positive angles (Sandbox: 15 degrees).
  const fe::ViewProjection down = fe::cameraView(*camera({0, 4, -10}, {15, 0, 0}), 16.0f / 9);
  EXPECT_LT(down.forward.y, 0);
  // From 4 m up and 10 m back the origin lies about 22 degrees below the horizontal. The pitch of
  // 15 takes up most of that, leaving it about 7 degrees below the middle and still above the
  // bottom edge.
  EXPECT_GT(fe::projectToPixels(down, {0, 0, 0}, kViewScreen).y, 0);
  const fe::ViewProjection turned = fe::cameraView(*camera({0, 0, 0}, {0, 90, 0}), 1);
  EXPECT_NEAR(turned.forward.x, 1, 1e-5);
  EXPECT_NEAR(fe::projectToPixels(turned, {10, 0, 0}, kViewScreen).x, 640, 0.01);
}

TEST_F(CameraView, OrthographicSizeIsHalfTheHeightShown) {
  eng::Camera* c = camera({0, 50, 0}, {90, 0, 0});  // straight down
  c->orthographic = true;
  // At aspect 1 the view reaches 10 m from its middle to each edge, so a point 10 m out lands on
  // the edge: 50 + 50 * 10 / 10 = 100 pixels. The camera's height of 50 does not affect this.
  c->orthographicSize = 10;
  const fe::ViewProjection vp = fe::cameraView(*c, 1);
  // Looking down with no heading, world +Z is up the picture.
  EXPECT_NEAR(fe::projectToPixels(vp, {0, 0, 10}, {100, 100}).y, 100, 0.01);
  EXPECT_NEAR(fe::projectToPixels(vp, {0, 0, -10}, {100, 100}).y, 0, 0.01);
  EXPECT_NEAR(fe::projectToPixels(vp, {10, 0, 0}, {100, 100}).x, 100, 0.01);
}

TEST_F(CameraView, FacesTowardsTheCameraAreClockwiseOnScreen) {
  // The renderer culls with clockwise front faces; the box's face nearest a camera behind it
  // must be one of them.
  const fe::ViewProjection vp = fe::cameraView(*camera({0, 0, -5}, {0, 0, 0}), 1);
  const std::vector<fe::MeshVertex> box = fe::buildMesh(fe::MeshKind::Box);
  int facing = 0;
  // The mesh is a plain list of vertices, three to a triangle, with no indices.
  for (size_t i = 0; i < box.size(); i += 3) {
    if (box[i].normal.z > -0.5f) continue;  // the face at -Z looks at the camera
    ++facing;
    const eng::Vec3 a = fe::projectToPixels(vp, box[i].position, {100, 100});
    const eng::Vec3 b = fe::projectToPixels(vp, box[i + 1].position, {100, 100});
    const eng::Vec3 c = fe::projectToPixels(vp, box[i + 2].position, {100, 100});
    // With y pointing up, a negative cross product means clockwise. For a = (0, 0), b = (0, 1), c
    // = (1, 0) it is 0 * 0 - 1 * 1 = -1.
    const float signedArea = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_LT(signedArea, 0) << "triangle " << i / 3 << " is counter-clockwise";
  }
  // A box face is two triangles. Without this count the test would pass even if the normal filter
  // let nothing through.
  EXPECT_EQ(facing, 2);
}

TEST_F(CameraView, CrossedClipPlanesAndAZeroFieldOfViewStillGiveAView) {
  eng::Camera* c = camera({0, 0, 0}, {0, 0, 0});
  c->nearClip = 5;
  c->farClip = 1;
  c->fieldOfView = 0;
  // The aspect of 0 is a third bad input beside the crossed planes and the zero angle. Used as
  // they are, they would lead to divisions by zero in a perspective matrix.
  const fe::ViewProjection vp = fe::cameraView(*c, 0);
  EXPECT_GT(vp.farClip, vp.nearClip);
  const glm::mat4 m = vp.viewProjection();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(m[i][j]));
}

// A rect is x, y, width and height as fractions of the target, from its lower left corner. For
// {0.75, -0.25, 0.5, 0.5} on 320 by 180, x runs from 240 to 400 and is cut at 320, leaving 80; y
// runs from -45 to 45 and is cut at 0, leaving 45. A rect wholly off the right side ends up at x =
// 320 with no width.
TEST_F(CameraView, ARectTakesItsShareOfTheTargetCutAtTheEdges) {
  eng::Camera* c = camera({0, 0, 0}, {0, 0, 0});
  const struct {
    const char* name;
    eng::Vec4 rect;
    fe::PixelRect pixels;
  } cases[] = {
      {"the whole screen", {0, 0, 1, 1}, {0, 0, 320, 180}},
      {"the lower right quarter", {0.5f, 0, 0.5f, 0.5f}, {160, 0, 160, 90}},
      {"past the right and bottom edges", {0.75f, -0.25f, 0.5f, 0.5f}, {240, 0, 80, 45}},
      {"no width", {0.2f, 0, 0, 1}, {64, 0, 0, 180}},
      {"off the screen", {1.2f, 0, 0.5f, 1}, {320, 0, 0, 180}},
  };
  for (const auto& k : cases) {
    c->rect = k.rect;
    const fe::PixelRect p = fe::viewportOf(*c, 320, 180);
    EXPECT_EQ(p.x, k.pixels.x) << k.name;
    EXPECT_EQ(p.y, k.pixels.y) << k.name;
    EXPECT_EQ(p.width, k.pixels.width) << k.name;
    EXPECT_EQ(p.height, k.pixels.height) << k.name;
  }
  c->rect = {0, 0, 1, 1};
  EXPECT_TRUE(fe::viewportOf(*c, 320, 180).covers(320, 180));
  c->rect = {0, 0, 0.5f, 1};
  // The aspect comes from the camera's own share, 160 by 180, not from the whole target.
  EXPECT_FLOAT_EQ(fe::viewportOf(*c, 320, 180).aspect(), 160.0f / 180);
}

}  // namespace
