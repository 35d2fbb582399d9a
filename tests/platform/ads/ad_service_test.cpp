/*
 * Runs the ad service through simulated frames of 0.1 s and checks loading, showing, banners and
 * native ads. Handlers are set before load() or show(); load results are raised on a worker
 * thread, so handlers post their work to the main thread, where the tests collect it. What an ad
 * does is decided in layers: general settings, then the unit's entry, then an outcome set at run
 * time. Most tests apply settings before initialising and then advance frames until the expected
 * event is due.
 */
#include "platform/ads/ad_service.h"

#include <gtest/gtest.h>

#include "ad_test_fixture.h"

namespace eng {
namespace {

using Strings = std::vector<std::string>;
using testing::AdTest;

// Test names may hold only letters, digits and underscores, so "fill rate 0" becomes
// "fill_rate_0". Names in one table must still differ after this. The cast is needed because
// isalnum is undefined for negative characters.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
  std::string n = param.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

// ---- threads ------------------------------------------------------------------------------------

TEST_F(AdTest, EventsRaisedOnTheWorkerReachHandlersOnTheMainThreadInTheSameFrame) {
  // A default thread id belongs to no thread, so comparing with it later proves that the callback
  // ran at all.
  std::thread::id initRaisedOn;
  ads.initialize([&](const AdInitStatus& s) {
    initRaisedOn = std::this_thread::get_id();
    EXPECT_EQ(s.adapters.size(), 5u);
  });
  seconds(0.5);
  ASSERT_TRUE(ads.isInitialized());
  EXPECT_NE(initRaisedOn, std::thread::id());
  EXPECT_NE(initRaisedOn, mainThread);

  auto ad = ads.createInterstitial("int-h");
  std::thread::id loadRaisedOn, handledOn;
  long handledAt = -1;
  // The outer function runs on the worker and the posted one on the main thread. Both write to
  // locals of this test, which stay alive because the test waits for them.
  ad->loaded.set([&] {
    loadRaisedOn = std::this_thread::get_id();
    main.post([&] {
      handledOn = std::this_thread::get_id();
      handledAt = e.time().frameCount();
    });
  });
  ad->load(AdRequest{});
  const long dueFrame = e.time().frameCount() + 5;  // 0.5 s of 0.1 s frames
  frames(5);
  EXPECT_NE(loadRaisedOn, std::thread::id());
  EXPECT_NE(loadRaisedOn, mainThread) << "raised on the worker, as a real SDK does";
  EXPECT_EQ(handledOn, mainThread);
  EXPECT_EQ(handledAt, dueFrame) << "raised and handed over within the frame it became due";
}

// The failure arrives through the event, not from load() itself, so a frame is needed to see it.
// The error is copied into the posted function because the handler's parameter is gone by the time
// that runs.
TEST_F(AdTest, LoadsBeforeInitialisationFail) {
  auto ad = ads.createRewarded("rv-h");
  ad->failedToLoad.set([&](AdError err) { main.post([&, err] { seen.push_back(err.message); }); });
  ad->load(AdRequest{});
  frames(1);
  EXPECT_EQ(seen, Strings{"the ad service is not initialised"});
  EXPECT_FALSE(ad->isLoaded());
}

// ---- outcomes -----------------------------------------------------------------------------------

struct OutcomeCase {
  const char* name;
  Strings settings;
  // Left unset, no run-time outcome is applied and the settings alone decide.
  std::optional<AdOutcome> runtime;  // for unit "u"
  Strings expected;                  // per load of "u", in order: "fill@S" or "nofill@S"
};

// The other fields stay unset, so lower layers still decide them: over a unit with load=3 this
// gives a fill after 3 s.
AdOutcome fillOnly(bool fill) {
  AdOutcome o;
  o.fill = fill;
  return o;
}
AdOutcome loadIn(double s) {
  AdOutcome o;
  o.loadSeconds = s;
  return o;
}

class AdOutcomes : public AdTest, public ::testing::WithParamInterface<OutcomeCase> {};

// Each pass loads a new ad of the same unit and waits for it, so a rule that counts loads, such as
// failing the first two, shows in the order of the results.
TEST_P(AdOutcomes, DecideFillAndLatencyPerLoad) {
  const OutcomeCase& c = GetParam();
  for (const auto& s : c.settings) set(s);
  // The settings go in before initialisation, and the run-time outcome is laid over them
  // afterwards.
  initialize();
  if (c.runtime) ads.setOutcome("u", *c.runtime);
  Strings got;
  for (size_t i = 0; i < c.expected.size(); ++i) {
    auto ad = ads.createInterstitial("u");
    // The delay is measured from here, so time spent on initialising and on earlier loads does not
    // count.
    const double start = e.time().unscaledTime();
    std::string result;
    ad->loaded.set([&](auto...) {
      main.post([&] { result = "fill@" + std::to_string(e.time().unscaledTime() - start); });
    });
    ad->failedToLoad.set([&](AdError) {
      main.post([&] { result = "nofill@" + std::to_string(e.time().unscaledTime() - start); });
    });
    ad->load(AdRequest{});
    // Stops at the first result. The limit of 100 frames is 10 s, well above the 3 s of the
    // slowest case, so a lost event fails the test instead of hanging it.
    for (int f = 0; f < 100 && result.empty(); ++f) frames(1);
    // Seconds to one decimal: the frames are 0.1 s.
    const size_t at = result.find('@');
    ASSERT_NE(at, std::string::npos) << "load never completed";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", std::stod(result.substr(at + 1)));
    got.push_back(result.substr(0, at + 1) + buf);
  }
  EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdOutcomes,
    ::testing::Values(
        OutcomeCase{"defaults", {}, std::nullopt, {"fill@0.5", "fill@0.5"}},
        OutcomeCase{"latency", {"ads.latencySeconds=2"}, std::nullopt, {"fill@2.0"}},
        OutcomeCase{"fill rate 0", {"ads.fillRate=0"}, std::nullopt, {"nofill@0.5"}},
        OutcomeCase{"first loads fail",
                    {"ads.failFirst=2"},
                    std::nullopt,
                    {"nofill@0.5", "nofill@0.5", "fill@0.5"}},
        OutcomeCase{"unit never fills",
                    {"ads.units=other: load=3; u: nofill"},
                    std::nullopt,
                    {"nofill@0.5"}},
        OutcomeCase{"unit latency", {"ads.units=u: load=1.5"}, std::nullopt, {"fill@1.5"}},
        OutcomeCase{"unit fills despite rate",
                    {"ads.fillRate=0", "ads.units=u: fill"},
                    std::nullopt,
                    {"fill@0.5"}},
        OutcomeCase{"run time over rate", {"ads.fillRate=0"}, fillOnly(true), {"fill@0.5"}},
        OutcomeCase{
            "run time over unit", {"ads.units=u: nofill, load=3"}, fillOnly(true), {"fill@3.0"}},
        OutcomeCase{"run time latency", {"ads.units=u: nofill"}, loadIn(0.2), {"nofill@0.2"}}),
    caseName<OutcomeCase>);

// The unit's entry beats the general 8 s, and the run-time outcome replaces the viewer but leaves
// the unit's 3 s alone. Clearing it brings back the unit's own viewer.
TEST_F(AdTest, OutcomesLayerSettingsUnitsAndRunTime) {
  set("ads.showSeconds=8");
  set("ads.units=u: show=3, stay");
  AdOutcome o;
  o.leaveAfterSeconds = 2;
  o.viewer = AdViewer::Leave;
  ads.setOutcome("u", o);
  ResolvedAdOutcome r = ads.outcomeFor("u");
  EXPECT_EQ(r.showSeconds, 3);
  EXPECT_EQ(r.viewer, AdViewer::Leave);
  EXPECT_EQ(r.leaveAfterSeconds, 2);
  EXPECT_EQ(ads.outcomeFor("other").showSeconds, 8);
  ads.clearOutcome("u");
  EXPECT_EQ(ads.outcomeFor("u").viewer, AdViewer::Stay);
}

TEST_F(AdTest, ABrokenUnitsSettingIsLoggedAndTheRestApplies) {
  set("ads.units=u: nofill; v: load=x; w");
  EXPECT_EQ(ads.outcomeFor("u").fill, std::optional<bool>(false));
  // The faulty entry is dropped whole, so v falls back to the default latency. Entries are
  // numbered from 1, which makes v the second and w the third.
  EXPECT_EQ(ads.outcomeFor("v").loadSeconds, 0.5);
  EXPECT_TRUE(Log::contains("ads.units entry 2", LogLevel::Error));
  EXPECT_TRUE(Log::contains("ads.units entry 3", LogLevel::Error));
}

// ---- showing ------------------------------------------------------------------------------------

struct RewardCase {
  const char* name;
  const char* units;  // outcome of "rv"
  // Counted from the show, in steps of one frame. It stands for the player closing the ad, while
  // the units text describes a viewer who acts without help.
  double closeAfter;  // closeDisplayedAd() after this many seconds on screen; < 0 never
  Strings expected;   // events after "opened"
};

class RewardedRuns : public AdTest, public ::testing::WithParamInterface<RewardCase> {};

// The ad lasts 3 s, and the reward depends on reaching that point, not on how the ad is closed.
// Leaving at 1 s earns nothing, while leaving at 4 s still earns it.
TEST_P(RewardedRuns, EarnOnlyWhenRunToTheirEnd) {
  const RewardCase& c = GetParam();
  set(std::string("ads.units=rv: load=0.1, show=3, ") + c.units);
  initialize();
  auto ad = ads.createRewarded("rv");
  ad->opened.set(note("opened"));
  ad->rewardEarned.set(note<Reward>("reward"));
  ad->closed.set(note("closed"));
  ad->load(AdRequest{});
  seconds(0.1);
  ASSERT_TRUE(ad->isLoaded());
  ad->show();
  // Sixty frames are 6 s, past the latest close at 4 s, so an extra or late event would be seen
  // too.
  for (int f = 1; f <= 60; ++f) {
    frames(1);
    // Products of 0.1 are not exact, so the times are compared with a tolerance. A close after 1.5
    // s falls on frame 15.
    if (c.closeAfter >= 0 && std::abs(f * 0.1 - c.closeAfter) < 1e-3) {
      EXPECT_TRUE(ads.closeDisplayedAd());
    }
  }
  Strings expected{"opened"};
  expected.insert(expected.end(), c.expected.begin(), c.expected.end());
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(ads.display());
  EXPECT_FALSE(ad->isLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RewardedRuns,
    ::testing::Values(RewardCase{"watched", "watch", -1, {"reward", "closed"}},
                      RewardCase{"left early", "leave=1", -1, {"closed"}},
                      RewardCase{"left after the end", "leave=4", -1, {"reward", "closed"}},
                      RewardCase{"closed early by the player", "stay", 1.5, {"closed"}},
                      RewardCase{"closed after the end", "stay", 4, {"reward", "closed"}}),
    caseName<RewardCase>);

// The ad runs for 4 s and may be closed from 2 s on. The checks fall at 1 s, 2 s and 4 s after the
// show.
TEST_F(AdTest, TheDisplayTellsWhatIsOnScreenAndWhenItCanClose) {
  set("ads.units=rv: load=0, show=4, closable=2, stay");
  initialize();
  auto ad = ads.createRewarded("rv");
  ad->load(AdRequest().addExtra("npa", "1"));
  frames(1);
  ad->show();
  frames(10);
  std::optional<AdDisplay> d = ads.display();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->format, AdFormat::Rewarded);
  EXPECT_EQ(d->unitId, "rv");
  // The remaining time comes from summed frame times, so it is close to 3 but need not equal it.
  EXPECT_NEAR(d->secondsLeft, 3.0, 1e-4);
  EXPECT_FALSE(d->canClose);
  EXPECT_TRUE(d->rewarding);
  EXPECT_TRUE(d->nonPersonalised);
  EXPECT_EQ(d->viewer, AdViewer::Stay);
  EXPECT_FALSE(ads.closeDisplayedAd()) << "not before 2 s";
  frames(10);
  EXPECT_TRUE(ads.display()->canClose);
  EXPECT_FALSE(ads.display()->rewardEarned);
  frames(20);
  d = ads.display();
  ASSERT_TRUE(d) << "a staying viewer keeps it up after its end";
  EXPECT_TRUE(d->ended);
  EXPECT_TRUE(d->rewardEarned);
  // At the end the countdown stands at exactly zero, so no tolerance is needed.
  EXPECT_EQ(d->secondsLeft, 0);
  EXPECT_TRUE(ads.closeDisplayedAd());
  // Closing takes effect within the call, without waiting for a frame.
  EXPECT_FALSE(ads.display());
}

TEST_F(AdTest, AShownAdIsNoLongerAvailableAndShowsOnce) {
  set("ads.units=int: load=0, show=1");
  initialize();
  auto ad = ads.createInterstitial("int");
  ad->failedToShow.set(
      [&](AdError err) { main.post([&, err] { seen.push_back("failedToShow " + err.message); }); });
  ad->closed.set(note("closed"));
  // Showing before loading reports a failure but does not use the ad up: the same object loads and
  // shows below.
  ad->show();
  frames(1);
  EXPECT_EQ(seen, Strings{"failedToShow the ad is not loaded"});
  clearSeen();

  ad->load(AdRequest{});
  frames(1);
  ASSERT_TRUE(ad->isLoaded());
  ad->show();
  // No frame has passed, so show() itself takes the ad out of the loaded state.
  EXPECT_FALSE(ad->isLoaded()) << "from the show on";
  ad->show();
  // These 1.5 s cover the ad's 1 s. The second show fails while the first is still running, so its
  // event comes before the close.
  frames(15);
  EXPECT_EQ(seen, (Strings{"failedToShow the ad has already been shown", "closed"}));
  EXPECT_EQ(ad->state(), AdState::Shown);
}

// The first ad's viewer stays, so it is still on screen when the second one tries to show.
TEST_F(AdTest, OneFullScreenAdAtATime) {
  set("ads.units=a: load=0, stay; b: load=0");
  initialize();
  auto a = ads.createInterstitial("a");
  auto b = ads.createInterstitial("b");
  b->failedToShow.set([&](AdError err) {
    main.post([&, err] { seen.push_back(err.code == AdErrorCode::AlreadyShowing ? "busy" : "?"); });
  });
  a->load(AdRequest{});
  b->load(AdRequest{});
  frames(1);
  a->show();
  b->show();
  frames(1);
  EXPECT_EQ(seen, Strings{"busy"});
  EXPECT_TRUE(b->isLoaded()) << "a refused show leaves the ad loaded";
  EXPECT_EQ(ads.display()->unitId, "a");
}

// Here the caller gets the ad object from the completion, not before loading. The posted function
// copies the shared pointer, which keeps the ad alive for the rest of the test.
TEST_F(AdTest, RewardedInterstitialLoadsThroughItsCompletionAndShowsOnce) {
  set("ads.units=ri: load=0.2, show=1");
  initialize();
  std::shared_ptr<RewardedInterstitialAd> held;
  ads.loadRewardedInterstitial("ri", AdRequest{}, [&](auto ad, const AdError* err) {
    EXPECT_EQ(err, nullptr);
    main.post([&, ad] { held = ad; });
  });
  seconds(0.2);
  ASSERT_TRUE(held);
  held->presented.set(note("presented"));
  held->dismissed.set(note("dismissed"));
  held->failedToPresent.set(note<AdError>("failedToPresent"));
  held->show(note<Reward>("reward"));
  // The second show comes after the 1 s ad has been dismissed, so it fails because the ad is used
  // up, not because the screen is busy.
  seconds(2);
  held->show(note<Reward>("reward again"));
  frames(1);
  EXPECT_EQ(seen, (Strings{"presented", "reward", "dismissed", "failedToPresent"}));

  std::string error;
  ads.setOutcome("missing", fillOnly(false));
  ads.loadRewardedInterstitial("missing", AdRequest{}, [&](auto ad, const AdError* err) {
    // The results are taken out as plain values, so the posted function does not rely on the error
    // pointer after the completion has returned. A missing error becomes Internal and fails the
    // check.
    const bool noAd = ad == nullptr;
    const AdErrorCode code = err ? err->code : AdErrorCode::Internal;
    main.post([&, noAd, code] { error = noAd && code == AdErrorCode::NoFill ? "no fill" : "?"; });
  });
  seconds(1);
  EXPECT_EQ(error, "no fill");
}

TEST_F(AdTest, AppOpenAdLoadsInLandscapeAndPresents) {
  set("ads.units=open: load=0.3, show=2");
  initialize();
  std::shared_ptr<AppOpenAd> held;
  ads.loadAppOpen("open", ScreenOrientation::Landscape, AdRequest{},
                  [&](auto ad, const AdError*) { main.post([&, ad] { held = ad; }); });
  seconds(0.3);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->orientation(), ScreenOrientation::Landscape);
  held->presented.set(note("presented"));
  held->dismissed.set(note("dismissed"));
  held->show();
  // The extra 0.1 s leaves a frame for the dismissal after the 2 s on screen.
  seconds(2.1);
  EXPECT_EQ(seen, (Strings{"presented", "dismissed"}));
}

// Requests are listed in the order of the load calls, before a frame has run. The test keeps no
// pointer to the ads, so the record does not depend on the caller holding them.
TEST_F(AdTest, EveryLoadRequestIsRecordedWithItsExtras) {
  initialize();
  ads.createInterstitial("a")->load(AdRequest().addExtra("npa", "0"));
  ads.createBanner("b", AdSize::mediumRectangle(), AdPosition::TopRight)
      ->load(AdRequest().addExtra("npa", "1"));
  const auto r = ads.requests();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].format, AdFormat::Interstitial);
  EXPECT_EQ(r[0].request.extras.at("npa"), "0");
  // The value counts, not the presence of the key: "0" still allows personalised ads and "1" does
  // not.
  EXPECT_FALSE(r[0].request.nonPersonalised());
  EXPECT_EQ(r[1].format, AdFormat::Banner);
  EXPECT_TRUE(r[1].request.nonPersonalised());
}

// Covers both moments at which an ad can be destroyed: while loading, where the result would have
// come after 1 s, and while on screen. In the second case the display is empty at once and no
// close event follows.
TEST_F(AdTest, ADestroyedAdRaisesNothingAndLeavesTheScreen) {
  set("ads.units=a: load=1, stay");
  initialize();
  auto pending = ads.createInterstitial("a");
  pending->loaded.set(note("loaded"));
  pending->load(AdRequest{});
  pending->destroy();
  seconds(2);
  EXPECT_TRUE(seen.empty());

  auto shown = ads.createInterstitial("a");
  shown->closed.set(note("closed"));
  shown->load(AdRequest{});
  seconds(1);
  shown->show();
  frames(1);
  shown->destroy();
  EXPECT_FALSE(ads.display());
  frames(5);
  EXPECT_TRUE(seen.empty());
}

// The shared pointer keeps the ad object alive but not its engine. The calls after the inner block
// must therefore cope with a service that no longer exists, and destroy() still moves the state
// on.
TEST(AdService, AdObjectsOutlivingTheirEngineDoNothing) {
  std::shared_ptr<InterstitialAd> ad;
  {
    Engine e;
    ad = e.system<AdService>().createInterstitial("a");
  }
  ad->load(AdRequest{});
  ad->show();
  EXPECT_FALSE(ad->isLoaded());
  ad->destroy();
  EXPECT_EQ(ad->state(), AdState::Destroyed);
}

// ---- banners and native ads ---------------------------------------------------------------------

TEST_F(AdTest, BannersAreVisibleOnceLoadedAndWhileWanted) {
  set("ads.units=bad: nofill");
  set("window.width=1280");
  initialize();
  auto bottom = ads.createBanner("bottom", AdSize::landscapeAnchoredAdaptive(AdSize::kFullWidth),
                                 AdPosition::Bottom);
  auto rect = ads.createBanner("rect", AdSize::mediumRectangle(), AdPosition::TopRight);
  auto bad = ads.createBanner("bad", AdSize::banner(), AdPosition::Top);
  bad->failedToLoad.set(note<AdError>("bad failed"));
  // The full-width size is worked out from the 1280 wide window when the banner is created, so it
  // is known before anything loads.
  EXPECT_EQ(bottom->size().width, 1280);
  EXPECT_EQ(bottom->size().height, 80);
  for (auto& b : {bottom, rect, bad}) b->load(AdRequest{});
  EXPECT_FALSE(bottom->isVisible()) << "not before it has loaded";
  seconds(0.5);
  EXPECT_TRUE(bottom->isVisible());
  EXPECT_TRUE(rect->isVisible());
  EXPECT_FALSE(bad->isVisible());
  EXPECT_EQ(seen, Strings{"bad failed"});

  rect->hide();
  EXPECT_FALSE(rect->isVisible());
  EXPECT_TRUE(bottom->isVisible()) << "the slots are independent";
  bottom->destroy();
  // The list keeps creation order and includes hidden and failed banners. Removing the bottom one
  // therefore moves rect to index 0 and bad to index 1.
  const auto shown = ads.banners();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].unitId, "rect");
  EXPECT_EQ(shown[0].position, AdPosition::TopRight);
  EXPECT_TRUE(shown[0].loaded);
  EXPECT_FALSE(shown[0].visible);
  EXPECT_EQ(shown[1].unitId, "bad");
  EXPECT_FALSE(shown[1].loaded);
  // Hiding keeps the loaded content, so showing the banner again needs no new load.
  rect->show();
  EXPECT_TRUE(ads.banners()[0].visible);
}

TEST_F(AdTest, NativeAdsCarryTheirAssetsAndCountImpressionsAndClicks) {
  set("ads.units=nat: load=0, images=3, noicon");
  initialize();
  auto loader = ads.createNativeLoader("nat");
  std::shared_ptr<NativeAd> ad;
  // The handler passes a copy of the shared pointer on, so the ad outlives the event.
  loader->loaded.set([&](std::shared_ptr<NativeAd> a) { main.post([&, a] { ad = a; }); });
  loader->load(AdRequest{});
  frames(1);
  ASSERT_TRUE(ad);
  EXPECT_EQ(ad->imageTextures().size(), 3u);
  EXPECT_TRUE(ad->iconTexture().empty());
  EXPECT_FALSE(ad->adChoicesLogoTexture().empty());
  EXPECT_FALSE(ad->headline().empty());

  SceneObject* headline = e.createObject("Headline");
  // A click counts only once a scene object stands for the asset. Registering one also records the
  // impression.
  EXPECT_FALSE(ad->click(NativeAsset::Headline)) << "nothing registered yet";
  EXPECT_FALSE(ad->impressionRecorded());
  ad->registerAssetObject(NativeAsset::Headline, headline);
  EXPECT_TRUE(ad->impressionRecorded());
  EXPECT_TRUE(ad->click(NativeAsset::Headline));
  EXPECT_EQ(ad->clicks(), 1);
  // After the frame the registration reads as null instead of pointing to a destroyed object, and
  // clicks are refused again.
  e.destroy(headline);
  frames(1);
  EXPECT_EQ(ad->registeredObject(NativeAsset::Headline), nullptr);
  EXPECT_FALSE(ad->click(NativeAsset::Headline));
}

}  // namespace
}  // namespace eng
