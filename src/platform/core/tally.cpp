/*
 * Keeps one process-wide count per kind and name. Starting and stopping both empty the map, so a
 * count never spans two sessions.
 */
#include "platform/core/tally.h"

namespace eng {

namespace {
Tally::Counts& counts() {
  static Tally::Counts c;
  return c;
}
}  // namespace

void Tally::start() {
  counts().clear();
  on_ = true;
}

void Tally::stop() {
  on_ = false;
  counts().clear();
}

std::string Tally::key(std::string_view kind, std::string_view name) {
  std::string k;
  k.reserve(kind.size() + 1 + name.size());
  // The NUL keeps ("ab", "c") and ("a", "bc") apart; joined plainly, both would be "abc" and share
  // a count.
  k.append(kind).push_back('\0');
  k.append(name);
  return k;
}

void Tally::add(std::string_view kind, std::string_view name) {
  ++counts()[key(kind, name)];
}

long long Tally::count(std::string_view kind, std::string_view name) {
  return in(counts(), kind, name);
}

Tally::Counts Tally::snapshot() {
  return counts();
}

long long Tally::in(const Counts& c, std::string_view kind, std::string_view name) {
  auto it = c.find(key(kind, name));
  return it == c.end() ? 0 : it->second;
}

}  // namespace eng
