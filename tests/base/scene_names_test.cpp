// The game's list of scene names against the build list the game ships (scenes/build.json): a
// scene the list calls built is there under that name, one not built yet is not, and every scene
// of the build list is in the list.
#include "base/scene_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/scene/file_scene_source.h"

namespace {

class SceneNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* src = std::getenv("DT_SOURCE_DIR");
    ASSERT_NE(src, nullptr) << "ctest sets DT_SOURCE_DIR to the repository";
    source_ = eng::makeFileSceneSource(std::string(src) + "/scenes");
  }
  std::unique_ptr<eng::SceneSource> source_;
};

TEST_F(SceneNamesTest, BuiltScenesAreInTheBuildListAndTheOthersAreNot) {
  for (const SceneNames::Scene& s : SceneNames::all()) {
    const std::string name(s.name);
    if (s.built)
      EXPECT_GE(source_->buildIndexOf(name), 0) << name << " is marked built but not in the list";
    else
      EXPECT_LT(source_->buildIndexOf(name), 0)
          << name << " is in the build list now: mark it built in base/scene_names.h";
  }
}

TEST_F(SceneNamesTest, EverySceneOfTheBuildListHasItsName) {
  std::set<std::string> named;
  for (const SceneNames::Scene& s : SceneNames::all()) named.emplace(s.name);
  for (int i = 0; !source_->nameAt(i).empty(); ++i)
    EXPECT_TRUE(named.count(source_->nameAt(i)))
        << source_->nameAt(i) << " (build position " << i << ") is not in base/scene_names.h";
}

TEST_F(SceneNamesTest, NoNameIsListedTwice) {
  std::set<std::string_view> seen;
  for (const SceneNames::Scene& s : SceneNames::all())
    EXPECT_TRUE(seen.insert(s.name).second) << s.name;
}

}  // namespace
