#pragma once
// The debug log. Nothing in the game reads it; tests do, because some texts are required.
// Process-wide: the spline toolkit's signal manager and other process-lifetime services log too.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// An entry's text lives in the log's own storage until the entry is dropped (clear, or the
// bound): copy it to keep it longer.
struct LogEntry {
  LogLevel level;
  std::string_view text;
};

class Log {
 public:
  static void info(std::string_view text) { write(LogLevel::Info, text); }
  static void warning(std::string_view text) { write(LogLevel::Warning, text); }
  static void error(std::string_view text) { write(LogLevel::Error, text); }
  static void write(LogLevel level, std::string_view text);

  // Entries at or above this level are also printed to standard error (default: warnings).
  static void setEchoLevel(LogLevel level);
  static void setEcho(bool on);
  // Every entry is kept in memory, up to a bound, so tests and scenarios can read it. Texts are
  // copied into blocks the log keeps and reuses, so a steady stream of lines allocates nothing
  // once the log has filled.
  static const std::vector<LogEntry>& entries();
  static bool contains(std::string_view text, LogLevel atLeast = LogLevel::Info);
  static size_t count(std::string_view text);
  // Lines written since the process began, kept or not: entries() holds the last
  // entries().size() of them, so entries()[i] is line number written() - entries().size() + i.
  // Clearing and the bound drop entries without changing it, so a place in the log taken as
  // written() stays a place.
  static size_t written();
  static void clear();
};

}  // namespace eng
