#include "frontend/adaptive_scale.h"

#include <algorithm>

namespace fe {

AdaptiveScale::AdaptiveScale(float top, float least, double budget)
    : top_(top), least_(std::min(least, top)), scale_(top), budget_(budget) {}

void AdaptiveScale::frameDrawn(double seconds) {
  if (!on()) return;
  window_[static_cast<size_t>(count_++)] = seconds;
  if (count_ < kWindow) return;
  count_ = 0;
  std::array<double, kWindow> sorted = window_;
  const auto at = sorted.begin() + (kWindow * 9) / 10;
  std::nth_element(sorted.begin(), at, sorted.end());
  const double slow = *at;
  if (slow > budget_) {
    scale_ = std::max(least_, scale_ - kStep);
    return;
  }
  // The frame's cost goes with the pixels drawn, the square of the scale: what the frames would
  // take a step up if all of their time were in the drawing (more than it is, so on the safe side).
  const float up = std::min(top_, scale_ + kStep);
  const double ratio = static_cast<double>(up / scale_);
  if (up > scale_ && slow * ratio * ratio < budget_ * kHeadroom) scale_ = up;
}

}  // namespace fe
