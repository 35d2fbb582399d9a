#include "platform/async/main_loop_slices.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

struct SliceEntry {
  int id;
  MainLoopSlices::Slice slice;
};

std::vector<SliceEntry>& slices() {
  static std::vector<SliceEntry> all;
  return all;
}
int nextSliceId = 1;

}  // namespace

int MainLoopSlices::add(Slice slice) {
  const int id = nextSliceId++;
  slices().push_back({id, std::move(slice)});
  return id;
}

void MainLoopSlices::remove(int id) {
  std::erase_if(slices(), [id](const SliceEntry& e) { return e.id == id; });
}

size_t MainLoopSlices::count() {
  return slices().size();
}

int MainLoopSlices::run(std::chrono::microseconds budget) {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + budget;
  int pieces = 0;
  for (bool first = true;; first = false) {
    bool more = false;
    // By id, looked up each time: a piece may add or remove slices (its own among them).
    std::vector<int> ids;
    for (const SliceEntry& e : slices()) ids.push_back(e.id);
    for (int id : ids) {
      if (!first && Clock::now() >= until) return pieces;
      auto it = std::find_if(slices().begin(), slices().end(),
                             [id](const SliceEntry& e) { return e.id == id; });
      if (it == slices().end()) continue;
      Slice s = it->slice;  // the piece may remove its own entry while it runs
      ++pieces;
      more = s() || more;
    }
    if (!more || Clock::now() >= until) return pieces;
  }
}

}  // namespace eng
