/*
 * Writes saved keys through a PrefsStore, closes it, and reads them back through a second store on
 * the same file, so that what is checked comes from disk and not from memory. The fixture supplies
 * a fresh folder, a file path and an emptied log for each test. The later tests damage the file
 * first, with damage(), and check that the store moves it aside unchanged, logs that and starts
 * empty. The last one takes the file's place away, which leaves a store that works from memory and
 * reports each write as not saved.
 */
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/core/log.h"
#include "platform/prefs/temp_folder.h"

namespace eng {
namespace {

using testing::TempFolder;

class PrefsStoreTest : public ::testing::Test {
 protected:
  // The log is shared by the whole process. Without this, an error logged by an earlier test could
  // satisfy or spoil a check here.
  void SetUp() override { Log::clear(); }
  // Makes another store on the same file at each call. The tests let the earlier store go out of
  // scope first, so that the new one has to read the file.
  std::unique_ptr<PrefsStore> open() { return std::make_unique<PrefsStore>(file_); }

  TempFolder dir_;
  // Built from dir_, which must therefore be declared above it. Nothing here makes the "data"
  // folder, so the store has to create it before it can be persistent.
  std::string file_ = dir_.file("data/prefs.sqlite");
};

TEST_F(PrefsStoreTest, ValuesOfEachTypeSurviveAReopen) {
  const int ints[] = {
      0, 1, -1, 3, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  // The values that a detour through text or a comparison with == would lose or confuse: negative
  // zero, a value near the smallest normal float, infinity and NaN.
  const float floats[] = {0.0f,
                          -0.0f,
                          2.5f,
                          -1.0e-38f,
                          0.1f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  // The text with a nul inside is given its length, 3 + 1 + 6 = 10, because a plain literal would
  // end at the nul. The two after it are valid UTF-8 and bytes that are not, and the last is far
  // longer than one database page.
  const std::string strings[] = {"",
                                 "hello",
                                 std::string("nul\0inside", 10),
                                 "\xc3\xbc\xe2\x82\xac",
                                 std::string("\xff\xfe not utf-8"),
                                 std::string(100000, 'x')};
  {
    auto s = open();
    ASSERT_TRUE(s->persistent());
    for (size_t i = 0; i < std::size(ints); ++i)
      EXPECT_TRUE(s->setInt("i" + std::to_string(i), ints[i]));
    for (size_t i = 0; i < std::size(floats); ++i)
      EXPECT_TRUE(s->setFloat("f" + std::to_string(i), floats[i]));
    for (size_t i = 0; i < std::size(strings); ++i)
      EXPECT_TRUE(s->setString("s" + std::to_string(i), strings[i]));
  }
  auto s = open();
  // The default 77 is none of the stored values, so a lost key cannot pass for a stored 0.
  for (size_t i = 0; i < std::size(ints); ++i)
    EXPECT_EQ(s->getInt("i" + std::to_string(i), 77), ints[i]) << i;
  // Bit patterns, so that -0 and NaN are told apart from 0 and from each other.
  for (size_t i = 0; i < std::size(floats); ++i)
    EXPECT_EQ(std::bit_cast<uint32_t>(s->getFloat("f" + std::to_string(i), 77.0f)),
              std::bit_cast<uint32_t>(floats[i]))
        << i;
  for (size_t i = 0; i < std::size(strings); ++i)
    EXPECT_EQ(s->getString("s" + std::to_string(i), "default"), strings[i]) << i;
  // 6 ints, 8 floats and 6 strings: 20 keys, with the prefixes i, f and s keeping equal indexes
  // apart.
  EXPECT_EQ(s->size(), std::size(ints) + std::size(floats) + std::size(strings));
}

// A key holds one value with one type, and the last write decides both. Here "k" goes from int to
// text and "f" from float to int.
TEST_F(PrefsStoreTest, WritingReplacesTheValueAlsoAcrossTypes) {
  {
    auto s = open();
    s->setInt("k", 5);
    s->setInt("k", 6);
    s->setString("k", "now text");
    s->setFloat("f", 1.5f);
    s->setInt("f", 9);
  }
  auto s = open();
  EXPECT_EQ(s->getString("k"), "now text");
  // The int 6 that "k" once held must be gone, not hidden behind the text: the reader gets its own
  // default, -3.
  EXPECT_EQ(s->getInt("k", -3), -3);
  EXPECT_EQ(s->getInt("f"), 9);
  EXPECT_EQ(s->getFloat("f", -2.0f), -2.0f);
  // Five writes to two keys leave two entries, so a change of type does not add a second one.
  EXPECT_EQ(s->size(), 2u);
}

TEST_F(PrefsStoreTest, ReadingAnotherTypeGivesTheReadersDefault) {
  auto s = open();
  s->setInt("int", 2);
  s->setFloat("float", 2.5f);
  // Text that would parse as a number, so that getInt giving -7 proves no conversion is tried.
  s->setString("string", "12");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  };
  // Expected: the stored value for its own type, the default passed (-7, -7.5, "dflt") for the
  // others; no conversion between types.
  const Case cases[] = {
      {"int", 2, -7.5f, "dflt"},
      {"float", -7, 2.5f, "dflt"},
      {"string", -7, -7.5f, "12"},
  };
  for (const Case& c : cases) {
    // hasKey does not look at the type: it is true even where a typed read falls back to its
    // default.
    EXPECT_TRUE(s->hasKey(c.key));
    EXPECT_EQ(s->getInt(c.key, -7), c.asInt) << c.key;
    EXPECT_EQ(s->getFloat(c.key, -7.5f), c.asFloat) << c.key;
    EXPECT_EQ(s->getString(c.key, "dflt"), c.asString) << c.key;
  }
}

TEST_F(PrefsStoreTest, AbsentKeysReadTheGivenDefaultOrZero) {
  auto s = open();
  // A neighbour that differs in the last character only, so a loose match on "G1" would find 4.
  s->setInt("G0", 4);
  EXPECT_EQ(s->getInt("G1", -1), -1);
  EXPECT_EQ(s->getInt("G1"), 0);
  EXPECT_EQ(s->getFloat("G1"), 0.0f);
  EXPECT_EQ(s->getString("G1"), "");
  EXPECT_EQ(s->getString("G1", "x"), "x");
  EXPECT_FALSE(s->hasKey("G1"));
  // The default counts only for an absent key; here the stored 4 wins over the -1 passed.
  EXPECT_EQ(s->getInt("G0", -1), 4);
}

// Two pairs of easily confused keys: one differs in case alone, and in the other one key is the
// start of its partner. Each must keep its own value.
TEST_F(PrefsStoreTest, KeysAreCaseSensitive) {
  {
    auto s = open();
    s->setInt("RateUs", 1);
    s->setInt("rateUS", 2);
    s->setInt("ParkingLevelNum", 3);
    s->setInt("ParkingLevelNumber", 4);
  }
  auto s = open();
  EXPECT_EQ(s->getInt("RateUs"), 1);
  EXPECT_EQ(s->getInt("rateUS"), 2);
  EXPECT_FALSE(s->hasKey("rateus"));
  EXPECT_EQ(s->getInt("ParkingLevelNum"), 3);
  EXPECT_EQ(s->getInt("ParkingLevelNumber"), 4);
  s->deleteKey("RateUs");
  // Closes the old store before the next is made. With s = open() alone the new store would be
  // built first, and two would have the same file open for a moment.
  s.reset();
  s = open();
  EXPECT_FALSE(s->hasKey("RateUs"));
  // The delete of "RateUs" must leave the key that differs only in case.
  EXPECT_EQ(s->getInt("rateUS"), 2);
}

TEST_F(PrefsStoreTest, KeysWithSqlCharactersAreStoredLiterally) {
  // Quotes, SQL wildcards and parameter marks, which would break or change a statement if keys
  // were pasted into it. The last two belong together: a key cut at its nul would become "nul",
  // and the two would then share one entry.
  const std::string keys[] = {"it's",
                              "say \"hi\"",
                              "x'); DROP TABLE prefs; --",
                              "%",
                              "_",
                              "a%b",
                              "?1",
                              ":name",
                              "back\\slash",
                              "",
                              " padded ",
                              std::string("nul\0key", 7),
                              std::string("nul")};
  {
    auto s = open();
    // Each key gets its own number, from 100 for the first to 112 for the last, so a mix-up
    // between two keys shows as a wrong value.
    for (size_t i = 0; i < std::size(keys); ++i)
      ASSERT_TRUE(s->setInt(keys[i], static_cast<int>(i) + 100));
    // Wildcards must match only themselves.
    s->deleteKey("%");
  }
  auto s = open();
  // 13 keys were written and one deleted. Were "%" taken as a LIKE pattern, the delete would have
  // emptied the store.
  EXPECT_EQ(s->size(), std::size(keys) - 1);
  EXPECT_FALSE(s->hasKey("%"));
  for (size_t i = 0; i < std::size(keys); ++i)
    if (keys[i] != "%") {
      EXPECT_EQ(s->getInt(keys[i], -1), static_cast<int>(i) + 100) << i;
    }
}

TEST_F(PrefsStoreTest, DeletesAreDurable) {
  {
    auto s = open();
    s->setInt("a", 1);
    s->setString("b", "2");
    s->setFloat("c", 3.0f);
    EXPECT_TRUE(s->deleteKey("b"));
    // Deleting a key that was never stored counts as success, so callers need not ask hasKey
    // first.
    EXPECT_TRUE(s->deleteKey("never-there"));
  }
  {
    auto s = open();
    EXPECT_TRUE(s->hasKey("a"));
    EXPECT_FALSE(s->hasKey("b"));
    EXPECT_TRUE(s->hasKey("c"));
    EXPECT_TRUE(s->deleteAll());
    EXPECT_EQ(s->size(), 0u);
    // Written after deleteAll in the same session, to show that the store stays usable once it has
    // been emptied.
    s->setInt("after", 1);
  }
  auto s = open();
  // One key after the reopen means the clearing reached the file and did not take the later write
  // with it.
  EXPECT_EQ(s->size(), 1u);
  EXPECT_EQ(s->getInt("after"), 1);
}

// The other tests reopen without calling save() and still find their values. This one checks that
// save() reports success between writes and that the later value, 300, is the one kept.
TEST_F(PrefsStoreTest, SaveSucceedsAndKeepsValues) {
  {
    auto s = open();
    s->setInt("Coins", 250);
    EXPECT_TRUE(s->save());
    s->setInt("Coins", 300);
    EXPECT_TRUE(s->save());
  }
  EXPECT_EQ(open()->getInt("Coins"), 300);
}

// A database file made by something else, damaged in one of several ways.
enum class Damage {
  Garbage,
  Empty,
  // A valid database with a table of the expected name but other columns.
  ForeignLayout,
  // A valid database that has no table named prefs at all.
  ForeignTables,
  TruncatedPages,
  OverwrittenPages,
  // A real store in which one header byte asks for a schema format that SQLite does not read.
  UnsupportedFormat
};

// Leaves a file of the given kind at the path, with no connection open on it. The folder must
// exist already, since neither writeAll nor sqlite3_open creates one.
void damage(const std::string& file, Damage how) {
  using testing::readAll;
  using testing::writeAll;
  if (how == Damage::Garbage) {
    std::string bytes;
    // A fixed pattern, the same on each run: 11, 48, 85 and so on. It does not begin with the text
    // that opens an SQLite file.
    for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>((i * 37 + 11) & 0xff));
    writeAll(file, bytes);
    return;
  }
  if (how == Damage::Empty) {
    writeAll(file, "");
    return;
  }
  if (how == Damage::ForeignLayout || how == Damage::ForeignTables) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const char* sql =
        how == Damage::ForeignLayout
            ? "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES('a', 1);"
            : "CREATE TABLE scores (who TEXT, score INTEGER);";
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return;
  }
  // A real store with enough rows to span many pages, then damaged after its first page so the
  // header still reads as a database.
  {
    // The inner block closes the store before its bytes are read. SQLite folds a write-ahead log
    // into the main file when the last connection closes, so the copy then holds the rows.
    PrefsStore s(file);
    // 400 values of 200 bytes make 80000 bytes, about 20 pages of 4096.
    for (int i = 0; i < 400; ++i) s.setString("key" + std::to_string(i), std::string(200, 'v'));
  }
  std::string bytes = readAll(file);
  // The damage below relies on this size: with fewer than three pages, the cut to 3 * 4096 bytes
  // would lengthen the file instead.
  if (bytes.size() < 8 * 4096) throw std::runtime_error("store smaller than expected");
  if (how == Damage::TruncatedPages) {
    // Keeps the first three pages, while the header on page one still counts the full number.
    bytes.resize(3 * 4096);
  } else if (how == Damage::UnsupportedFormat) {
    bytes[47] = 9;  // the schema format number: SQLite reads 1 to 4
  } else {
    // Starts at the second page, so the header and the schema on the first stay as they were.
    for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) & 0xff);
  }
  writeAll(file, bytes);
}

TEST_F(PrefsStoreTest, BrokenFileIsMovedAsideAndTheStoreStartsEmpty) {
  const struct {
    const char* name;
    Damage how;
  } cases[] = {{"garbage", Damage::Garbage},
               {"emptied to 0 bytes", Damage::Empty},
               {"foreign layout", Damage::ForeignLayout},
               {"foreign tables", Damage::ForeignTables},
               {"truncated pages", Damage::TruncatedPages},
               {"unsupported schema format", Damage::UnsupportedFormat},
               {"overwritten pages", Damage::OverwrittenPages}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case, so that a file moved aside in one case is not there in the next.
    TempFolder dir;
    const std::string file = dir.file("prefs.sqlite");
    damage(file, c.how);
    // Read before the store opens, because opening moves the file away.
    const std::string broken = testing::readAll(file);
    Log::clear();
    {
      PrefsStore s(file);
      EXPECT_TRUE(s.persistent());
      EXPECT_EQ(s.size(), 0u);
      // The cases built from a real store did hold "key1", so -1 shows that no rows are carried
      // over into the new file.
      EXPECT_EQ(s.getInt("key1", -1), -1);
      ASSERT_FALSE(s.quarantinedFile().empty());
      // A match at position 0 makes this a prefix check: the copy lies beside the original, and
      // the rest of its name is left open.
      EXPECT_EQ(s.quarantinedFile().rfind(file + ".corrupt-", 0), 0u) << s.quarantinedFile();
      // Moved as found, not a byte changed.
      ASSERT_TRUE(std::filesystem::is_regular_file(s.quarantinedFile()));
      EXPECT_TRUE(testing::readAll(s.quarantinedFile()) == broken);
      EXPECT_TRUE(Log::contains(file + " was unreadable; moved it to " + s.quarantinedFile(),
                                LogLevel::Error));
      EXPECT_TRUE(s.setInt("fresh", 1));
    }
    PrefsStore again(file);
    // The replacement must itself be a sound store: the second open moves nothing aside and finds
    // the value written after the recovery.
    EXPECT_TRUE(again.quarantinedFile().empty());
    EXPECT_EQ(again.getInt("fresh"), 1);
  }
}

// SQLite takes a file of 0 bytes for a new, empty database, so without a check of its own the
// store would lose the player's 900 coins without a word.
TEST_F(PrefsStoreTest, EmptiedFileSaysWhatItFound) {
  {
    PrefsStore s(file_);
    s.setInt("Coins", 900);
  }
  testing::writeAll(file_, "");
  PrefsStore s(file_);
  EXPECT_TRUE(
      Log::contains(file_ + " holds no store: the file is empty (0 bytes)", LogLevel::Error));
  EXPECT_FALSE(s.quarantinedFile().empty());
  EXPECT_EQ(s.getInt("Coins", -1), -1);
}

// The counterpart of the emptied file: where no file existed there is nothing to report or move
// aside.
TEST_F(PrefsStoreTest, NewFileIsNoBrokenOne) {
  {
    PrefsStore s(file_);
    EXPECT_TRUE(s.persistent());
    EXPECT_TRUE(s.quarantinedFile().empty());
  }
  // Reopened without a write in between: the table made at the first open is there.
  PrefsStore s(file_);
  EXPECT_TRUE(s.quarantinedFile().empty());
  EXPECT_FALSE(Log::contains("", LogLevel::Error));
}

TEST_F(PrefsStoreTest, SecondBreakageDoesNotOverwriteTheFirstOnesCopy) {
  // No store has been opened yet to make this folder, and damage() writes straight into it.
  std::filesystem::create_directories(dir_.path() / "data");
  damage(file_, Damage::Garbage);
  std::string first;
  {
    PrefsStore s(file_);
    first = s.quarantinedFile();
  }
  testing::writeAll(file_, "second broken file, not a database at all........................");
  PrefsStore s(file_);
  ASSERT_FALSE(s.quarantinedFile().empty());
  // Both breakages may fall within moments of each other, so the second copy needs a name that is
  // not taken yet.
  EXPECT_NE(s.quarantinedFile(), first);
  // 5000 bytes is the length that the Garbage case writes, so the first copy is still whole.
  EXPECT_EQ(testing::readAll(first).size(), 5000u);
  EXPECT_EQ(testing::readAll(s.quarantinedFile()).rfind("second broken", 0), 0u);
}

TEST_F(PrefsStoreTest, UnusableLocationRunsFromMemoryAndReportsWritesAsNotSaved) {
  // The file's place is taken by a folder: nothing to move aside, nothing to write.
  std::filesystem::create_directories(file_);
  PrefsStore s(file_);
  EXPECT_FALSE(s.persistent());
  EXPECT_TRUE(Log::contains("progress will not be saved", LogLevel::Error));
  EXPECT_FALSE(s.setInt("Coins", 5));
  // The failed write is kept in memory all the same, so the running game reads 5.
  EXPECT_EQ(s.getInt("Coins"), 5);
  EXPECT_FALSE(s.save());
  EXPECT_TRUE(std::filesystem::is_directory(file_));
}

}  // namespace
}  // namespace eng
