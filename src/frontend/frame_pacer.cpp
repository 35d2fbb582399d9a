/*
 * Judges, window by window, from mean frame times whether the display paces them.
 */
#include "frontend/frame_pacer.h"

namespace fe {

namespace {
constexpr double kWindow = 0.5;  // seconds of frames judged together
constexpr double kPacedShare = 0.85;
}  // namespace

void FramePacer::frameShown(double seconds) {
  // Written negated so NaN, which would stick in the sum, is dropped too.
  if (!vsync_ || !(seconds >= 0)) return;
  windowTime_ += seconds;
  ++windowFrames_;
  if (windowTime_ < kWindow) return;
  const double mean = windowTime_ / windowFrames_;
  // At 60 Hz, a mean from about 14.2 ms counts as paced.
  displayPaces_ = refreshHz_ > 0 && mean >= kPacedShare / refreshHz_;
  windowTime_ = 0;
  windowFrames_ = 0;
}

}  // namespace fe
