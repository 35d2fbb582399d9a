#pragma once
// Every scenario command and expectation, in one table: the built-in ones (load, frames, press,
// expect field, ...; scenario_builtin_verbs.cpp) and those game libraries add beside their
// types, so a scenario can set what only the game knows (an ad network's answer to the next
// load) and check it, without the runner knowing the game. A new verb is one function and one
// line that adds it:
//
//   verbs.addCommand("ad-next", "word", [](ScenarioContext& c) {
//     const std::string& outcome = c.command().args[0];
//     if (outcome != "fill" && outcome != "fail") throw ScenarioFault("fill or fail: " + outcome);
//     c.engine().system<AdStandIn>().setNextLoad(outcome == "fill");
//   });
//   verbs.addExpectation("ad-shown", "word", [](ScenarioContext& c) -> std::optional<ScenarioMiss>
//   {
//     ...return std::nullopt when it holds, else {expected, actual}
//   });
//
// Arguments are checked by the parser from the list given ("word int number bool path json",
// '?' for optional ones at the end, or ArgSpecs with bounds) before anything in the file runs. A
// command fails its line by throwing ScenarioFault (or any std::exception) with the reason.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/tally.h"
#include "platform/scenario/scenario_script.h"

namespace eng {

class Engine;
class PrefsStore;
class SceneObject;

// An expectation that did not hold: what was expected and what was found.
struct ScenarioMiss {
  std::string expected, actual;
};

// A place in what a run has seen (`mark NAME`), from which `since NAME` counts.
struct ScenarioMark {
  size_t events = 0;    // analytics events logged before it
  size_t logLines = 0;  // Log::written() at it
  Tally::Counts counts;
};

// What a command or an expectation works with: the run's engine and saved keys, the command
// with its checked arguments, and the lookups the built-in commands use.
class ScenarioContext {
 public:
  virtual ~ScenarioContext() = default;
  virtual Engine& engine() = 0;
  virtual PrefsStore& prefs() = 0;
  virtual const ScenarioCommand& command() const = 0;
  // The object at a path ("/A/B", "#Template/Child"); throws ScenarioFault when there is none.
  virtual SceneObject& object(const std::string& path) = 0;
  // The number tolerance that `tolerance` set (for sameValue).
  virtual double tolerance() const = 0;
  virtual void setTolerance(double t) = 0;
  // "file:line" of the command, for data read from its arguments.
  virtual std::string where() const = 0;
  // Why the run has no scenes to load (the scene folder or its build list is broken); empty when
  // it has them.
  virtual const std::string& scenesFault() const = 0;
  // Printed under the command with `drive --trace`; nothing otherwise.
  virtual void trace(const std::string& line) = 0;
  // The mark of this name; an empty name is the start of the run. The parser has checked that
  // the script sets it before the line that asks.
  virtual const ScenarioMark& mark(const std::string& name) const = 0;
  virtual void setMark(const std::string& name, ScenarioMark m) = 0;
  // Checks an expectation as if it were the line being run (wait-until asks again and again).
  virtual std::optional<ScenarioMiss> check(const ScenarioCommand& expectation) = 0;
};

// The object at a scenario path ("/A/B", "#Template/Child", or relative to `self`: "./Lid",
// "../Box"), or null.
SceneObject* findScenarioObject(Engine& e, const std::string& path, SceneObject* self = nullptr);

class ScenarioVerbs {
 public:
  using Command = std::function<void(ScenarioContext&)>;
  using Expectation = std::function<std::optional<ScenarioMiss>(ScenarioContext&)>;
  using Prepare = std::function<void(Engine&, PrefsStore&)>;
  // A check of a parsed command beyond its arguments' kinds, made while the file is parsed:
  // what is wrong (reported at the line), or empty.
  using Validate = std::function<std::string(const ScenarioCommand&)>;

  struct Verb {
    std::string name;  // "ad-next", or "expect ad-shown"
    std::vector<ArgSpec> args;
    Command run;        // set for a command
    Expectation check;  // set for an expectation
    Validate validate;  // may be empty
    bool builtIn = false;
  };

  // Holds the built-in verbs from the start.
  ScenarioVerbs();
  // A table of the built-in verbs alone, for a parser or runner given none.
  static const ScenarioVerbs& builtIns();

  // `verb` is one word; `args` lists the arguments' kinds (see above). A built-in name is
  // refused with std::invalid_argument; adding a game verb again replaces it, so registering
  // twice is harmless.
  void addCommand(std::string verb, std::string_view args, Command run);
  void addCommand(std::string verb, std::vector<ArgSpec> args, Command run, Validate v = {});
  // Read as "expect <what> ...".
  void addExpectation(std::string what, std::string_view args, Expectation check);
  void addExpectation(std::string what, std::vector<ArgSpec> args, Expectation check,
                      Validate v = {});
  // Called with each run's fresh engine and saved keys before the first command, after
  // ScenarioOptions::prepare: where a library sets up its stand-ins for the run. Adding one
  // under a name already used replaces it.
  void addPrepare(std::string name, Prepare p);

  // A kind of happening `expect count KIND NAME` counts, which its library records with
  // Tally::record(kind, name) ("signal"). Built in: event (analytics), log (lines holding the
  // text) and message (named messages sent). Adding a kind again is harmless.
  void addCountKind(std::string kind);
  bool countsKind(std::string_view kind) const;
  // Every kind, in the order added, for messages.
  const std::vector<std::string>& countKinds() const { return *countKinds_; }

  // The verb of this name ("ad-next", "expect ad-shown"), or null.
  const Verb* find(std::string_view name) const;
  // In the order added.
  std::vector<Prepare> prepares() const;

 private:
  static std::vector<ArgSpec> parseArgs(std::string_view args);
  void add(std::string name, std::vector<ArgSpec> args, Command run, Expectation check,
           Validate validate);
  // A built-in command that holds or fails as an expectation does (wait-until).
  void addHolding(std::string name, std::vector<ArgSpec> args, Expectation check);
  // The verbs every table starts with (scenario_builtin_verbs.cpp).
  void addBuiltIns();
  bool addingBuiltIns_ = false;
  std::map<std::string, std::unique_ptr<Verb>, std::less<>> verbs_;
  std::vector<std::pair<std::string, Prepare>> prepares_;
  // Shared with the check of `expect count`, which reads it while parsing.
  std::shared_ptr<std::vector<std::string>> countKinds_ =
      std::make_shared<std::vector<std::string>>();
};

}  // namespace eng
