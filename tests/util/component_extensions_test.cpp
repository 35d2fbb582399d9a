/*
 * Checks that the component helpers act on the object that owns the given component, so any
 * component can serve as a handle to its siblings.
 */
#include "util/component_extensions.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/media/audio.h"
#include "platform/media/camera.h"
#include "platform/platform_types.h"

namespace {

TEST(ComponentExtensions, WorkOnTheComponentsOwnObject) {
  eng::registerPlatformTypes();
  eng::Engine e;
  eng::SceneObject* o = e.createObject("Speaker");
  auto* first = o->addComponent<eng::AudioSource>();
  EXPECT_FALSE(ComponentExtensions::HasComponent<eng::Camera>(*first));
  // An existing component is returned as it is, while AddComponent below adds another of the same
  // type.
  EXPECT_EQ(ComponentExtensions::GetOrAddComponent<eng::AudioSource>(*first), first);
  auto* second = ComponentExtensions::AddComponent<eng::AudioSource>(*first);
  EXPECT_NE(second, first);
  EXPECT_EQ(&second->object(), o);
  auto* camera = ComponentExtensions::GetOrAddComponent<eng::Camera>(*first);
  EXPECT_TRUE(ComponentExtensions::HasComponent<eng::Camera>(*first));
  EXPECT_EQ(&camera->object(), o);
  // Two audio sources and one camera; the get-or-add call that found a source added nothing.
  EXPECT_EQ(o->components().size(), 3u);
}

}  // namespace
