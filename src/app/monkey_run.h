#pragma once
// The monkey soak behind `drive --monkey SEED` (docs/monkey.md): random touches, keys and axes,
// and now and then a scene change, over every scene of the build list, recorded as it goes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/replay/replay_run.h"

struct MonkeyOptions {
  uint64_t seed = 1;
  double secondsPerScene = 5;  // game time in each scene of the build list, in order
  std::string scenesFolder;
  std::vector<std::function<void(eng::Engine&, eng::PrefsStore&)>> prepares;
  std::string recordTo;    // where a failing run's recording goes
  double maxGrowthMb = 0;  // above 0: growth of the resident memory that fails the run
};

// Prints the report; 0 when the run held, 1 when it failed.
int runMonkey(const MonkeyOptions& o);
