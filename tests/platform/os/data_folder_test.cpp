/*
 * Points the dataFolder setting at paths inside a temporary folder and checks that the lookup
 * creates missing directories, or logs one error and still returns the path.
 */
#include "platform/os/data_folder.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/prefs/temp_folder.h"
#include "platform/settings/settings.h"

namespace eng {
namespace {

using testing::TempFolder;

TEST(DataFolder, IsMadeWhenFirstAskedFor) {
  TempFolder dir;
  Settings s;
  const std::string folder = dir.file("a/b/drivetown");
  s.set("dataFolder", folder);
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_EQ(dataFolder(s), folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(dataFile("stats.dat", s), std::filesystem::path(folder) / "stats.dat");
  // An absolute name comes back unchanged, not joined to the folder.
  EXPECT_EQ(dataFile("/var/tmp/x.dat", s), "/var/tmp/x.dat");
}

TEST(DataFolder, OneThatCannotBeMadeIsReportedOnceAndStillNamed) {
  TempFolder dir;
  // A regular file sits where a parent directory is needed, so creation fails.
  testing::writeAll(dir.file("file"), "in the way");
  Settings s;
  const std::string folder = dir.file("file/drivetown");
  s.set("dataFolder", folder);
  Log::clear();
  EXPECT_EQ(dataFolder(s), folder);
  EXPECT_EQ(dataFile("prefs.sqlite", s), std::filesystem::path(folder) / "prefs.sqlite");
  // Two lookups, one entry: the second failure adds nothing.
  EXPECT_EQ(Log::entries().size(), 1u);
  EXPECT_TRUE(Log::contains("data folder " + folder + " cannot be made", LogLevel::Error));
}

}  // namespace
}  // namespace eng
