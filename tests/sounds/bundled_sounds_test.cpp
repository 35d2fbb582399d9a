// The bundled sounds' clips, as every program registers them.
#include "sounds/bundled_sounds.h"

#include <gtest/gtest.h>

#include "platform/core/data.h"
#include "platform/media/audio.h"
#include "platform/platform_types.h"

namespace {

TEST(BundledSounds, EveryClipIsRegisteredUnderSoundsWithItsLengthAndScenesNameThem) {
  eng::registerMediaTypes(eng::TypeRegistry::global());
  eng::AudioClips::clear();
  sounds::registerBundledClips();
  sounds::registerBundledClips();  // again: the same clips
  EXPECT_EQ(eng::AudioClips::paths().size(), sounds::bundledSounds().size());
  for (const sounds::BundledSound& b : sounds::bundledSounds()) {
    const eng::AudioClipPtr c = eng::AudioClips::find("Sounds/" + std::string(b.name));
    ASSERT_NE(c, nullptr) << b.name;
    EXPECT_FLOAT_EQ(c->length, b.seconds) << b.name;
    EXPECT_GT(b.seconds, 0) << b.name;
    EXPECT_FALSE(b.what.empty()) << b.name;
  }
  // The names the game's sound manager plays by ("Button", "MainMenu", "Gameplay") are there.
  for (const char* name : {"Sounds/Button", "Sounds/MainMenu", "Sounds/Gameplay"})
    EXPECT_NE(eng::AudioClips::find(name), nullptr) << name;
  eng::AudioClipPtr read;
  eng::valueType<eng::AudioClipPtr>().read(eng::DataView::parse("\"Sounds/Horn\"", "t.json"), &read,
                                           nullptr);
  EXPECT_EQ(read, eng::AudioClips::find("Sounds/Horn"));
  eng::AudioClips::clear();
}

}  // namespace
