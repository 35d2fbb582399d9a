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
  }
  std::lock_guard<std::mutex> lock(mutex_);
  done_ = true;
  allDone_.notify_all();
}

std::vector<NavTileLayers> NavBuildWorker::take(int max) {
  std::vector<NavTileLayers> out;
  std::lock_guard<std::mutex> lock(mutex_);
  while (!finished_.empty() && static_cast<int>(out.size()) < max) {
    out.push_back(std::move(finished_.front()));
    finished_.pop_front();
  }
  return out;
}

void NavBuildWorker::waitAll() {
  std::unique_lock<std::mutex> lock(mutex_);
  allDone_.wait(lock, [this] { return done_; });
}

}  // namespace eng
