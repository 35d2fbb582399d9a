// The scene folder's clip list: its clips become known to scene data, and a broken list is
// refused whole with its place and fault.
#include "platform/media/clip_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/data.h"
#include "platform/media/audio.h"
#include "platform/prefs/temp_folder.h"

namespace eng::testing {
namespace {

// Gives each test an empty clip registry and a temporary folder to play the part of the scene
// folder.
class ClipCatalogue : public ::testing::Test {
 protected:
  void SetUp() override { AudioClips::clear(); }
  void TearDown() override { AudioClips::clear(); }
  void writeList(const std::string& text) {
    // Does nothing if the folder exists, so a test may write the list several times over.
    std::filesystem::create_directories(dir.path() / "audio");
    writeAll(dir.file("audio/clips.json"), text);
  }
  TempFolder dir;
};

TEST_F(ClipCatalogue, ListedClipsAreAddedWithTheirLengths) {
  writeList(R"({"clips": {"Sounds/Button": 0.08, "Music/Long Song": 180}})");
  readClipCatalogue(dir.path().string());
  ASSERT_NE(AudioClips::find("Sounds/Button"), nullptr);
  EXPECT_FLOAT_EQ(AudioClips::find("Sounds/Button")->length, 0.08f);
  EXPECT_EQ(AudioClips::find("Music/Long Song")->name, "Long Song");
}

TEST_F(ClipCatalogue, AFolderWithoutAListHasNoClips) {
  // No list was written, not even the audio folder exists: that is a valid scene folder and must
  // not throw.
  readClipCatalogue(dir.path().string());
  EXPECT_TRUE(AudioClips::paths().empty());
}

TEST_F(ClipCatalogue, ABrokenListIsRefusedAndAddsNothing) {
  // Each case gives the list, the place the error must name and a part of its message. The place
  // is built from the keys, so an empty clip name yields "/clips/" with nothing after the slash.
  // Several cases put a good clip before the bad one, which a reader adding clips as it goes would
  // leave behind.
  const struct {
    const char* text;
    const char* path;
    const char* fault;
  } cases[] = {
      {R"({"clips": {"Sounds/A": 1, "Sounds/B": "long"}})", "/clips/Sounds/B",
       "expected the clip's length"},
      {R"({"clips": {"Sounds/A": 1, "Sounds/B": -2}})", "/clips/Sounds/B", "from 0 to 86400"},
      {R"({"clips": {"Sounds/A": 1, "": 2}})", "/clips/", "needs a resource path"},
      {R"({"clips": ["Sounds/A"]})", "/clips", "expected the clips as an object"},
      {R"({"clips": {}, "sounds": {}})", "/sounds", "unknown key \"sounds\""},
      {R"({"clips": {"Sounds/A": 1e300}})", "/clips/Sounds/A", "from 0 to 86400"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    writeList(c.text);
    try {
      readClipCatalogue(dir.path().string());
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_EQ(e.path(), c.path);
      EXPECT_NE(e.fault().find(c.fault), std::string::npos) << e.fault();
    }
    // Nothing clears the registry between cases, so this must hold after each of them.
    EXPECT_TRUE(AudioClips::paths().empty());
  }
}

}  // namespace
}  // namespace eng::testing
