/*
 * Exercises the table that maps verb names to argument lists and handlers, without parsing any
 * script. It checks which registrations are refused, that a new table already holds the built-in
 * verbs, and that registering a name again replaces the earlier entry. Additions belong to one
 * table and must not reach the shared built-in one.
 */
#include "platform/scenario/scenario_verbs.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/prefs/prefs_service.h"

namespace eng {
namespace {

TEST(ScenarioVerbs, RefusesNamesAndArgumentListsTheParserCouldNotRead) {
  const auto nothing = [](ScenarioContext&) {};
  struct Case {
    const char* verb;
    const char* args;
    const char* message;
  } cases[] = {
      {"load", "word", "built-in"},
      {"settings", "", "built-in"},
      {"expect", "", "cannot name"},
      {"two words", "", "cannot name"},
      {"", "", "cannot name"},
      {"ad-next", "colour", "unknown argument kind \"colour\""},
      {"ad-next", "word? word", "optional arguments come last"},
      {"ad-next", "json word", "json takes the rest of the line"},
  };
  // A fresh table for each case, so nothing carries over between them.
  for (const Case& c : cases) {
    ScenarioVerbs v;
    const ScenarioVerbs::Verb* before = v.find(c.verb);
    try {
      v.addCommand(c.verb, c.args, nothing);
      ADD_FAILURE() << "added " << c.verb << " " << c.args;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // Compares the entry's address, or null for a name not in the table. A refused "ad-next" must
    // therefore leave no half-added entry.
    EXPECT_EQ(v.find(c.verb), before) << "a refused verb changes nothing";
    if (before) {
      EXPECT_TRUE(before->builtIn) << c.verb;
    }
  }
  ScenarioVerbs v;
  // The name becomes "expect field", which is built in, so it is refused although "field" alone
  // looks free.
  EXPECT_THROW(v.addExpectation("field", "path",
                                [](ScenarioContext&) { return std::optional<ScenarioMiss>(); }),
               std::invalid_argument);
}

TEST(ScenarioVerbs, EveryTableStartsWithTheBuiltInVerbsInTheSameForm) {
  ScenarioVerbs v;
  for (const char* name : {"load", "frames", "press", "touch", "expect field", "expect pref"}) {
    const ScenarioVerbs::Verb* verb = v.find(name);
    ASSERT_NE(verb, nullptr) << name;
    EXPECT_TRUE(verb->builtIn) << name;
    // A verb carries one handler or the other, so at least one must be set.
    EXPECT_TRUE(verb->run || verb->check) << name;
    EXPECT_EQ(ScenarioVerbs::builtIns().find(name)->args.size(), verb->args.size()) << name;
  }
  v.addCommand("ad-next", "word", [](ScenarioContext&) {});
  EXPECT_FALSE(v.find("ad-next")->builtIn);
  EXPECT_EQ(ScenarioVerbs::builtIns().find("ad-next"), nullptr);
}

TEST(ScenarioVerbs, RegisteringAgainReplacesRatherThanDoubles) {
  ScenarioVerbs v;
  int which = 0;
  v.addCommand("ad-next", "word", [&](ScenarioContext&) { which = 1; });
  v.addCommand("ad-next", "word int?", [&](ScenarioContext&) { which = 2; });
  v.addPrepare("ads", [&](Engine&, PrefsStore&) { which = 10; });
  v.addPrepare("ads", [&](Engine&, PrefsStore&) { which = 20; });
  v.addPrepare("radio", [&](Engine&, PrefsStore&) {});
  const ScenarioVerbs::Verb* verb = v.find("ad-next");
  ASSERT_NE(verb, nullptr);
  EXPECT_EQ(verb->args.size(), 2u);
  EXPECT_TRUE(verb->args[1].optional);
  // Three calls but two names: the second "ads" took the place of the first and kept its position
  // at index 0.
  ASSERT_EQ(v.prepares().size(), 2u);
  Engine e;
  v.prepares()[0](e, prefs());
  // Starts at 0, so 20 shows that the later "ads" function ran.
  EXPECT_EQ(which, 20);
}

}  // namespace
}  // namespace eng
