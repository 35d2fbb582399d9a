#pragma once
// Where analytics events go: a JSON-lines file (one {"event": name, "t": seconds} object per
// line, flushed as each event is logged, appended across runs) and an in-memory list that tests
// and scenarios read. Without a file the log keeps events in memory only.
//
// "t" is read from the log's clock: by default wall-clock seconds since the Unix epoch, so lines
// of several runs in one file stay in order; the engine can set its own clock (game time).
// A name that is not valid UTF-8 is written with the bad bytes replaced by U+FFFD; the in-memory
// list keeps the name as given. A write fault is logged once and the log goes on in memory.
// Single-threaded: use from the main thread.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct AnalyticsEvent {
  std::string name;
  double t = 0.0;
};

class AnalyticsLog {
 public:
  // The process-wide analytics log the game writes event names to.
  static AnalyticsLog& instance();

  AnalyticsLog();
  ~AnalyticsLog();
  AnalyticsLog(const AnalyticsLog&) = delete;
  AnalyticsLog& operator=(const AnalyticsLog&) = delete;

  // Appends to `path` from now on (missing folders are created). False, logged, when the file
  // cannot be opened; the log then keeps events in memory only. An empty path closes the file.
  bool open(const std::string& path);
  void close();
  bool isOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }

  void log(std::string_view name);

  // Whether the logger has finished starting: an analytics SDK takes a moment after launch, and
  // what waits for it (the consent gate of a returning player) asks here. The desktop log is
  // ready from the start; a test holds it back to play a logger that is slow or never comes.
  bool ready() const { return ready_; }
  void setReady(bool ready) { ready_ = ready; }

  const std::vector<AnalyticsEvent>& events() const { return events_; }
  bool contains(std::string_view name) const;
  size_t count(std::string_view name) const;
  // Forgets the in-memory events; the file keeps what was written.
  void clear() { events_.clear(); }

  // Seconds for "t"; an empty function restores the wall clock.
  void setClock(std::function<double()> clock);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  bool writeFailed_ = false;
  bool ready_ = true;
  std::vector<AnalyticsEvent> events_;
  std::function<double()> clock_;
};

}  // namespace eng
