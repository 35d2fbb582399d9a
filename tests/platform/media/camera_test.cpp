#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/media/camera.h"
#include "platform/platform_types.h"

namespace {

TEST(Cameras, MainIsTheEnabledTaggedCameraElseTheFirstEnabled) {
  eng::registerMediaTypes(eng::TypeRegistry::global());
  eng::Engine e;
  EXPECT_EQ(eng::Camera::main(e), nullptr);
  auto* first = e.createObject("Dash")->addComponent<eng::Camera>();
  eng::SceneObject* mainObj = e.createObject("Follow");
  mainObj->setTag("MainCamera");
  auto* tagged = mainObj->addComponent<eng::Camera>();
  EXPECT_EQ(eng::Camera::main(e), tagged);
  tagged->setEnabled(false);
  EXPECT_EQ(eng::Camera::main(e), first);
  first->object().setActive(false);
  EXPECT_EQ(eng::Camera::main(e), nullptr);
}

}  // namespace
