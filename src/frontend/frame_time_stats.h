#pragma once
// The frame times of a run, kept as a histogram of tenth-of-a-millisecond steps up to a second
// (longer frames count in the last step): the median and 99th percentile of an hour's play in a
// fixed few kilobytes, with nothing allocated per frame.
#include <array>
#include <cstdint>
#include <string>

namespace fe {

class FrameTimeStats {
 public:
  static constexpr double kStep = 1e-4;  // seconds a bucket spans
  static constexpr int kBuckets = 10000;

  void add(double seconds);
  long count() const { return count_; }
  // The time that share (0 to 1) of the frames took at most, as the start of its step; 0 with no
  // frames.
  double percentile(double share) const;
  double median() const { return percentile(0.5); }
  double p99() const { return percentile(0.99); }
  // "N frames, median A ms, p99 B ms" (or "no frames drawn").
  std::string summary() const;

 private:
  std::array<uint32_t, kBuckets> buckets_{};
  long count_ = 0;
};

}  // namespace fe
