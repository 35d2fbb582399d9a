#pragma once
// Whether the frames need the front end's own wait for the frame cap, and how long it is.
//
// Vsync is asked for, but a display that cannot pace (a virtual one, a driver that ignores the
// swap interval) shows frames as fast as they are drawn: hundreds a second at several cores'
// worth of work, for nothing anybody sees. So the cap's wait is kept unless the frames are seen
// to be held to the display's rate: over each half second, the mean time from a frame's start to
// its showing (the swap included, not the cap's wait) at least 0.85 of a refresh of the display
// (its rate known). Until the first half second is measured the cap holds, which a paced display
// does not notice: its swaps already take a refresh.
#include <chrono>

namespace fe {

class FramePacer {
 public:
  // cap: most frames a second, 0 for none; refreshHz: the display's rate, 0 when unknown.
  FramePacer(int cap, bool vsync, bool offscreen, double refreshHz)
      : cap_(cap), vsync_(vsync && !offscreen), refreshHz_(refreshHz) {}

  // The player chose another cap (0: none).
  void setCap(int cap) { cap_ = cap; }
  // The time from a frame's start to its showing, in seconds.
  void frameShown(double seconds);
  // Whether the front end waits for the cap after this frame.
  bool waits() const { return cap_ > 0 && !(vsync_ && displayPaces_); }
  bool displayPaces() const { return displayPaces_; }
  std::chrono::duration<double> frameTime() const {
    return std::chrono::duration<double>(cap_ > 0 ? 1.0 / cap_ : 0.0);
  }

 private:
  int cap_;
  bool vsync_;
  double refreshHz_;
  bool displayPaces_ = false;
  double windowTime_ = 0;
  int windowFrames_ = 0;
};

}  // namespace fe
