#pragma once
// Scenario commands and expectations that game libraries add beside their types, so a scenario
// can set what only the game knows (an ad network's answer to the next load) and check it,
// without the runner knowing the game.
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
// '?' for optional ones at the end) before anything in the file runs. A command fails its line
// by throwing ScenarioFault (or any std::exception) with the reason.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scenario/scenario_script.h"

namespace eng {

class Engine;
class PrefsStore;
class SceneObject;

// An expectation that did not hold: what was expected and what was found.
struct ScenarioMiss {
  std::string expected, actual;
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
  // Printed under the command with `drive --trace`; nothing otherwise.
  virtual void trace(const std::string& line) = 0;
};

class ScenarioVerbs {
 public:
  using Command = std::function<void(ScenarioContext&)>;
  using Expectation = std::function<std::optional<ScenarioMiss>(ScenarioContext&)>;
  using Prepare = std::function<void(Engine&, PrefsStore&)>;

  struct Verb {
    std::string name;  // "ad-next", or "expect ad-shown"
    std::vector<ArgSpec> args;
    Command run;        // set for a command
    Expectation check;  // set for an expectation
  };

  // `verb` is one word; `args` lists the arguments' kinds (see above). A name the runner
  // already has is refused with std::invalid_argument; adding a game verb again replaces it, so
  // registering twice is harmless.
  void addCommand(std::string verb, std::string_view args, Command run);
  // Read as "expect <what> ...".
  void addExpectation(std::string what, std::string_view args, Expectation check);
  // Called with each run's fresh engine and saved keys before the first command, after
  // ScenarioOptions::prepare: where a library sets up its stand-ins for the run. Adding one
  // under a name already used replaces it.
  void addPrepare(std::string name, Prepare p);

  // The verb of this name ("ad-next", "expect ad-shown"), or null.
  const Verb* find(std::string_view name) const;
  // In the order added.
  std::vector<Prepare> prepares() const;

 private:
  void add(std::string name, std::string_view args, Command run, Expectation check);
  std::map<std::string, std::unique_ptr<Verb>, std::less<>> verbs_;
  std::vector<std::pair<std::string, Prepare>> prepares_;
};

}  // namespace eng
