#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>

namespace eng {

namespace {
// Texts are laid end to end in blocks, oldest first; a block goes back to the spares once every
// line in it has been dropped, and is filled again from its start.
struct Block {
  std::unique_ptr<char[]> data;
  size_t size = 0;
  size_t used = 0;
  size_t lastLine = 0;  // number of the last line written into it
};
constexpr size_t kBlockSize = 64 * 1024;

struct State {
  std::vector<LogEntry> entries;
  std::deque<Block> blocks;
  std::vector<Block> spare;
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

void recycle(State& s, Block&& b) {
  b.used = 0;
  s.spare.push_back(std::move(b));
}

// Drops the blocks that hold no line after `firstKept`.
void releaseBefore(State& s, size_t firstKept) {
  while (!s.blocks.empty() && s.blocks.front().lastLine < firstKept) {
    recycle(s, std::move(s.blocks.front()));
    s.blocks.pop_front();
  }
}

std::string_view place(State& s, std::string_view text) {
  if (s.blocks.empty() || s.blocks.back().size - s.blocks.back().used < text.size()) {
    const size_t need = std::max(kBlockSize, text.size());
    Block b;
    if (!s.spare.empty() && s.spare.back().size >= need) {
      b = std::move(s.spare.back());
      s.spare.pop_back();
    } else {
      b.data = std::make_unique<char[]>(need);
      b.size = need;
    }
    s.blocks.push_back(std::move(b));
  }
  Block& b = s.blocks.back();
  char* at = b.data.get() + b.used;
  if (!text.empty()) std::memcpy(at, text.data(), text.size());
  b.used += text.size();
  b.lastLine = s.written;
  return {at, text.size()};
}
}  // namespace

void Log::write(LogLevel level, std::string_view text) {
  State& s = state();
  if (s.entries.size() >= kMaxEntries) {
    s.entries.erase(s.entries.begin(), s.entries.begin() + kMaxEntries / 2);
    releaseBefore(s, s.written - s.entries.size());
  }
  s.entries.push_back(LogEntry{level, place(s, text)});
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
  State& s = state();
  s.entries.clear();
  releaseBefore(s, s.written);
}

}  // namespace eng
