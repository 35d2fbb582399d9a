#pragma once
// The render scale a machine that cannot draw the whole window in time draws at: lowered a step
// while the frames take longer than the budget, raised a step once the frames at the next step up
// would fit in it with room to spare. It judges a window of frames at a time (their 90th
// percentile), so one slow frame (a scene loading) moves nothing, and it never goes above the
// scale it starts from nor below its least.
#include <array>

namespace fe {

class AdaptiveScale {
 public:
  static constexpr int kWindow = 30;        // frames judged together
  static constexpr float kStep = 0.125f;    // of the window's width and height
  static constexpr float kHeadroom = 0.8f;  // of the budget the next step up must fit in

  // `budget` in seconds; 0 or less: off, the scale stays at `top`.
  AdaptiveScale(float top, float least, double budget);

  // One frame's time, in seconds, drawn at scale().
  void frameDrawn(double seconds);
  float scale() const { return scale_; }
  bool on() const { return budget_ > 0; }

 private:
  float top_, least_, scale_;
  double budget_;
  std::array<double, kWindow> window_{};
  int count_ = 0;
};

}  // namespace fe
