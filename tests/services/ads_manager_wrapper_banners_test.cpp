// Banner slots, the native ad and the app-open ad through the manager.
#include <gtest/gtest.h>

#include "services_fixture.h"

namespace {

using services_testing::AdsTest;
using services_testing::Strings;
using Format = eng::AdFormat;

// "visible", "hidden" or "none" for the newest banner view at `place`.
std::string bannerAt(eng::AdService& ads, eng::AdPosition place) {
  std::string state = "none";
  // The loop does not stop at the first match, so a later entry at the same place overwrites an
  // earlier one. "Newest" therefore depends on banners() listing the oldest first.
  for (const eng::BannerDisplay& b : ads.banners())
    if (b.position == place) state = b.visible ? "visible" : "hidden";
  return state;
}

TEST_F(AdsTest, BothBannerSlotsShowTogetherAndEachHidesAlone) {
  start();
  m->ShowSmartBanner();
  m->ShowRectBanner();
  seconds(1);
  EXPECT_EQ(bannerAt(ads, eng::AdPosition::Bottom), "visible");
  EXPECT_EQ(bannerAt(ads, eng::AdPosition::TopRight), "visible");
  EXPECT_EQ(m->bannerView->size().height, 80) << "adaptive: the 1280-wide window's strip";
  EXPECT_EQ(m->RectbannerView->size().width, 300);

  m->HideBanner();
  EXPECT_EQ(bannerAt(ads, eng::AdPosition::Bottom), "visible") << "HideBanner is the rectangle's";
  EXPECT_EQ(bannerAt(ads, eng::AdPosition::TopRight), "hidden");
  EXPECT_FALSE(m->rectBannerisShowing);
  m->HideSmartBanner();
  EXPECT_EQ(bannerAt(ads, eng::AdPosition::Bottom), "hidden");
  EXPECT_FALSE(m->smartBannerisShowing);

  // Taking the count first limits loads() to requests made after this point, so the banners
  // requested above do not appear in the comparison.
  const size_t before = requestCount();
  m->ShowSmartBanner();
  EXPECT_EQ(loads(Format::Banner, before), Strings{"banner-0"}) << "a fresh banner every show";
  // Despite its name, UnHideBanner removes the bottom banner's view. The place then reads "none",
  // where HideSmartBanner left it at "hidden".
  m->UnHideBanner();
  EXPECT_EQ(m->bannerView, nullptr);
  EXPECT_EQ(bannerAt(ads, eng::AdPosition::Bottom), "none");
}

// Both rows fail the first identifier. They differ in whether the banner is still wanted when the
// failure arrives, which decides if a second load follows.
struct BannerFailCase {
  const char* name;
  bool hideFirst;
  Strings expectedLoads;
  int countAfter;
};

class BannerFailTest : public AdsTest, public ::testing::WithParamInterface<BannerFailCase> {};

TEST_P(BannerFailTest, AFailedBannerTriesTheNextIdentifierOnlyWhileWanted) {
  const BannerFailCase& c = GetParam();
  start();
  noFill({"banner-0"});
  const size_t before = requestCount();
  m->ShowSmartBanner();
  // The hide comes before any time has passed, so the load is still under way and its failure
  // finds a banner that nobody wants.
  if (c.hideFirst) m->HideSmartBanner();
  seconds(2);
  EXPECT_EQ(loads(Format::Banner, before), c.expectedLoads);
  // The counter goes from 0 to 1 even when no second load is made, so the next show of a hidden
  // banner would begin at the next identifier.
  EXPECT_EQ(m->BannerAdCount, c.countAfter) << "the counter moves on either way";
}

INSTANTIATE_TEST_SUITE_P(
    Wanted, BannerFailTest,
    ::testing::Values(BannerFailCase{"wanted", false, {"banner-0", "banner-1"}, 1},
                      BannerFailCase{"hidden", true, {"banner-0"}, 1}),
    services_testing::CaseName());

TEST_F(AdsTest, TheNativeAdIsRequestedAtStartShownFromTheTemplateAndRemovedByTheRectangle) {
  eng::SceneObject* nativeTemplate = e.createTemplate("NativeAd");
  services_testing::addNativeAdDisplay(e, nativeTemplate);
  // The template is set before start(), so it is in place from the first native request on.
  m->nativeAdTemplate = nativeTemplate;
  start();
  EXPECT_EQ(loads(Format::Native), Strings{"native"});
  seconds(1);
  ASSERT_TRUE(m->IsNativeAdLoaded());
  m->ShowNativeAd();
  NativeAdObject* shown = NativeAdObject::instance.get();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->adNative, m->nativeAd);
  EXPECT_EQ(shown->adHeadline->text, "Drive further today");
  EXPECT_TRUE(m->nativeAd->impressionRecorded());
  // The first request was made at start and the second by showing the ad, which replaces the one
  // now in use.
  EXPECT_EQ(loads(Format::Native), (Strings{"native", "native"})) << "the next one is asked for";

  m->ShowRectBanner();
  // The display is looked for a frame later, so its removal need not be complete when
  // ShowRectBanner returns.
  frames(1);
  EXPECT_EQ(NativeAdObject::instance.get(), nullptr) << "the rectangle takes its place";
}

TEST_F(AdsTest, AFailedNativeAdAsksAgainAfterAPauseThatDoublesUpToAMinute) {
  noFill({"native"});
  start();
  std::vector<double> at;
  size_t seenLoads = 0;
  // The request list is read once per frame for 300 simulated seconds. seenLoads remembers how far
  // it was read, so each request's time is taken once.
  for (double t = 0; t < 300; t += kDt) {
    const auto all = ads.requests();
    for (size_t i = seenLoads; i < all.size(); ++i)
      if (all[i].format == Format::Native) at.push_back(all[i].time);
    seenLoads = all.size();
    frames(1);
  }
  // Eight loads give the seven gaps compared below. With fewer, gaps.begin() + 7 would run past
  // the end of the vector.
  ASSERT_GE(at.size(), 8u);
  std::vector<long> gaps;  // seconds between one failure (0.5 s after its load) and the next load
  // Loads at 0 and 1.5 s give 1.5 - 0 - 0.5 = 1, the first pause. Rounding absorbs the length of a
  // frame.
  for (size_t i = 1; i < at.size(); ++i) gaps.push_back(std::lround(at[i] - at[i - 1] - 0.5));
  EXPECT_EQ(std::vector<long>(gaps.begin(), gaps.begin() + 7),
            (std::vector<long>{1, 2, 4, 8, 16, 32, 60}));
  EXPECT_EQ(gaps.back(), 60);
  EXPECT_FALSE(m->IsNativeAdLoaded());

  ads.clearOutcomes();
  // The next attempt may be up to a full 60 s pause away, so the limit has to be longer than that.
  ASSERT_TRUE(runUntil([&] { return m->IsNativeAdLoaded(); }, 61));
  EXPECT_EQ(m->nativeRetrySeconds(), 1) << "a fill starts the pauses over";
}

TEST_F(AdsTest, TheAppOpenAdRotatesOnFailureIsUsedUpOnceShownAndLoadsAgain) {
  noFill({"open-0"});
  start();
  // This covers the failure of open-0 after half a second and then the load of open-1.
  seconds(1.5);
  EXPECT_EQ(loads(Format::AppOpen), (Strings{"open-0", "open-1"}));
  ASSERT_TRUE(m->IsOpenAdAvailable());
  EXPECT_EQ(m->ad->unitId(), "open-1");
  m->ShowOpenAdIfAvailable();
  EXPECT_EQ(onScreen(), "open-1");
  EXPECT_FALSE(m->IsOpenAdAvailable()) << "shown once";
  // Asking again while the ad is up neither replaces it nor queues another: once it has closed,
  // the screen stays empty.
  m->ShowOpenAdIfAvailable();
  seconds(6);
  EXPECT_EQ(onScreen(), "none");
  EXPECT_TRUE(m->IsOpenAdAvailable()) << "its dismissal loaded the next";
}

}  // namespace
