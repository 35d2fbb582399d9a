/*
 * Checks an analytics sink that keeps its events in memory and, while a file is open, appends each
 * one as a line of JSON. The tests log through the sink in a temporary folder, read the file back
 * as lines and parse them. Where exact times matter, a stepping clock is set before the first
 * event, so event n is stamped n quarter seconds. Files are often read while the sink is still
 * open, which works only if an event has reached the file when log returns.
 */
#include "platform/analytics/analytics_log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"
#include "platform/prefs/temp_folder.h"

namespace eng {
namespace {

using testing::TempFolder;

// A final newline adds no empty element, while a raw newline inside an event would show up as one
// line too many.
std::vector<std::string> lines(const std::string& file) {
  std::istringstream in(testing::readAll(file));
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// A clock that advances by a quarter second per event, so "t" is known exactly.
std::function<double()> steppingClock() {
  // Copies of a std::function copy the lambda, so the count sits behind a shared_ptr and all
  // copies go on from one value. The first call gives 0.25, and quarters are exact in binary, so
  // tests may compare times with ==.
  auto t = std::make_shared<double>(0.0);
  return [t] { return *t += 0.25; };
}

TEST(AnalyticsLog, FileHoldsOneParsableObjectPerEvent) {
  TempFolder dir;
  // The test makes neither of the two folders in this path, so open has to cope with missing
  // parents.
  const std::string file = dir.file("deep/er/analytics.jsonl");
  AnalyticsLog sink;
  sink.setClock(steppingClock());
  ASSERT_TRUE(sink.open(file));
  const std::vector<std::string> names = {"UserConsent", "TUT_ST", "P_M_L_3_ST", "TUT_ST"};
  for (const auto& n : names) sink.log(n);

  const auto got = lines(file);
  ASSERT_EQ(got.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    const auto j = nlohmann::json::parse(got[i]);
    ASSERT_TRUE(j.is_object()) << got[i];
    EXPECT_EQ(j.size(), 2u) << got[i];
    EXPECT_EQ(j.at("event"), names[i]);
    EXPECT_EQ(j.at("t").get<double>(), 0.25 * static_cast<double>(i + 1));
  }
  ASSERT_EQ(sink.events().size(), names.size());
  EXPECT_EQ(sink.events()[2].name, "P_M_L_3_ST");
  EXPECT_EQ(sink.events()[2].t, 0.75);
  EXPECT_EQ(sink.count("TUT_ST"), 2u);
  EXPECT_TRUE(sink.contains("UserConsent"));
  // TUT is only the start of a logged name, so contains must compare whole names.
  EXPECT_FALSE(sink.contains("TUT"));
  sink.clear();
  EXPECT_FALSE(sink.contains("UserConsent"));
  // clear empties the memory and leaves the four lines in the file.
  EXPECT_EQ(lines(file).size(), names.size());
}

TEST(AnalyticsLog, NamesAreEscapedSoEachStaysOnOneLine) {
  // Expected lines written by hand from JSON's escaping rules.
  const struct {
    std::string name;
    std::string line;
  } cases[] = {
      {R"(say "hi")", R"({"event":"say \"hi\"","t":0.25})"},
      {"two\nlines", R"({"event":"two\nlines","t":0.5})"},
      {"back\\slash\ttab\r", R"({"event":"back\\slash\ttab\r","t":0.75})"},
      {std::string("ctl\x01\x1f", 5), R"({"event":"ctl\u0001\u001f","t":1.0})"},
      {"", R"({"event":"","t":1.25})"},
      {"caf\xc3\xa9", "{\"event\":\"caf\xc3\xa9\",\"t\":1.5}"},
  };
  TempFolder dir;
  const std::string file = dir.file("a.jsonl");
  AnalyticsLog sink;
  sink.setClock(steppingClock());
  ASSERT_TRUE(sink.open(file));
  for (const auto& c : cases) sink.log(c.name);
  const auto got = lines(file);
  ASSERT_EQ(got.size(), std::size(cases));
  // The text comparison pins member order, spacing and escapes, such as 1.0 for the fourth event's
  // time; parsing then shows that the original name comes back.
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i], cases[i].line);
    EXPECT_EQ(nlohmann::json::parse(got[i]).at("event"), cases[i].name);
  }
}

TEST(AnalyticsLog, InvalidUtf8IsReplacedInTheFileAndKeptInMemory) {
  TempFolder dir;
  const std::string file = dir.file("a.jsonl");
  AnalyticsLog sink;
  ASSERT_TRUE(sink.open(file));
  // The byte ff never occurs in valid UTF-8, and the JSON library's default dump throws on it. The
  // file gets U+FFFD instead, the bytes ef bf bd.
  sink.log("bad\xff");
  const auto got = lines(file);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(got[0]).at("event"), "bad\xef\xbf\xbd");
  EXPECT_TRUE(sink.contains("bad\xff"));
}

TEST(AnalyticsLog, ReopeningAppendsAndMemoryOnlyWritesNoFile) {
  TempFolder dir;
  const std::string file = dir.file("a.jsonl");
  {
    // The inner scope destroys the first sink before the second opens the same file, as two runs
    // of a program would.
    AnalyticsLog sink;
    ASSERT_TRUE(sink.open(file));
    sink.log("first run");
  }
  AnalyticsLog sink;
  sink.log("before open");  // memory only
  ASSERT_TRUE(sink.open(file));
  sink.log("second run");
  sink.close();
  sink.log("after close");
  const auto got = lines(file);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(got[0]).at("event"), "first run");
  EXPECT_EQ(nlohmann::json::parse(got[1]).at("event"), "second run");
  // Memory holds this sink's events from before, during and after the open file, but nothing read
  // back from the first run.
  EXPECT_EQ(sink.events().size(), 3u);
}

TEST(AnalyticsLog, UnopenableFileIsReportedAndEventsStayInMemory) {
  TempFolder dir;
  Log::clear();
  AnalyticsLog sink;
  EXPECT_FALSE(sink.open(dir.path().string()));  // a folder
  EXPECT_TRUE(Log::contains("analytics: cannot open", LogLevel::Error));
  EXPECT_FALSE(sink.isOpen());
  sink.log("x");
  EXPECT_TRUE(sink.contains("x"));
}

TEST(AnalyticsLog, EventsLoggedBeforeAKillAreInTheFile) {
  TempFolder dir;
  const std::string file = dir.file("a.jsonl");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto* sink = new AnalyticsLog;
    if (!sink->open(file)) _exit(3);
    sink->log("one");
    sink->log("two");
    // SIGKILL cannot be caught and runs no destructors or flushes, so only what log has already
    // handed to the system survives.
    raise(SIGKILL);
    _exit(4);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // False if the child left through _exit(3) or _exit(4), so a failed open cannot pass for a kill.
  ASSERT_TRUE(WIFSIGNALED(status));
  const auto got = lines(file);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(got[1]).at("event"), "two");
}

}  // namespace
}  // namespace eng
