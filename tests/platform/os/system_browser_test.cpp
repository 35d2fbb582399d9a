/*
 * Checks which addresses the browser system refuses and how accepted ones reach the opener
 * program. The fixture swaps the runner for a recorder, so its tests start no process; the later
 * tests build their own engine, one in record-only mode and one launching a real script. Settings
 * are shared by the whole process, so each test resets them on the way in and out.
 */
#include "platform/os/system_browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/temp_folder.h"
#include "platform/settings/settings.h"

namespace eng {
namespace {

using testing::TempFolder;

class BrowserTest : public ::testing::Test {
 protected:
  BrowserTest() {
    Settings::instance().reset();
    Log::clear();
    // Returning true reports a successful launch, so open() succeeds while ran keeps the program
    // and address joined by a space.
    browser.setRunner([this](const std::string& program, const std::string& url) {
      ran.push_back(program + " " + url);
      return true;
    });
  }
  ~BrowserTest() override { Settings::instance().reset(); }

  Engine e;
  // Must stay declared after e, because members are initialised in declaration order and this one
  // is fetched from the engine.
  SystemBrowser& browser = e.system<SystemBrowser>();
  std::vector<std::string> ran;
};

TEST_F(BrowserTest, RefusesAnythingButPlainWebAddresses) {
  struct Case {
    std::string url;
    const char* why;
  };
  // The explicit length 23 keeps the NUL: the text before it is 22 characters, and a plain literal
  // would stop there. The last address is 22 + 2100 = 2122 characters, past the 2048 limit.
  const Case cases[] = {
      {"file:///etc/passwd", "only http and https"},
      {"javascript:alert(1)", "only http and https"},
      {"JAVASCRIPT://x", "only http and https"},
      {"ftp://store.example/", "only http and https"},
      {"-https://store.example/", "only http and https"},
      {"", "no address"},
      {"https://store.example/a page", "space"},
      {"https://store.example/\"quoted\"", "quote"},
      {"https://store.example/it's", "quote"},
      {"https://store.example/`id`", "quote"},
      {"https://store.example/a\\b", "backslash"},
      {"https://store.example/<script>", "angle bracket"},
      {"https://store.example/\nSet-Cookie", "control"},
      {std::string("https://store.example/\0x", 23), "control"},
      {"https://store.example/\x7f", "control"},
      {"https://st\xc3\xb6re.example/", "non-ASCII"},
      {"https:///path", "no host"},
      {"http://", "no host"},
      {"https://store.example/" + std::string(2100, 'a'), "longer than 2048"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.substr(0, 60));
    // Cleared per case, so a warning left by an earlier address cannot satisfy the check below.
    Log::clear();
    EXPECT_FALSE(browser.open(c.url));
    EXPECT_NE(SystemBrowser::refusal(c.url).find(c.why), std::string::npos)
        << SystemBrowser::refusal(c.url);
    EXPECT_TRUE(Log::contains("browser: refused to open", LogLevel::Warning));
  }
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(browser.opened().empty());
}

TEST_F(BrowserTest, PassesAWebAddressToTheOpenerAsItIs) {
  const std::string urls[] = {
      "https://store.example/drivetown",
      "HTTP://store.example:8080/p?q=a&b=$(reboot);x#frag",
      "https://store.example",
  };
  for (const auto& u : urls) EXPECT_TRUE(browser.open(u)) << u;
  ASSERT_EQ(ran.size(), 3u);
  // The upper-case scheme, port and shell characters survive unaltered, and xdg-open is the
  // program when no opener is set.
  EXPECT_EQ(ran[1], "xdg-open HTTP://store.example:8080/p?q=a&b=$(reboot);x#frag");
  EXPECT_EQ(browser.opened().size(), 3u);
}

TEST(SystemBrowser, RecordOnlyRunsNothing) {
  Settings::instance().reset();
  Settings::instance().set("browser.recordOnly", true);
  // An opener that cannot exist: trying to launch it would fail, so success shows that nothing was
  // started.
  Settings::instance().set("browser.opener", "/nonexistent/opener");
  Engine e;
  SystemBrowser& browser = e.system<SystemBrowser>();
  EXPECT_TRUE(browser.open("https://store.example/"));
  EXPECT_EQ(browser.opened(), std::vector<std::string>{"https://store.example/"});
  EXPECT_FALSE(Log::contains("cannot run", LogLevel::Error));
  Settings::instance().reset();
}

// The real opener path: a script stands in for xdg-open and writes down its arguments. Shell
// text in the address stays text, and the address arrives as one argument.
TEST(SystemBrowser, RunsTheOpenerWithTheAddressAsItsOneArgumentAndNoShell) {
  TempFolder dir;
  const std::string out = dir.file("args.txt");
  const std::string marker = dir.file("touched");
  const std::string script = dir.file("opener.sh");
  // Writes the argument count and first argument to a temporary name, then renames it, so the
  // polling loop never sees a half-written file.
  testing::writeAll(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > " + out + ".tmp\nmv " + out +
                                ".tmp " + out + "\n");
  ::chmod(script.c_str(), 0755);
  Settings::instance().reset();
  Settings::instance().set("browser.opener", script);
  Engine e;
  SystemBrowser& browser = e.system<SystemBrowser>();
  // In a shell, ${IFS} would expand to whitespace and the second touch would create the marker.
  // The address itself holds no literal space, which open() would refuse.
  const std::string url =
      "https://store.example/?a=$(touch%20" + marker + ")&b=;touch${IFS}" + marker;
  ASSERT_TRUE(browser.open(url));
  // The script may outlive the open() call, so this allows 500 waits of 10 ms, about 5 s, before
  // giving up.
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    e.step(0.02f);
  }
  EXPECT_EQ(testing::readAll(out), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker));

  // Changed on a live engine: the next open() has to pick up the new opener.
  Settings::instance().set("browser.opener", dir.file("missing-opener"));
  Log::clear();
  EXPECT_FALSE(browser.open("https://store.example/"));
  EXPECT_TRUE(Log::contains("browser: cannot run", LogLevel::Error));
  Settings::instance().reset();
}

}  // namespace
}  // namespace eng
