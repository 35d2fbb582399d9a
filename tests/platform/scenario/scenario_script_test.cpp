/*
 * Parses small scenario scripts held in strings, then checks either the commands that come out or
 * the file, line and message of the error that refuses them. No command is executed here: a script
 * is only read. Bad lines mostly go through one helper that turns the thrown error into a value,
 * so a table of them can be checked in a loop. The tables look for a piece of text inside each
 * message, while messages about JSON limits and line length are compared whole. The last test
 * passes a verb table with added entries; the others rely on the built-in verbs.
 */
#include <gtest/gtest.h>

#include "platform/core/data.h"
#include "platform/scenario/scenario_script.h"
#include "platform/scenario/scenario_verbs.h"

namespace eng {
namespace {

// The parser's refusal of `text`; a test failure when it parsed.
ScenarioError refusal(std::string_view text, const ScenarioVerbs* verbs = nullptr) {
  try {
    ScenarioScript::parse(text, "bad.scn", verbs);
  } catch (const ScenarioError& e) {
    // Returned by value, so the caller holds its own copy after the exception object is gone.
    return e;
  }
  ADD_FAILURE() << "parsed: " << text.substr(0, 200);
  return ScenarioError("bad.scn", 0, "");
}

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
  // Ten source lines give eight commands: the comment and the empty line produce none. The count
  // is asserted first because everything below indexes into the vector.
  ASSERT_EQ(s.commands.size(), 8u);
  EXPECT_EQ(s.expectationCount(), 2);
  const auto& c = s.commands;
  EXPECT_EQ(c[0].verb, "load");
  EXPECT_EQ(c[0].line, 3);
  EXPECT_EQ(c[0].args, std::vector<std::string>{"Sandbox"});
  EXPECT_EQ(c[1].args, (std::vector<std::string>{"10", "0.01"}));
  EXPECT_EQ(c[2].args, std::vector<std::string>{"/Canvas/Play Button"});
  // The trailing JSON value is not among the args: "call /GM Probe.Add 3" gives two args, and the
  // 3 goes to the json member as unparsed text.
  EXPECT_EQ(c[3].args, (std::vector<std::string>{"/GM", "Probe.Add"}));
  EXPECT_EQ(c[3].json, "3");
  EXPECT_EQ(c[4].json, "\"a # b\"") << "a # inside quotes is text";
  // A quote that starts inside a word stays part of it, quotes included, and protects the space. A
  // word quoted from its first character, like the button path above, loses its quotes.
  EXPECT_EQ(c[5].args,
            (std::vector<std::string>{"ads.fillRate=0.5", "urls.store=\"https://x y\""}));
  // An expectation's verb is both words joined by one space, so its args start after "text":
  // args[0] is the path and args[1] the unescaped string.
  EXPECT_EQ(c[6].verb, "expect text");
  EXPECT_EQ(c[6].args[1], "say \"hi\"");
  EXPECT_EQ(c[7].json, "[1, 2, 3]");
  // The kept text is the source line without its trailing comment.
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
      {"press \"\"", 1, "press: expected an object path"},
      {"expect load-fails", 1, "expect load-fails: missing word"},
  };
  for (const Case& c : cases) {
    const ScenarioError e = refusal(c.text);
    EXPECT_EQ(e.file(), "bad.scn");
    EXPECT_EQ(e.line(), c.line) << c.text;
    EXPECT_NE(e.message().find(c.message), std::string::npos) << c.text << " -> " << e.message();
  }
  // JSON values are held to the limits of scene data: past its nesting, and with garbage after a
  // NUL byte that the JSON reader alone would stop at.
  const int past = DataView::kMaxNesting + 1;
  // The closing brackets balance the opening ones, so depth is the only reason to refuse. The text
  // spells the limit out as 2100, one less than the 2101 brackets used, so a new kMaxNesting needs
  // a new number here.
  EXPECT_EQ(
      refusal("set /X Probe.count " + std::string(past, '[') + std::string(past, ']')).message(),
      "set: the JSON value holds arrays and objects nested more than 2100 deep");
  // The length 32 is passed because a std::string built from a bare literal would end at the NUL:
  // 29 bytes come before it, then the NUL, a space and the 2. Editing the literal means counting
  // again.
  EXPECT_EQ(refusal(std::string("expect field /X Probe.count 1\0 2", 32)).message(),
            "expect field: the JSON value holds a NUL byte");
}

// A '#' starts a comment at the start of a line, or as a word of its own (a space before it and a
// space or the end of the line after it); elsewhere, and always inside quotes, it is text.
TEST(ScenarioScript, HashStartsACommentOnlyAtTheStartOfALineOrAsAWordOfItsOwn) {
  // Exactly one of text and error is set in each case: a null text means the line must be refused,
  // while an empty text means it must parse to no command at all.
  struct Case {
    const char* line;
    const char* text;   // the command left, empty when the whole line is a comment
    const char* error;  // or the refusal, when the '#' was read as text the command cannot take
  } cases[] = {
      {"# a comment", "", nullptr},
      {"#no space after it, still a comment at the start", "", nullptr},
      {"   \t# indented", "", nullptr},
      {"expect exists #Crate", "expect exists #Crate", nullptr},
      {"expect exists #Crate/Lid # the lid", "expect exists #Crate/Lid", nullptr},
      {"expect exists #Crate #", "expect exists #Crate", nullptr},
      {"load Sandbox\t#\tafter a tab", "load Sandbox", nullptr},
      {"load Sand#box", "load Sand#box", nullptr},
      {"load Sandbox #tight", nullptr, "load: unexpected \"#tight\""},
      {"expect text /Canvas/Status \"a # b\" # but this is", "expect text /Canvas/Status \"a # b\"",
       nullptr},
      {"expect text /X \"say \\\" # still text\"", "expect text /X \"say \\\" # still text\"",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    try {
      const std::vector<ScenarioCommand> commands = ScenarioScript::parse(c.line, "t.scn").commands;
      // Reaching this point with a null text means a line that should have been refused was
      // parsed. The check must also come before the dereference below.
      ASSERT_TRUE(c.text) << "parsed";
      if (*c.text == 0) {
        EXPECT_TRUE(commands.empty());
      } else {
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].text, c.text);
      }
    } catch (const ScenarioError& e) {
      // The mirror of the check on text: a refusal is only right when the case names an error.
      ASSERT_TRUE(c.error) << e.what();
      EXPECT_NE(e.message().find(c.error), std::string::npos) << e.what();
    }
  }
  // The table compares only the remaining text, so this looks at the argument itself: the '#' that
  // begins the name survives as part of it, and the comment after it adds no second argument.
  const ScenarioScript s = ScenarioScript::parse("expect exists #Crate/Lid # the lid", "t.scn");
  EXPECT_EQ(s.commands[0].args, std::vector<std::string>{"#Crate/Lid"});
}

// Numbers a command cannot use are refused while parsing, with the line and the reason, never
// handed on as infinities, NaNs or values that overflow on conversion.
TEST(ScenarioScript, RefusesNumbersOutOfBoundsNotANumberAndInfinity) {
  // The cases fail in different ways. 2147483647 fits a 32-bit int, so only the frame limit can
  // refuse it, while 99999999999999999999 does not fit 64 bits either. 1e39 is finite as a double
  // but beyond a float, and 1e400 is beyond a double yet must still be reported as out of range.
  // Spelled-out nan and inf get the message about finite numbers instead.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"frames 3000000000", "3000000000 is out of range for a frame count: 0 to 1000000"},
      {"frames 2147483647", "out of range for a frame count: 0 to 1000000"},
      {"frames 99999999999999999999", "out of range for a frame count"},
      {"frames -1", "out of range for a frame count"},
      {"frames 1 nan", "expected a finite number, found nan"},
      {"frames 1 -0.5", "-0.5 is out of range for a frame length: 0 to 10"},
      {"seconds 1e9", "1e9 is out of range for a number of seconds: 0 to 1000000"},
      {"seconds 1e7", "out of range for a number of seconds"},
      {"seconds inf", "expected a finite number, found inf"},
      {"seconds 1 11", "out of range for a frame length: 0 to 10"},
      {"move /Ball 1e39 0 0", "1e39 is out of range for a position: -1000000 to 1000000"},
      {"move /Ball 0 nan 0", "expected a finite number, found nan"},
      {"move /Ball 0 0 -infinity", "expected a finite number, found -infinity"},
      {"move /Ball 0 0 1e400", "out of range for a position"},
      {"tolerance nan", "expected a finite number, found nan"},
      {"tolerance inf", "expected a finite number"},
      {"tolerance -1", "out of range for a tolerance"},
      {"timescale nan", "expected a finite number"},
      {"timescale 1e30", "out of range for a time scale: 0 to 100"},
      {"timescale -1", "out of range for a time scale"},
      {"axis Horizontal nan", "expected a finite number"},
      {"tilt 0 0 1e39", "out of range for an acceleration"},
      {"touch begin 3000000000 1 1", "out of range for a touch id"},
      {"touch begin 1 nan 1", "expected a finite number"},
      {"seed -5", "out of range for a seed"},
      {"seed 99999999999999999999", "out of range for a seed"},
      {"pref-set int Coins 3000000000", "out of range for an int key"},
      {"pref-set float Volume 1e39", "out of range for a float key"},
      {"expect pref float Volume nan", "expected a finite number"},
  };
  for (const Case& c : cases) {
    const ScenarioError e = refusal(c.text);
    EXPECT_EQ(e.line(), 1) << c.text;
    EXPECT_NE(e.message().find(c.message), std::string::npos) << c.text << " -> " << e.message();
  }
  // The bounds themselves are accepted.
  EXPECT_NO_THROW(
      ScenarioScript::parse("frames 1000000 10\nseconds 1000000\nmove /B -1e6 0 1e6\n"
                            "timescale 100\ntimescale 0\nseed 9223372036854775807\n"
                            "pref-set int Coins -2147483648\n",
                            "ok.scn"));
}

TEST(ScenarioScript, CutsHugeValuesInItsMessages) {
  // As long as a line may be: the messages still stay short.
  const std::string huge(60'000, 'x');
  // Each text puts the long run into a different message: an unexpected word, a bad JSON value, an
  // unknown command and a bad number. With its prefix each stays below the 65536 bytes of a line,
  // so the length check does not answer first.
  for (const std::string& text :
       {"load A " + huge, "set /X P.f [" + huge, "fly" + huge, "frames " + huge}) {
    const ScenarioError e = refusal(text);
    EXPECT_LT(e.message().size(), 400u) << e.message().substr(0, 400);
    // The cut must be announced with the original size, so a reader can tell a shortened value
    // from a whole one.
    EXPECT_NE(e.message().find("characters)"), std::string::npos) << e.message();
  }
  // One byte longer than a line may be: refused before any of it is read, whatever it holds.
  const std::string tooLong = "load " + std::string(kMaxScenarioLineBytes - 4, 'x');
  // "load " is 5 bytes and the rest is the limit minus 4, which gives 65536 + 1 = 65537.
  EXPECT_EQ(refusal(tooLong).message(),
            "the line is 65537 bytes long, more than the 65536 a line may hold");
  EXPECT_EQ(shortened("short"), "short");
  // The second argument is how many characters to keep: 4 of the 10 remain, and the full count
  // follows.
  EXPECT_EQ(shortened(std::string(10, 'a'), 4), "aaaa... (10 characters)");
}

TEST(ScenarioScript, ReadsTheVerbsAGameLibraryAdded) {
  ScenarioVerbs verbs;
  // The argument list is a string of kinds separated by spaces, and a trailing '?' makes one
  // optional, so both "ad-next fail" and "ad-next fill 0.5" parse.
  verbs.addCommand("ad-next", "word number?", [](ScenarioContext&) {});
  // Registered without "expect", but written in scripts and stored in the command as "expect
  // ad-shown".
  verbs.addExpectation("ad-shown", "path int",
                       [](ScenarioContext&) { return std::optional<ScenarioMiss>(); });
  const ScenarioScript s = ScenarioScript::parse(
      "ad-next fail\nad-next fill 0.5\nexpect ad-shown /Ads 2\n", "t.scn", &verbs);
  ASSERT_EQ(s.commands.size(), 3u);
  EXPECT_EQ(s.commands[1].args, (std::vector<std::string>{"fill", "0.5"}));
  EXPECT_EQ(s.commands[2].verb, "expect ad-shown");
  // Only the expectation counts, not the two commands before it.
  EXPECT_EQ(s.expectationCount(), 1);

  // Added verbs get the same argument checks as built-in ones. An optional argument may be left
  // out, but once given it must be valid, so "soon" and "nan" are refused.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"ad-next", "ad-next: missing word"},
      {"ad-next fill soon", "ad-next: expected a number, found soon"},
      {"ad-next fill nan", "expected a finite number"},
      {"expect ad-shown Ads 2", "expected an object path"},
      {"expect ad-shown /Ads 2 3", "unexpected \"3\""},
  };
  for (const Case& c : cases) {
    const ScenarioError e = refusal(c.text, &verbs);
    EXPECT_NE(e.message().find(c.message), std::string::npos) << c.text << " -> " << e.message();
  }
  // Without the library's verbs, they are unknown.
  EXPECT_NE(refusal("ad-next fail").message().find("unknown command \"ad-next\""),
            std::string::npos);
}

}  // namespace
}  // namespace eng
