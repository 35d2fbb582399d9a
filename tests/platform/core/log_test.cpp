#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::Log;

class LogStore : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    Log::clear();
  }
  void TearDown() override {
    Log::clear();
    Log::setEcho(true);
  }
};

// Line i's text: lengths from 0 to 96, so lines straddle the ends of the log's blocks.
std::string logLineText(size_t i) {
  return "line " + std::to_string(i) + std::string(i % 97, static_cast<char>('a' + i % 26));
}

// Past the bound the oldest half goes and its storage is reused for new lines: every line kept
// must still read as it was written, old and new alike.
TEST_F(LogStore, KeptLinesReadAsWrittenWhileStorageIsReused) {
  const size_t start = Log::written();
  const size_t lines = 260000;  // past the bound twice, so freed blocks are filled again
  for (size_t i = 0; i < lines; ++i) Log::info(logLineText(i));
  ASSERT_EQ(Log::written() - start, lines);
  const auto& kept = Log::entries();
  ASSERT_FALSE(kept.empty());
  ASSERT_LT(kept.size(), lines);
  const size_t first = lines - kept.size();
  for (size_t k = 0; k < kept.size(); ++k)
    ASSERT_EQ(kept[k].text, logLineText(first + k)) << "line " << first + k;
}

TEST_F(LogStore, ALineLongerThanABlockAndAnEmptyOneAreKept) {
  const std::string longText(200000, 'x');
  Log::warning("before");
  Log::error(longText);
  Log::info("");
  Log::info("after");
  const auto& kept = Log::entries();
  ASSERT_EQ(kept.size(), 4u);
  EXPECT_EQ(kept[0].text, "before");
  EXPECT_EQ(kept[1].text, longText);
  EXPECT_EQ(kept[1].level, eng::LogLevel::Error);
  EXPECT_EQ(kept[2].text, "");
  EXPECT_EQ(kept[3].text, "after");
}

// Cleared storage is written again from its start: lines written after a clear must not read
// what was there before.
TEST_F(LogStore, LinesAfterAClearReadAsWritten) {
  for (int i = 0; i < 5000; ++i) Log::info(logLineText(static_cast<size_t>(i)));
  Log::clear();
  Log::info("fresh");
  Log::info(logLineText(7));
  ASSERT_EQ(Log::entries().size(), 2u);
  EXPECT_EQ(Log::entries()[0].text, "fresh");
  EXPECT_EQ(Log::entries()[1].text, logLineText(7));
  EXPECT_EQ(Log::count("fresh"), 1u);
  EXPECT_TRUE(Log::contains("line 7"));
}

}  // namespace
