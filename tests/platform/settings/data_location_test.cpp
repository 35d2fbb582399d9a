/*
 * Checks how data files are found when a program starts in an unrelated working directory. The
 * fixture lays out a small source tree and a separate folder on disk; the tests derive a list of
 * candidate folders from both and look files up along it in order.
 */
#include "platform/settings/data_location.h"

#include <gtest/gtest.h>

#include "platform/prefs/temp_folder.h"

namespace eng::testing {
namespace {

namespace fs = std::filesystem;

// A checkout with a program built deep inside it, and a working directory elsewhere.
class DataLocation : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root() / "build/debug/src/app");
    fs::create_directories(root() / "scenes");
    fs::create_directories(root() / "config");
    fs::create_directories(elsewhere());
    writeAll((root() / "scenes/build.json").string(), "{}");
    writeAll((root() / "config/settings.json").string(), "{}");
  }
  fs::path root() const { return dir_.path() / "checkout"; }
  fs::path elsewhere() const { return dir_.path() / "elsewhere"; }
  // Just a path: SetUp makes the folder but no such file, so the list has to come out right
  // without it.
  fs::path program() const { return root() / "build/debug/src/app/drive"; }
  TempFolder dir_;
};

TEST_F(DataLocation, LooksInTheWorkingDirectoryThenBesideTheProgramAndAbove) {
  // Climbing from build/debug/src/app puts src at 2, debug at 3, build at 4 and the checkout at 5.
  // How many folders follow depends on where the temporary folder lies, hence back() for the root.
  const auto folders = dataSearchFolders(elsewhere(), program());
  ASSERT_GE(folders.size(), 6u);
  EXPECT_EQ(folders[0], elsewhere());
  EXPECT_EQ(folders[1], root() / "build/debug/src/app");
  EXPECT_EQ(folders[4], root() / "build");
  EXPECT_EQ(folders[5], root());
  EXPECT_EQ(folders.back(), fs::path("/"));

  EXPECT_EQ(findDataPath("scenes/build.json", folders), root() / "scenes/build.json");
  EXPECT_EQ(findDataPath("config/settings.json", folders), root() / "config/settings.json");
  EXPECT_EQ(findDataPath("nowhere/build.json", folders), fs::path());

  // What the working directory holds comes first.
  fs::create_directories(elsewhere() / "scenes");
  // The list was made before this file existed, so the lookup has to check the disk when called;
  // entry 0 now wins over entry 5.
  writeAll((elsewhere() / "scenes/build.json").string(), "{}");
  EXPECT_EQ(findDataPath("scenes/build.json", folders), elsewhere() / "scenes/build.json");

  // An absolute path is taken as it is, or not at all.
  EXPECT_EQ(findDataPath(root() / "config/settings.json", {elsewhere()}),
            root() / "config/settings.json");
  EXPECT_EQ(findDataPath(root() / "missing.json", folders), fs::path());
}

TEST_F(DataLocation, SaysWhereItLooked) {
  const std::string said = describeSearch(dataSearchFolders(elsewhere(), program()));
  EXPECT_EQ(said, "in " + elsewhere().string() +
                      " (the working directory) and beside the program (" +
                      (root() / "build/debug/src/app").string() + " and the folders above it)");
}

TEST(ProgramPath, IsTheRunningProgram) {
  // The argument is a relative name, so an absolute, existing result shows that the path came from
  // elsewhere.
  const fs::path self = programPath("ignored-when-the-system-knows");
  EXPECT_TRUE(self.is_absolute()) << self;
  EXPECT_TRUE(fs::exists(self)) << self;
}

}  // namespace
}  // namespace eng::testing
