#pragma once
// An engine with the ad stand-in, a saved-key store of the test's own and an ad manager whose
// tiers have the unit names below, plus a recorder of callbacks that notes the thread each ran on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/ad_service.h"
#include "platform/async/main_thread_dispatcher.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/platform_types.h"
#include "platform/prefs/prefs_service.h"
#include "platform/settings/settings.h"
#include "services/ads_manager_wrapper.h"
#include "services/native_ad_object.h"
#include "services/register_services_types.h"

namespace services_testing {

using Strings = std::vector<std::string>;

// Names a parameterised case after its `name` member.
struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& p) const {
    return p.param.name;
  }
};

// A native-ad display on `root` with every element it fills, each on a child of its own.
inline NativeAdObject* addNativeAdDisplay(eng::Engine& e, eng::SceneObject* root) {
  auto* d = root->addComponent<NativeAdObject>();
  d->adIcon = e.createObject("Icon", root)->addComponent<eng::Image>();
  d->BodyImage = e.createObject("Body", root)->addComponent<eng::Image>();
  d->adChoices = e.createObject("Choices", root)->addComponent<eng::Image>();
  d->adHeadline = e.createObject("Headline", root)->addComponent<eng::Text>();
  d->adCallToAction = e.createObject("Action", root)->addComponent<eng::Text>();
  d->adAdvertiser = e.createObject("Advertiser", root)->addComponent<eng::Text>();
  return d;
}

class ServicesTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.1f;

  ServicesTest() {
    // Template copies and scene data need the types registered.
    static const bool registered = [] {
      eng::registerPlatformTypes(eng::TypeRegistry::global());
      registerServicesTypes(eng::TypeRegistry::global());
      return true;
    }();
    (void)registered;
    eng::Settings::instance().reset();
    eng::Log::clear();
  }
  ~ServicesTest() override { eng::Settings::instance().reset(); }

  void frames(int n) { e.advance(n, kDt); }
  void seconds(double s) { frames(static_cast<int>(s / kDt + 0.5)); }
  // Runs frames until `done` holds; false when it has not after `limit` seconds.
  bool runUntil(const std::function<bool()>& done, double limit = 30) {
    for (double t = 0; t < limit; t += kDt) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }

  eng::Engine e;
  eng::PrefsStore store{""};
  eng::PrefsScope useStore{store};
  eng::AdService& ads = e.system<eng::AdService>();
};

class AdsTest : public ServicesTest {
 protected:
  AdsTest() {
    m = e.createObject("Ads")->addComponent<AdsManagerWrapper>();
    m->interstitialHAdUnitId = {"int-h-0", "int-h-1"};
    m->interstitialMAdUnitId = {"int-m-0"};
    m->interstitialLAdUnitId = {"int-l-0"};
    m->interstitialAdUnitIdCp = "int-cp";
    m->HRewardedadUnitId = {"rv-h-0", "rv-h-1"};
    m->MRewardedadUnitId = {"rv-m-0"};
    m->LRewardedadUnitId = {"rv-l-0"};
    m->HRewardedadInterstitialUnitId = {"ri-h-0", "ri-h-1"};
    m->MRewardedadInterstitialUnitId = {"ri-m-0"};
    m->LRewardedadInterstitialUnitId = {"ri-l-0"};
    m->BannerAdUnitId = {"banner-0", "banner-1"};
    m->BannerAdUnitIdRect = {"rect-0", "rect-1"};
    m->NativeRectAdUnitId = "native";
    m->OpenAdUnitIDs = {"open-0", "open-1"};
    m->VideoNetworkGameID = "game-7";
  }

  // The manager started with the ad service, as the consent gate does.
  void start(bool consent = true) {
    m->initialize(consent);
    ASSERT_TRUE(runUntil([&] { return m->InitSucceded(); }));
  }
  // What `unit` does from its next load on, as in the "ads.units" setting ("nofill, load=2").
  void outcome(const std::string& unit, const std::string& items) {
    std::vector<std::string> errors;
    auto parsed = eng::parseAdUnitOutcomes(unit + ": " + items, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ads.setOutcome(unit, parsed.at(unit));
  }
  void noFill(std::initializer_list<const char*> units) {
    for (const char* u : units) outcome(u, "nofill");
  }
  // Loads of one format, by unit, oldest first; `from` skips the ones before it.
  Strings loads(eng::AdFormat f, size_t from = 0) const {
    Strings out;
    const auto all = ads.requests();
    for (size_t i = from; i < all.size(); ++i)
      if (all[i].format == f) out.push_back(all[i].unitId);
    return out;
  }
  size_t requestCount() const { return ads.requests().size(); }
  std::string onScreen() const {
    auto d = ads.display();
    return d ? d->unitId : "none";
  }

  // A callback that notes `name` and whether it ran on the main thread.
  std::function<void()> note(std::string name) {
    return [this, name] {
      if (std::this_thread::get_id() != mainThread) offMain = true;
      seen.push_back(name);
    };
  }
  std::function<void(Reward)> noteReward(std::string name) {
    return [f = note(std::move(name))](Reward) { f(); };
  }

  AdsManagerWrapper* m = nullptr;
  const std::thread::id mainThread = std::this_thread::get_id();
  Strings seen;
  bool offMain = false;
};

}  // namespace services_testing
