#include "platform/core/log.h"

#include <cstdio>

namespace eng {

namespace {
struct State {
  std::vector<LogEntry> entries;
  size_t written = 0;
  LogLevel echoLevel = LogLevel::Warning;
  bool echo = true;
};
State& state() {
  static State s;
  return s;
}
// Keeps a runaway loop from filling memory; the oldest half is dropped.
constexpr size_t kMaxEntries = 100000;
const char* prefix(LogLevel l) {
  switch (l) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "";
}
}  // namespace

void Log::write(LogLevel level, std::string_view text) {
  State& s = state();
  if (s.entries.size() >= kMaxEntries)
    s.entries.erase(s.entries.begin(), s.entries.begin() + kMaxEntries / 2);
  s.entries.push_back(LogEntry{level, std::string(text)});
  ++s.written;
  if (s.echo && level >= s.echoLevel)
    std::fprintf(stderr, "[%s] %.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
}

void Log::setEchoLevel(LogLevel level) {
  state().echoLevel = level;
}
void Log::setEcho(bool on) {
  state().echo = on;
}
const std::vector<LogEntry>& Log::entries() {
  return state().entries;
}

bool Log::contains(std::string_view text, LogLevel atLeast) {
  for (const auto& e : state().entries)
    if (e.level >= atLeast && e.text.find(text) != std::string::npos) return true;
  return false;
}

size_t Log::count(std::string_view text) {
  size_t n = 0;
  for (const auto& e : state().entries)
    if (e.text == text) ++n;
  return n;
}

size_t Log::written() {
  return state().written;
}

void Log::clear() {
  state().entries.clear();
}

}  // namespace eng
