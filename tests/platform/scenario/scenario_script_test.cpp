#include <gtest/gtest.h>

#include "platform/scenario/scenario_script.h"

namespace eng {
namespace {

TEST(ScenarioScript, ReadsCommandsCommentsAndQuotedWords) {
  const ScenarioScript s = ScenarioScript::parse(
      "# a scenario\n"
      "\n"
      "load Sandbox   # the demo\n"
      "  frames 10 0.01\r\n"
      "press \"/Canvas/Play Button\"\n"
      "call /GM Probe.Add 3\n"
      "set /GM Probe.label \"a # b\"\n"
      "settings ads.fillRate=0.5 urls.store=\"https://x y\"\n"
      "expect text /Canvas/Status \"say \\\"hi\\\"\"\n"
      "expect field /GM Probe.offset [1, 2, 3] # comment after JSON\n",
      "t.scn");
  ASSERT_EQ(s.commands.size(), 8u);
  EXPECT_EQ(s.expectationCount(), 2);
  const auto& c = s.commands;
  EXPECT_EQ(c[0].verb, "load");
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].args, std::vector<std::string>{"Sandbox"});
  EXPECT_EQ(c[1].args, (std::vector<std::string>{"10", "0.01"}));
  EXPECT_EQ(c[2].args, std::vector<std::string>{"/Canvas/Play Button"});
  EXPECT_EQ(c[3].args, (std::vector<std::string>{"/GM", "Probe.Add"}));
  EXPECT_EQ(c[3].json, "3");
  EXPECT_EQ(c[4].json, "\"a # b\"") << "a # inside quotes is text";
  EXPECT_EQ(c[5].args,
            (std::vector<std::string>{"ads.fillRate=0.5", "urls.store=\"https://x y\""}));
  EXPECT_EQ(c[6].verb, "expect text");
  EXPECT_EQ(c[6].args[1], "say \"hi\"");
  EXPECT_EQ(c[7].json, "[1, 2, 3]");
  EXPECT_EQ(c[7].text, "expect field /GM Probe.offset [1, 2, 3]");
}

TEST(ScenarioScript, RefusesMalformedLinesWithTheirLine) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  } cases[] = {
      {"load A\nfly /X", 2, "unknown command \"fly\""},
      {"expect colour /X red", 1, "unknown command \"expect colour\""},
      {"expect", 1, "expect what?"},
      {"\n\nframes", 3, "frames: missing int"},
      {"frames ten", 1, "frames: expected a whole number, found ten"},
      {"frames 10 fast", 1, "frames: expected a number, found fast"},
      {"move /X 1 2", 1, "move: missing number"},
      {"active /X yes", 1, "active: expected true or false, found yes"},
      {"press Canvas/Play", 1, "press: expected an object path"},
      {"set /X Probe.count {oops", 1, "set: not a JSON value: {oops"},
      {"expect text /X \"open", 1, "unterminated string"},
      {"expect text /X \"caf\xE9\"", 1, "bad string \"caf\\xE9\": ill-formed UTF-8 byte"},
      {"expect text /X \"a\\q\"", 1, "bad string \"a\\q\": forbidden character after backslash"},
      {"load A B", 1, "load: unexpected \"B\""},
      {"pref-set double Coins 3", 1, "expected int, float or string, found double"},
      {"pref-set int Coins 3.5", 1, "pref-set: expected a whole number, found 3.5"},
      {"settings fillRate", 1, "settings: expected key=value, found fillRate"},
  };
  for (const Case& c : cases) {
    try {
      ScenarioScript::parse(c.text, "bad.scn");
      ADD_FAILURE() << "parsed: " << c.text;
    } catch (const ScenarioError& e) {
      EXPECT_EQ(e.file(), "bad.scn");
      EXPECT_EQ(e.line(), c.line) << c.text;
      EXPECT_NE(e.message().find(c.message), std::string::npos) << c.text << " -> " << e.message();
    }
  }
}

}  // namespace
}  // namespace eng
