/*
 * Rasterises tiles on several threads and hands them out in index order. Threads claim indices
 * from an atomic counter, rasterise without the lock, then store the tile and set its ready flag
 * under it; take waits on the flag of each next index, so the order of finishing does not matter.
 */
#include "platform/nav/nav_build_worker.h"

namespace eng {

NavBuildWorker::NavBuildWorker(std::shared_ptr<const NavBuildInput> input, int threads)
    : input_(std::move(input)),
      total_(input_->config.tilesX * input_->config.tilesZ),
      tiles_(static_cast<size_t>(total_)),
      ready_(static_cast<size_t>(total_), 0) {
  // Started in the body, once every member the threads use is initialised.
  for (int i = 0; i < threads && i < total_; ++i) threads_.emplace_back([this] { run(); });
}

NavBuildWorker::~NavBuildWorker() {
  stop_ = true;
  for (std::thread& t : threads_) t.join();
}

void NavBuildWorker::run() {
  const int tilesX = input_->config.tilesX;
  for (int i = next_++; i < total_ && !stop_; i = next_++) {
    // Indices run along x first: with tilesX 4, index 6 is column 2, row 1.
    NavTileLayers tile = rasteriseTile(*input_, i % tilesX, i / tilesX);
    std::lock_guard<std::mutex> lock(mutex_);
    tiles_[static_cast<size_t>(i)] = std::move(tile);
    ready_[static_cast<size_t>(i)] = 1;
    finished_.notify_all();
  }
}

std::vector<NavTileLayers> NavBuildWorker::take(int count) {
  std::vector<NavTileLayers> out;
  std::unique_lock<std::mutex> lock(mutex_);
  for (; static_cast<int>(out.size()) < count && taken_ < total_; ++taken_) {
    const auto i = static_cast<size_t>(taken_);
    // Waiting releases the lock, without which no worker could store its tile.
    finished_.wait(lock, [&] { return ready_[i] != 0; });
    out.push_back(std::move(tiles_[i]));
    tiles_[i] = {};
  }
  return out;
}

}  // namespace eng
