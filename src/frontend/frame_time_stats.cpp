#include "frontend/frame_time_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fe {

void FrameTimeStats::add(double seconds) {
  // NaN and negative times (a clock that stepped back) count as the quickest frame.
  // Whole microseconds first, so a time on a step's edge falls in that step whatever its
  // rounding in binary.
  const double micros = seconds > 0 ? std::round(seconds * 1e6) : 0.0;
  const double steps = std::floor(micros / (kStep * 1e6));
  const int bucket = static_cast<int>(std::min(steps, static_cast<double>(kBuckets - 1)));
  ++buckets_[static_cast<size_t>(bucket)];
  ++count_;
}

double FrameTimeStats::percentile(double share) const {
  if (count_ == 0) return 0;
  // The frame at that rank, counted from one: the median of 4 frames is the second.
  const double rank = std::clamp(share, 0.0, 1.0) * static_cast<double>(count_);
  const long wanted = std::max(1L, static_cast<long>(std::ceil(rank)));
  long seen = 0;
  for (int b = 0; b < kBuckets; ++b) {
    seen += buckets_[static_cast<size_t>(b)];
    if (seen >= wanted) return b * kStep;
  }
  return (kBuckets - 1) * kStep;
}

std::string FrameTimeStats::summary() const {
  if (count_ == 0) return "no frames drawn";
  char line[96];
  std::snprintf(line, sizeof line, "%ld frames, median %.1f ms, p99 %.1f ms", count_,
                median() * 1e3, p99() * 1e3);
  return line;
}

}  // namespace fe
