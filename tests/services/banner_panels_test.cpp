// The components that tie banners to a panel's visibility, and the main menu's banner.
#include <gtest/gtest.h>

#include "services/hide_banner.h"
#include "services/main_menu_ad.h"
#include "services/show_hide_banner_rectangle.h"
#include "services/show_med_rect_on_close.h"
#include "services_fixture.h"

namespace {

using services_testing::AdsTest;

// Checks how components on a panel switch the bottom and rectangle banners as the panel opens and
// closes. Each case adds one component to an inactive panel, and the manager's two flags are
// compared before opening, while open and after closing. The flags travel as one pair, so a
// mismatch prints both. The main menu's banner has a test of its own, since it follows a first
// update instead of a panel.
struct Wanted {
  bool bottom, rect;
  friend bool operator==(const Wanted&, const Wanted&) = default;
  friend std::ostream& operator<<(std::ostream& o, const Wanted& w) {
    return o << "bottom " << w.bottom << ", rect " << w.rect;
  }
};

struct PanelCase {
  const char* name;
  void (*add)(eng::SceneObject&);
  Wanted before, open, closed;
};

class BannerPanelTest : public AdsTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(BannerPanelTest, OpeningAndClosingThePanelSwitchesTheBanners) {
  const PanelCase& c = GetParam();
  start();
  if (c.before.bottom) m->ShowSmartBanner();
  if (c.before.rect) m->ShowRectBanner();
  const auto wanted = [&] { return Wanted{m->smartBannerisShowing, m->rectBannerisShowing}; };
  eng::SceneObject* panel = e.createObject("Panel");
  // The panel is off before the component is added, so that the component reacts to
  // setActive(true) and not to being added. The assertion below confirms that adding it changed
  // nothing.
  panel->setActive(false);
  c.add(*panel);
  ASSERT_EQ(wanted(), c.before);
  panel->setActive(true);
  EXPECT_EQ(wanted(), c.open);
  panel->setActive(false);
  EXPECT_EQ(wanted(), c.closed);
}

// HideBanner and ShowMedRectOnClose end with the banners they began with. ShowHideBannerRectangle
// does not: it starts with none, shows the rectangle while open and leaves the bottom banner on
// after closing.
INSTANTIATE_TEST_SUITE_P(
    Panels, BannerPanelTest,
    ::testing::Values(PanelCase{"HideBanner",
                                [](eng::SceneObject& o) { o.addComponent<HideBanner>(); },
                                {true, false},
                                {false, false},
                                {true, false}},
                      PanelCase{
                          "ShowHideBannerRectangle",
                          [](eng::SceneObject& o) { o.addComponent<ShowHideBannerRectangle>(); },
                          {false, false},
                          {false, true},
                          {true, false}},
                      PanelCase{"ShowMedRectOnClose",
                                [](eng::SceneObject& o) { o.addComponent<ShowMedRectOnClose>(); },
                                {false, true},
                                {false, false},
                                {false, true}}),
    services_testing::CaseName());

TEST_F(AdsTest, TheMainMenuAsksForTheBottomBannerWhenItFirstUpdates) {
  start();
  // The flag is static and outlives a test, so it is reset here; otherwise the last check could
  // pass on a value left by earlier code.
  MainMenuAd::backToMainMenu = false;
  e.createObject("Menu")->addComponent<MainMenuAd>();
  EXPECT_FALSE(m->smartBannerisShowing);
  frames(1);
  EXPECT_TRUE(m->smartBannerisShowing);
  EXPECT_TRUE(MainMenuAd::backToMainMenu);
}

}  // namespace
