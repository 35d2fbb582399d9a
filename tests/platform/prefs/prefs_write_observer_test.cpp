// The observers the kill trials hear writes through: told before a write and once it is on the
// disk, and only before when it fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/files/atomic_file.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/temp_folder.h"

namespace eng {
namespace {

using testing::TempFolder;

// Turns one observer call into a line such as "start Coins=5", so a test can compare the whole
// sequence as text. A null value pointer, which both kinds of delete pass, becomes "(none)". A
// float comes out as the bare word "float", so its number is not checked through this helper.
std::string heardOf(std::string_view key, const PrefsStore::Value* v, bool done) {
  std::string s = std::string(done ? "done " : "start ") + std::string(key) + "=";
  if (!v) return s + "(none)";
  if (const int32_t* i = std::get_if<int32_t>(v)) return s + std::to_string(*i);
  if (const std::string* t = std::get_if<std::string>(v)) return s + *t;
  return s + "float";
}

TEST(PrefsWriteObserver, HearsEachWriteBeforeAndOnceCommitted) {
  TempFolder dir;
  PrefsStore store(dir.file("prefs.sqlite"));
  std::vector<std::string> heard;
  store.setWriteObserver([&](std::string_view k, const PrefsStore::Value* v, bool done) {
    heard.push_back(heardOf(k, v, done));
  });
  store.setInt("Coins", 5);
  store.setString("Name", "Ada");
  store.deleteKey("Coins");
  // Clearing the store is heard as a single pair with an empty key and no value, although "Name"
  // is still stored at this point.
  store.deleteAll();
  // The list is compared with no wait after the last call, so each "done" must arrive before its
  // set or delete returns.
  EXPECT_EQ(heard,
            (std::vector<std::string>{"start Coins=5", "done Coins=5", "start Name=Ada",
                                      "done Name=Ada", "start Coins=(none)", "done Coins=(none)",
                                      "start =(none)", "done =(none)"}));
}

TEST(PrefsWriteObserver, AStoreInMemoryWritesNothingAndTellsNothing) {
  // An empty path gives a store held in memory, whose set returns false because nothing reaches a
  // disk.
  PrefsStore store{std::string()};
  int heard = 0;
  store.setWriteObserver([&](std::string_view, const PrefsStore::Value*, bool) { ++heard; });
  EXPECT_FALSE(store.setInt("Coins", 5));
  EXPECT_EQ(heard, 0);
}

TEST(AtomicWriteObserver, HearsAWholeWriteTwiceAndAFailedOneOnce) {
  TempFolder dir;
  std::vector<std::string> heard;
  setAtomicWriteObserver([&](const std::string& path, std::span<const uint8_t> bytes, bool done) {
    // Keeps just the file name, because the temporary folder's path would not match a fixed
    // expected string.
    heard.push_back(std::string(done ? "done " : "start ") +
                    std::filesystem::path(path).filename().string() + " " +
                    std::to_string(bytes.size()));
  });
  const std::vector<uint8_t> bytes = {1, 2, 3};
  EXPECT_TRUE(writeFileAtomically(dir.file("stats.dat"), bytes));
  // A folder in place of the file: the rename fails.
  std::filesystem::create_directories(dir.file("taken"));
  std::filesystem::create_directories(dir.file("taken") + "/inside");
  EXPECT_FALSE(writeFileAtomically(dir.file("taken"), bytes));
  // The observer is set through a free function and holds a reference to the local vector, so it
  // must be cleared before that vector goes out of scope.
  setAtomicWriteObserver({});
  EXPECT_EQ(heard,
            (std::vector<std::string>{"start stats.dat 3", "done stats.dat 3", "start taken 3"}));
}

}  // namespace
}  // namespace eng
