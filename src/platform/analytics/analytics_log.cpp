#include "platform/analytics/analytics_log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace eng {

namespace {

double wallClock() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

AnalyticsLog& AnalyticsLog::instance() {
  static AnalyticsLog sink;
  return sink;
}

AnalyticsLog::AnalyticsLog() : clock_(wallClock) {}

AnalyticsLog::~AnalyticsLog() {
  close();
}

bool AnalyticsLog::open(const std::string& path) {
  close();
  if (path.empty()) return true;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // Append: a run must never erase the events of the runs before it.
  file_ = std::fopen(path.c_str(), "ab");
  if (!file_) {
    Log::error("analytics: cannot open " + path + " (" + std::strerror(errno) +
               "); events are kept in memory only");
    return false;
  }
  path_ = path;
  writeFailed_ = false;
  return true;
}

void AnalyticsLog::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  path_.clear();
}

void AnalyticsLog::setClock(std::function<double()> clock) {
  clock_ = clock ? std::move(clock) : std::function<double()>(wallClock);
}

void AnalyticsLog::log(std::string_view name) {
  const double t = clock_();
  events_.push_back(AnalyticsEvent{std::string(name), t});
  if (!file_) return;

  nlohmann::ordered_json line;
  line["event"] = std::string(name);
  line["t"] = t;
  // The library escapes quotes, backslashes and control characters; bad UTF-8 is replaced
  // rather than thrown on, so no event name can break the file or the game.
  const std::string text =
      line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  // Flushed per event: a killed process keeps every event logged before it died.
  const bool ok =
      std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fflush(file_) == 0;
  if (!ok && !writeFailed_) {
    writeFailed_ = true;
    Log::error("analytics: writing " + path_ + " failed (" + std::strerror(errno) +
               "); later events may be missing from the file");
  }
}

bool AnalyticsLog::contains(std::string_view name) const {
  return count(name) > 0;
}

size_t AnalyticsLog::count(std::string_view name) const {
  return static_cast<size_t>(std::count_if(
      events_.begin(), events_.end(), [&](const AnalyticsEvent& e) { return e.name == name; }));
}

}  // namespace eng
