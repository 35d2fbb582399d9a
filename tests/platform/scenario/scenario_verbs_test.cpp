/*
 * Checks what ScenarioVerbs accepts when a command, expectation or prepare hook is registered. Bad
 * names and argument lists throw std::invalid_argument at once, before any script is parsed, and a
 * repeated name replaces the earlier entry.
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
  for (const Case& c : cases) {
    // A fresh registry for each row, so the lookup below sees only what this row's refused call
    // left behind.
    ScenarioVerbs v;
    try {
      v.addCommand(c.verb, c.args, nothing);
      ADD_FAILURE() << "added " << c.verb << " " << c.args;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    // A refused verb leaves no entry. The rows with built-in names also show that find does not
    // return built-ins.
    EXPECT_EQ(v.find(c.verb), nullptr);
  }
  ScenarioVerbs v;
  // "field" is taken by the built-in "expect field".
  EXPECT_THROW(v.addExpectation("field", "path",
                                [](ScenarioContext&) { return std::optional<ScenarioMiss>(); }),
               std::invalid_argument);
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
  // Two arguments can only come from the second registration; the first had one.
  EXPECT_EQ(verb->args.size(), 2u);
  EXPECT_TRUE(verb->args[1].optional);
  // "ads" was replaced in place and "radio" added after it.
  ASSERT_EQ(v.prepares().size(), 2u);
  Engine e;
  // No command handler runs in this test, so the 20 checked below can only come from the second
  // "ads" hook.
  v.prepares()[0](e, prefs());
  EXPECT_EQ(which, 20);
}

}  // namespace
}  // namespace eng
