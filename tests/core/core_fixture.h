#pragma once
// Shared set-up for the gameplay core's tests: an engine with the game's types, a saved-key store
// in a file of the test's own (keys are checked on the disk, through a second connection), the
// analytics log cleared, and stand-ins for the later libraries that hear the core on the hub
// (quest manager, level manager, route guidance) or that it reads through a seam (level holder).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/register_audio_types.h"
#include "base/game_events.h"
#include "base/level_setup.h"
#include "base/seam.h"
#include "base/show_object.h"
#include "core/register_core_types.h"
#include "fuel/register_fuel_types.h"
#include "platform/ads/ad_outcome.h"
#include "platform/ads/ad_service.h"
#include "platform/analytics/analytics_log.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/platform_types.h"
#include "platform/prefs/prefs_service.h"
#include "platform/prefs/prefs_store.h"
#include "platform/prefs/temp_folder.h"
#include "platform/settings/settings.h"
#include "services/ads_manager_wrapper.h"
#include "services/register_services_types.h"

namespace core_testing {

// Names a parameterised case after its `name` member.
struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& p) const {
    return p.param.name;
  }
};

// The quest manager as the core sees it: records what it hears and answers as the real one does.
class FakeQuests : public eng::Component {
 public:
  std::vector<int> timers;
  std::vector<eng::CarComponents*> entered;
  eng::ObjectRef rewarded, complete, destination;

 protected:
  void onCreate() override {
    eng::EventHub& hub = engine().events();
    subs_.push_back(hub.subscribe<QuestCountdownDue>(
        [this](const QuestCountdownDue& e) { timers.push_back(e.seconds); }));
    subs_.push_back(hub.subscribe<PlayerSeated>([this](const PlayerSeated& e) {
      if (e.fittings) entered.push_back(e.fittings);
    }));
    subs_.push_back(hub.subscribe<RewardPromptDismissed>([this](const RewardPromptDismissed& e) {
      if (e.parkingMode) return;
      showObject(rewarded, false);
      showObject(complete, true);
    }));
    subs_.push_back(hub.subscribe<RefuelingPanelClosed>([this](const RefuelingPanelClosed&) {
      if (destination) engine().events().raise(RouteTo{destination, RouteDraw::Keep});
    }));
  }

 private:
  std::vector<eng::Subscription> subs_;
};

// The level manager as the core sees it.
class FakeLevels : public eng::Component {
 public:
  eng::ObjectRef rewarded, completeRewarded;

 protected:
  void onCreate() override {
    eng::EventHub& hub = engine().events();
    dismissed_ = hub.subscribe<RewardPromptDismissed>([this](const RewardPromptDismissed& e) {
      if (!e.parkingMode) return;
      showObject(rewarded, false);
      showObject(completeRewarded, true);
    });
    restart_ = hub.subscribe<LevelRestartPressed>(
        [this](const LevelRestartPressed&) { showObject(completeRewarded, false); });
  }

 private:
  eng::Subscription dismissed_, restart_;
};

class FakeLevelSetup : public eng::Component, public LevelSetup {
 public:
  int reward = 0;
  eng::ObjectRef vehicle, spawn;
  std::vector<eng::ObjectRef> waypoints;
  int levelReward() const override { return reward; }
  eng::SceneObject* levelVehicle() const override { return vehicle; }
  eng::SceneObject* levelSpawnPoint() const override { return spawn; }
  eng::SceneObject* lastWaypoint() const override {
    return waypoints.empty() ? nullptr : waypoints.back().get();
  }

 protected:
  void onCreate() override { Seam<LevelSetup>::attach(*this, *this); }
};

// The route line as the core sees it: what it was asked on the hub.
class FakeRoute : public eng::Component {
 public:
  eng::ObjectRef target;
  bool shown = false;
  int refreshes = 0;
  std::vector<eng::SceneObject*> faced;

 protected:
  void onCreate() override {
    eng::EventHub& hub = engine().events();
    to_ = hub.subscribe<RouteTo>([this](const RouteTo& e) {
      target = e.target;
      if (e.draw != RouteDraw::Keep) shown = e.draw != RouteDraw::Off;
      if (e.draw == RouteDraw::Redraw) ++refreshes;
    });
    face_ = hub.subscribe<FaceRouteTarget>(
        [this](const FaceRouteTarget& e) { faced.push_back(e.vehicle.get()); });
  }

 private:
  eng::Subscription to_, face_;
};

class CoreTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  CoreTest() {
    static const bool registered = [] {
      eng::TypeRegistry& r = eng::TypeRegistry::global();
      eng::registerPlatformTypes(r);
      registerServicesTypes(r);
      registerAudioTypes(r);
      registerFuelTypes(r);
      registerCoreTypes(r);
      return true;
    }();
    (void)registered;
    eng::Settings::instance().reset();
    eng::Log::clear();
    eng::AnalyticsLog::instance().clear();
    eng::random().seed(1);
  }
  ~CoreTest() override { eng::Settings::instance().reset(); }

  void frames(int n, float dt = kDt) { e.advance(n, dt); }
  void seconds(double s, float dt = kDt) { frames(static_cast<int>(s / dt + 0.5), dt); }
  float timeScale() { return e.time().timeScale(); }

  // An object made inactive, so components added to it are configured before they are created.
  eng::SceneObject* inactive(const std::string& name, eng::SceneObject* parent = nullptr) {
    eng::SceneObject* o = e.createObject(name, parent);
    o->setActive(false);
    return o;
  }
  // A panel: an inactive object that flows show and hide.
  eng::SceneObject* panel(const std::string& name) { return inactive(name); }

  // What the file says, through a connection of its own: a value only in memory is not there.
  int onDisk(const std::string& key, int fallback = 0) const {
    eng::PrefsStore disk(prefsFile);
    return disk.getInt(key, fallback);
  }
  bool logged(const std::string& event) const {
    return eng::AnalyticsLog::instance().contains(event);
  }

  // An ad manager on the stand-in, started with consent, its H rewarded video loaded; `video`
  // is what that video does ("leave=1": closed early, unpaid; empty: watched to its end).
  void startAds(const std::string& video = "") {
    eng::SceneObject* o = e.createObject("Ads");
    ads = o->addComponent<AdsManagerWrapper>();
    ads->HRewardedadUnitId = {"rv-h-0"};
    ads->MRewardedadUnitId = {"rv-m-0"};
    ads->LRewardedadUnitId = {"rv-l-0"};
    ads->initialize(true);
    for (int i = 0; i < 200 && !ads->InitSucceded(); ++i) frames(1);
    ASSERT_TRUE(ads->InitSucceded());
    if (!video.empty()) videoOutcome(video);
    ads->LoadRewardedH();
    seconds(1);
    ASSERT_TRUE(ads->IsBestRewardedAvailable());
  }
  // What the next load of the H video does ("leave=1": closed early, unpaid).
  void videoOutcome(const std::string& items) {
    std::vector<std::string> errors;
    auto parsed = eng::parseAdUnitOutcomes("rv-h-0: " + items, errors);
    ASSERT_TRUE(errors.empty());
    e.system<eng::AdService>().setOutcome("rv-h-0", parsed.at("rv-h-0"));
  }
  bool adOnScreen() { return e.system<eng::AdService>().display().has_value(); }
  // Frames until the ad on screen has gone (at most a minute of real time).
  void watchAd() {
    for (int i = 0; i < 3000 && adOnScreen(); ++i) frames(1);
    frames(1);
  }

  AdsManagerWrapper* ads = nullptr;

  eng::testing::TempFolder folder;
  std::string prefsFile = folder.file("prefs.sqlite");
  eng::PrefsStore store{prefsFile};
  eng::PrefsScope useStore{store};
  eng::Engine e;
};

}  // namespace core_testing
