#pragma once
// Threads that rasterise the tiles of one build and hand them back to the main thread in build
// order. They only read their input, which nobody changes while they run; the finished tiles are
// the one thing the threads share with the main thread, under a lock. Destroying the workers
// stops them after the tiles in hand.
//
// The main thread takes a fixed number of tiles each frame and waits for them if the workers have
// fallen behind. In play the workers run ahead and nothing waits; a headless run, whose frames
// take no time, waits instead of stepping past the build. Either way the mesh is ready on the
// same frame on every machine.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/nav/nav_tile_builder.h"

namespace eng {

class NavBuildWorker {
 public:
  NavBuildWorker(std::shared_ptr<const NavBuildInput> input, int threads);
  ~NavBuildWorker();
  NavBuildWorker(const NavBuildWorker&) = delete;
  NavBuildWorker& operator=(const NavBuildWorker&) = delete;

  // The next `count` tiles in build order (fewer when the build has fewer left), waiting for
  // those not finished yet.
  std::vector<NavTileLayers> take(int count);

 private:
  void run();

  std::shared_ptr<const NavBuildInput> input_;
  const int total_;
  std::atomic<int> next_{0};  // next tile a thread starts on
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable finished_;
  std::vector<NavTileLayers> tiles_;  // by build order, filled as they finish
  std::vector<char> ready_;           // under mutex_
  int taken_ = 0;                     // main thread only
  std::vector<std::thread> threads_;
};

}  // namespace eng
