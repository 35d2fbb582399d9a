/*
 * Follows one object from having no AudioSource to having exactly one, with HasComponent and
 * GetOrAddComponent asked before and after the add.
 */
#include "util/scene_object_extensions.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/media/audio.h"
#include "platform/platform_types.h"

namespace {

TEST(SceneObjectExtensions, GetOrAddKeepsTheFirstAndAddsOnlyWhenMissing) {
  eng::registerPlatformTypes();
  eng::Engine e;
  eng::SceneObject* o = e.createObject("Speaker");
  EXPECT_FALSE(SceneObjectExtensions::HasComponent<eng::AudioSource>(*o));
  auto* made = SceneObjectExtensions::GetOrAddComponent<eng::AudioSource>(*o);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(SceneObjectExtensions::HasComponent<eng::AudioSource>(*o));
  EXPECT_EQ(SceneObjectExtensions::GetOrAddComponent<eng::AudioSource>(*o), made);
  // The second request returned the same pointer, and the count shows that it attached no extra
  // component either.
  EXPECT_EQ(o->components().size(), 1u);
}

}  // namespace
