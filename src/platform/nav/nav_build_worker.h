#pragma once
// A thread that rasterises every tile of one build, in order, and hands the finished tiles back
// to the main thread. It only reads its input, which nobody changes while it runs; the finished
// tiles are the one thing both threads touch, under a lock. Destroying the worker stops it after
// the tile in hand.
//
// The main thread takes a fixed number of tiles each frame and waits for them if the worker has
// fallen behind. In play the worker runs ahead and nothing waits; a headless run, whose frames
// take no time, waits instead of stepping past the build. Either way the mesh is ready on the
// same frame on every machine.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/nav/nav_tile_builder.h"

namespace eng {

class NavBuildWorker {
 public:
  explicit NavBuildWorker(std::shared_ptr<const NavBuildInput> input);
  ~NavBuildWorker();
  NavBuildWorker(const NavBuildWorker&) = delete;
  NavBuildWorker& operator=(const NavBuildWorker&) = delete;

  // The next `count` tiles in build order (fewer when the build has fewer left), waiting for
  // those not finished yet.
  std::vector<NavTileLayers> take(int count);

 private:
  void run();

  std::shared_ptr<const NavBuildInput> input_;
  std::mutex mutex_;
  std::condition_variable finishedOne_;
  std::deque<NavTileLayers> finished_;
  bool done_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace eng
