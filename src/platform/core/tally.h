#pragma once
// Counts of named happenings that only a watcher wants to know about: named messages sent, a
// toolkit's signals emitted. The scenario runner turns counting on for each run and reads the
// counts; the game itself never reads them.
//
// Off by default. While off, record() is one test of a flag, so the game, the desktop build and
// the benchmarks pay nothing for it. While on, each record adds one to a count kept by kind and
// name. Main thread only, like everything that sends messages or emits signals.
//
//   Tally::record("message", "LobComplete");   // where the happening is
//   Tally::count("message", "LobComplete");    // how many since counting began
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class Tally {
 public:
  // Counts by kind and name, as snapshot() takes them (the key joins the two with a NUL byte).
  using Counts = std::unordered_map<std::string, long long>;

  static bool on() { return on_; }
  // Starts counting from nothing, or stops and forgets every count.
  static void start();
  static void stop();

  static void record(std::string_view kind, std::string_view name) {
    if (on_) add(kind, name);
  }

  static long long count(std::string_view kind, std::string_view name);
  // The counts now, for counting since this moment: count(...) - in(snapshot, ...).
  static Counts snapshot();
  static long long in(const Counts& counts, std::string_view kind, std::string_view name);

 private:
  static void add(std::string_view kind, std::string_view name);
  static std::string key(std::string_view kind, std::string_view name);
  static inline bool on_ = false;
};

}  // namespace eng
