/*
 * Keeps a table from verb name to the function that runs or checks it. The constructor fills in
 * the built-in verbs and callers then add their own. Commands and expectations both end in add(),
 * which checks the name and the argument list before it stores anything, so a refused verb leaves
 * the table as it was. An expectation shares the map with commands under the key "expect " plus
 * its name.
 */
#include "platform/scenario/scenario_verbs.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

ScenarioVerbs::ScenarioVerbs() {
  // The flag is up only while the built-ins are added; add() copies it into each verb and later
  // refuses to replace one that carries it.
  addingBuiltIns_ = true;
  addBuiltIns();
  addingBuiltIns_ = false;
}

const ScenarioVerbs& ScenarioVerbs::builtIns() {
  static const ScenarioVerbs table;
  return table;
}

void ScenarioVerbs::addCommand(std::string verb, std::string_view args, Command run) {
  std::vector<ArgSpec> specs = parseArgs(args);
  addCommand(std::move(verb), std::move(specs), std::move(run));
}

void ScenarioVerbs::addCommand(std::string verb, std::vector<ArgSpec> args, Command run,
                               Validate v) {
  if (!run) throw std::invalid_argument("scenario command \"" + verb + "\" has nothing to run");
  add(std::move(verb), std::move(args), std::move(run), nullptr, std::move(v));
}

void ScenarioVerbs::addExpectation(std::string what, std::string_view args, Expectation check) {
  std::vector<ArgSpec> specs = parseArgs(args);
  addExpectation(std::move(what), std::move(specs), std::move(check));
}

void ScenarioVerbs::addExpectation(std::string what, std::vector<ArgSpec> args, Expectation check,
                                   Validate v) {
  if (!check)
    throw std::invalid_argument("scenario expectation \"" + what + "\" has nothing to check");
  add("expect " + what, std::move(args), nullptr, std::move(check), std::move(v));
}

// Splits on spaces: a run of spaces gives an empty piece (end == at), which is skipped. The last
// piece has no space after it, so npos is cut down to the length and the next `at` ends the loop.
std::vector<ArgSpec> ScenarioVerbs::parseArgs(std::string_view args) {
  std::vector<ArgSpec> specs;
  size_t at = 0;
  while (at < args.size()) {
    const size_t end = std::min(args.find(' ', at), args.size());
    if (end > at) specs.push_back(ArgSpec::parse(args.substr(at, end - at)));
    at = end + 1;
  }
  return specs;
}

void ScenarioVerbs::addHolding(std::string name, std::vector<ArgSpec> args, Expectation check) {
  add(std::move(name), std::move(args), nullptr, std::move(check), {});
}

void ScenarioVerbs::addCountKind(std::string kind) {
  if (kind.empty() || kind.find_first_of(" \t\"#") != std::string::npos)
    throw std::invalid_argument("\"" + kind + "\" cannot name a kind to count: one word");
  // Appended in place, because the check of `expect count` holds the same vector and has to see
  // kinds added later.
  if (!countsKind(kind)) countKinds_->push_back(std::move(kind));
}

bool ScenarioVerbs::countsKind(std::string_view kind) const {
  return std::find(countKinds_->begin(), countKinds_->end(), kind) != countKinds_->end();
}

void ScenarioVerbs::add(std::string name, std::vector<ArgSpec> args, Command run, Expectation check,
                        Validate validate) {
  // For "expect ad-shown" the rules apply to "ad-shown". The view points into `name`, so it must
  // not be used once `name` is moved from.
  const std::string_view word =
      name.starts_with("expect ") ? std::string_view(name).substr(7) : std::string_view(name);
  if (word.empty() || word.find_first_of(" \t\"#") != std::string_view::npos || word == "expect")
    throw std::invalid_argument("\"" + name +
                                "\" cannot name a scenario verb: one word, no quotes");
  if (auto it = verbs_.find(name); it != verbs_.end() && it->second->builtIn)
    throw std::invalid_argument("\"" + name + "\" is a built-in scenario verb");
  bool optionalSeen = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (optionalSeen && !args[i].optional)
      throw std::invalid_argument("\"" + name + "\": optional arguments come last");
    using K = ArgSpec::Kind;
    const K k = args[i].kind;
    // These kinds swallow what is left of the line, so an argument after one of them could never
    // be filled.
    const bool takesRest = k == K::Json || k == K::KeyValues || k == K::Words ||
                           k == K::JsonOrComparison || k == K::Expectation;
    if (takesRest && i + 1 < args.size())
      throw std::invalid_argument("\"" + name + "\": " +
                                  (k == K::Json        ? "json"
                                   : k == K::KeyValues ? "key=value"
                                                       : "the last argument") +
                                  " takes the rest of the line");
    optionalSeen = optionalSeen || args[i].optional;
  }
  auto v = std::make_unique<Verb>();
  v->name = name;
  v->args = std::move(args);
  v->run = std::move(run);
  v->check = std::move(check);
  v->validate = std::move(validate);
  v->builtIn = addingBuiltIns_;
  // Replacing a game verb destroys the old Verb, so a pointer that find() returned for it is dead
  // after this.
  verbs_[std::move(name)] = std::move(v);
}

void ScenarioVerbs::addPrepare(std::string name, Prepare p) {
  for (auto& [n, existing] : prepares_)
    if (n == name) {
      // Replaced where it stands, so the step keeps its place in the order prepares() returns.
      existing = std::move(p);
      return;
    }
  prepares_.emplace_back(std::move(name), std::move(p));
}

const ScenarioVerbs::Verb* ScenarioVerbs::find(std::string_view name) const {
  auto it = verbs_.find(name);
  return it == verbs_.end() ? nullptr : it->second.get();
}

std::vector<ScenarioVerbs::Prepare> ScenarioVerbs::prepares() const {
  std::vector<Prepare> out;
  for (const auto& [name, p] : prepares_) out.push_back(p);
  return out;
}

}  // namespace eng
