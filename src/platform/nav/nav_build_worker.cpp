#include "platform/nav/nav_build_worker.h"

namespace eng {

NavBuildWorker::NavBuildWorker(std::shared_ptr<const NavBuildInput> input)
    : input_(std::move(input)), thread_([this] { run(); }) {}

NavBuildWorker::~NavBuildWorker() {
  stop_ = true;
  thread_.join();
}

void NavBuildWorker::run() {
  const NavTileConfig& c = input_->config;
  for (int i = 0; i < c.tilesX * c.tilesZ && !stop_; ++i) {
    NavTileLayers tile = rasteriseTile(*input_, i % c.tilesX, i / c.tilesX);
    std::lock_guard<std::mutex> lock(mutex_);
    finished_.push_back(std::move(tile));
    finishedOne_.notify_all();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  done_ = true;
  finishedOne_.notify_all();
}

std::vector<NavTileLayers> NavBuildWorker::take(int count) {
  std::vector<NavTileLayers> out;
  std::unique_lock<std::mutex> lock(mutex_);
  while (static_cast<int>(out.size()) < count) {
    finishedOne_.wait(lock, [this] { return !finished_.empty() || done_; });
    if (finished_.empty()) break;  // done: the build had fewer tiles left
    out.push_back(std::move(finished_.front()));
    finished_.pop_front();
  }
  return out;
}

}  // namespace eng
