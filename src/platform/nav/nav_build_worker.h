#pragma once
// A thread that rasterises every tile of one build, in order, and hands the finished tiles back
// to the main thread. It only reads its input, which nobody changes while it runs; the finished
// tiles are the one thing both threads touch, under a lock. Destroying the worker stops it after
// the tile in hand.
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

  // Up to `max` finished tiles, oldest first; never waits.
  std::vector<NavTileLayers> take(int max);
  // Waits until every tile is finished.
  void waitAll();

 private:
  void run();

  std::shared_ptr<const NavBuildInput> input_;
  std::mutex mutex_;
  std::condition_variable allDone_;
  std::deque<NavTileLayers> finished_;
  bool done_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace eng
