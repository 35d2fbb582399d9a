#pragma once
// Background work for a build without threads: each source of work adds a slice, a function
// that does one small piece and says whether more is waiting. The main loop runs the slices in
// turn each frame until none has work or the frame's budget is spent, and always lets each one
// run at least once per frame, so no source starves.
//
// Main thread only: in a build with threads nobody adds a slice and run() costs a check.
#include <chrono>
#include <functional>

namespace eng {

class MainLoopSlices {
 public:
  using Slice = std::function<bool()>;  // one piece of work; false when nothing is left

  static int add(Slice slice);  // an id for remove()
  static void remove(int id);
  // Runs pieces until no slice has work or `budget` has passed; returns the pieces run.
  static int run(std::chrono::microseconds budget);
  static size_t count();
};

}  // namespace eng
