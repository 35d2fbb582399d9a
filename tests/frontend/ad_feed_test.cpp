// The ad stand-in's screen state as the overlay draws it.
#include "frontend/ad_feed.h"

#include <gtest/gtest.h>

namespace {

// Turns the ad state into what the overlay draws and checks the result without drawing it. One
// call takes an optional full-screen ad, the list of banners and the screen size, and the tests
// read back texts, the close button, slots and sizes. The screen size matters where a banner's
// width depends on it.
const eng::Vec2 kScreen(1280, 720);

TEST(AdFeed, TheFullScreenAdShowsItsFormatUnitCountdownAndCloseButton) {
  eng::AdDisplay d;
  d.format = eng::AdFormat::Rewarded;
  d.unitId = "rv-home";
  d.secondsLeft = 2.5;
  d.rewarding = true;
  fe::AdDisplayState s = fe::adDisplayStateOf(d, {}, kScreen);
  // Fatal because fullScreen is optional and the lines below read through it.
  ASSERT_TRUE(s.fullScreen);
  EXPECT_EQ(s.fullScreen->title, "rv-home");
  EXPECT_EQ(s.fullScreen->kind, "Rewarded - watch to the end for the reward");
  EXPECT_FLOAT_EQ(s.fullScreen->secondsLeft, 2.5f);
  EXPECT_FALSE(s.fullScreen->closable);
  // Run to its end and kept up by the viewer: still drawn, now with its close button.
  d.ended = true;
  d.rewardEarned = true;
  d.secondsLeft = 0;
  d.canClose = true;
  s = fe::adDisplayStateOf(d, {}, kScreen);
  ASSERT_TRUE(s.fullScreen);
  EXPECT_TRUE(s.fullScreen->closable);
  EXPECT_EQ(s.fullScreen->kind, "Rewarded - reward earned");
  EXPECT_FALSE(fe::adDisplayStateOf(std::nullopt, {}, kScreen).fullScreen);
}

TEST(AdFeed, OnlyLoadedVisibleBannersAreDrawnAtTheirPlaceAndSize) {
  std::vector<eng::BannerDisplay> banners(4);
  banners[0] = {"strip", eng::AdPosition::Bottom,
                eng::AdSize::landscapeAnchoredAdaptive(eng::AdSize::kFullWidth), true, true};
  banners[1] = {"box", eng::AdPosition::TopRight, eng::AdSize::mediumRectangle(), true, true};
  banners[2] = {"loading", eng::AdPosition::Top, eng::AdSize::banner(), false, true};
  banners[3] = {"hidden", eng::AdPosition::Top, eng::AdSize::banner(), true, false};
  const fe::AdDisplayState s = fe::adDisplayStateOf(std::nullopt, banners, kScreen);
  // Of the four, \"loading\" is not loaded and \"hidden\" is not visible, so two remain in their
  // input order, and the indices below rely on that.
  ASSERT_EQ(s.banners.size(), 2u);
  EXPECT_EQ(s.banners[0].slot, fe::AdSlot::Bottom);
  // The strip asked for kFullWidth instead of a number, so its 1280 comes from kScreen.
  EXPECT_NEAR(fe::adBannerRect(s.banners[0], kScreen).size.x, 1280, 0.5) << "the screen's width";
  EXPECT_EQ(s.banners[1].slot, fe::AdSlot::TopRight);
  EXPECT_EQ(s.banners[1].size, eng::Vec2(300, 250));
  EXPECT_EQ(s.banners[1].label, "Ad: box");
}

}  // namespace
