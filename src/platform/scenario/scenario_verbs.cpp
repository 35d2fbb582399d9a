/*
 * Keeps the game-added verbs in a map by full name and the prepare steps in a list by order.
 * Commands and expectations share one map and one checking path, told apart by the "expect "
 * prefix and by which of the two functions is set. A verb is stored only after its name and
 * argument list have passed every check, so a refused registration leaves an earlier one in place.
 */
#include "platform/scenario/scenario_verbs.h"

#include <stdexcept>

namespace eng {

void ScenarioVerbs::addCommand(std::string verb, std::string_view args, Command run) {
  if (!run) throw std::invalid_argument("scenario command \"" + verb + "\" has nothing to run");
  add(std::move(verb), args, std::move(run), nullptr);
}

void ScenarioVerbs::addExpectation(std::string what, std::string_view args, Expectation check) {
  if (!check)
    throw std::invalid_argument("scenario expectation \"" + what + "\" has nothing to check");
  add("expect " + what, args, nullptr, std::move(check));
}

void ScenarioVerbs::add(std::string name, std::string_view args, Command run, Expectation check) {
  // A set check means the name starts with "expect ", whose 7 characters are skipped so that the
  // one-word rule applies to the rest. The view points into name, which must not be moved before
  // the last use of word.
  const std::string_view word = check ? std::string_view(name).substr(7) : std::string_view(name);
  if (word.empty() || word.find_first_of(" \t\"#") != std::string_view::npos || word == "expect")
    throw std::invalid_argument("\"" + name +
                                "\" cannot name a scenario verb: one word, no quotes");
  if (ScenarioScript::isBuiltIn(name))
    throw std::invalid_argument("\"" + name + "\" is a built-in scenario verb");
  auto v = std::make_unique<Verb>();
  v->name = name;
  bool optionalSeen = false;
  size_t at = 0;
  while (at < args.size()) {
    // For "word int" the first round takes 0 to 4 and goes on at 5; the second finds no space and
    // stops at the length, 8. Doubled spaces give empty pieces, which are skipped.
    const size_t end = std::min(args.find(' ', at), args.size());
    if (end > at) {
      ArgSpec spec = ArgSpec::parse(args.substr(at, end - at));
      if (optionalSeen && !spec.optional)
        throw std::invalid_argument("\"" + name + "\": optional arguments come last");
      if (!v->args.empty() && v->args.back().kind == ArgSpec::Kind::Json)
        throw std::invalid_argument("\"" + name + "\": json takes the rest of the line");
      optionalSeen = optionalSeen || spec.optional;
      v->args.push_back(spec);
    }
    at = end + 1;
  }
  v->run = std::move(run);
  v->check = std::move(check);
  // Replacing a verb destroys the old one, so a pointer from find() must not be kept across adding
  // the same name again.
  verbs_[std::move(name)] = std::move(v);
}

void ScenarioVerbs::addPrepare(std::string name, Prepare p) {
  for (auto& [n, existing] : prepares_)
    if (n == name) {
      // The replacement keeps the original position, so the running order does not change.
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
