#pragma once
// An engine with the ad stand-in started, and a recorder that hands every ad event to the main
// thread the way the game's orchestration does, noting where each event was raised.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/async/main_thread_dispatcher.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/settings/settings.h"

namespace eng::testing {

class AdTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.1f;

  AdTest() {
    Settings::instance().reset();
    Log::clear();
  }
  ~AdTest() override { Settings::instance().reset(); }

  void set(const std::string& keyEqualsValue) {
    ASSERT_TRUE(Settings::instance().applyOverride(keyEqualsValue)) << keyEqualsValue;
  }
  void frames(int n) { e.advance(n, kDt); }
  void seconds(double s) { frames(static_cast<int>(s / kDt + 0.5)); }
  void initialize() {
    ads.initialize({});
    for (int i = 0; i < 100 && !ads.isInitialized(); ++i) frames(1);
    ASSERT_TRUE(ads.isInitialized());
  }

  // A handler that records `name` on the main thread.
  template <class... A>
  std::function<void(A...)> note(std::string name) {
    return [this, name](A...) {
      if (!ads.isWorkerThread()) raisedOffWorker = true;
      main.post([this, name] {
        if (std::this_thread::get_id() != mainThread) handledOffMain = true;
        seen.push_back(name);
      });
    };
  }
  void clearSeen() { seen.clear(); }

  Engine e;
  AdService& ads = e.system<AdService>();
  MainThreadDispatcher& main = e.system<MainThreadDispatcher>();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::string> seen;
  bool raisedOffWorker = false;
  bool handledOffMain = false;
};

}  // namespace eng::testing
