/*
 * Checks which cameras an engine lists and which one it picks as the main one. Cameras join the
 * list when they come on and leave it when they go off, and the main camera is chosen among those
 * by tag first, then by place in the list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/media/camera.h"
#include "platform/platform_types.h"

namespace {

TEST(Cameras, MainIsTheEnabledTaggedCameraElseTheFirstEnabled) {
  eng::TypeRegistry types;
  eng::registerMediaTypes(types);
  eng::Engine e(types);
  EXPECT_EQ(eng::Camera::main(e), nullptr);
  // Made before the tagged camera, so the tag has to outweigh the order.
  auto* first = e.createObject("Dash")->addComponent<eng::Camera>();
  eng::SceneObject* mainObj = e.createObject("Follow");
  mainObj->setTag("MainCamera");
  auto* tagged = mainObj->addComponent<eng::Camera>();
  EXPECT_EQ(eng::Camera::main(e), tagged);
  tagged->setEnabled(false);
  EXPECT_EQ(eng::Camera::main(e), first);
  // Switching the object off counts the same as disabling the camera itself.
  first->object().setActive(false);
  EXPECT_EQ(eng::Camera::main(e), nullptr);
}

TEST(Cameras, TheListHoldsLiveCamerasOnlyInTheOrderTheyCameOn) {
  eng::TypeRegistry types;
  eng::registerMediaTypes(types);
  eng::Engine e(types);
  eng::SceneObject* tpl = e.createTemplate("Minimap");
  tpl->addComponent<eng::Camera>();
  auto* a = e.createObject("A")->addComponent<eng::Camera>();
  auto* b = e.createObject("B")->addComponent<eng::Camera>();
  auto* c = e.createObject("C")->addComponent<eng::Camera>();
  // Off and on again sends a to the back: the order is by when a camera last came on, not by
  // creation.
  a->setEnabled(false);
  a->setEnabled(true);
  EXPECT_EQ(eng::Camera::all(e), (std::vector<eng::Camera*>{b, c, a}));
  e.destroy(&b->object());
  // The list is read after a frame has run, so destroy need not remove the camera on the spot.
  e.step(0.02f);
  EXPECT_EQ(eng::Camera::all(e), (std::vector<eng::Camera*>{c, a}));
  eng::SceneObject* copy = e.instantiate(*tpl);
  EXPECT_EQ(eng::Camera::all(e).back(), copy->getComponent<eng::Camera>());
  EXPECT_EQ(eng::Camera::main(e), c) << "untagged: the one on longest";
}

}  // namespace
