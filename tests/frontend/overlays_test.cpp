// Where the overlays put things, worked out without drawing.
#include <gtest/gtest.h>

#include "frontend/ad_overlay.h"
#include "frontend/help_overlay.h"
#include "frontend/input_map.h"
#include "frontend/screen_keyboard.h"
#include "frontend/video_card.h"

namespace {

const eng::Vec2 kScreen(1280, 720);

// Allows 0.01 on each edge, so that rounding in the scaled rectangles does not count as sticking
// out.
bool inside(const eng::UiRect& inner, const eng::UiRect& outer) {
  return inner.min.x >= outer.min.x - 0.01f && inner.min.y >= outer.min.y - 0.01f &&
         inner.max().x <= outer.max().x + 0.01f && inner.max().y <= outer.max().y + 0.01f;
}

TEST(AdOverlay, BannersSitAtTheirSlotsScaledToTheScreen) {
  const eng::UiRect screen{{0, 0}, kScreen};
  // With neither left nor right set the banner belongs in the middle, and with top unset it
  // belongs at the bottom.
  const struct {
    fe::AdSlot slot;
    bool top, left, right;
  } cases[] = {
      {fe::AdSlot::Top, true, false, false},        {fe::AdSlot::Bottom, false, false, false},
      {fe::AdSlot::TopLeft, true, true, false},     {fe::AdSlot::TopRight, true, false, true},
      {fe::AdSlot::BottomLeft, false, true, false}, {fe::AdSlot::BottomRight, false, false, true},
  };
  for (const auto& c : cases) {
    const eng::UiRect r = fe::adBannerRect(fe::AdBanner{c.slot, {320, 50}, ""}, kScreen);
    SCOPED_TRACE(static_cast<int>(c.slot));
    EXPECT_TRUE(inside(r, screen));
    // The screen is taken as 360 units high, so 720 pixels make the scale 2 and a banner of 50
    // becomes 100.
    EXPECT_NEAR(r.size.y, 100, 0.01) << "50 of 360 units on a 720-pixel screen";
    // y counts up from the bottom: a top banner's upper edge lies at 720, a bottom banner's lower
    // edge at 0.
    EXPECT_NEAR(c.top ? r.max().y : r.min.y, c.top ? 720 : 0, 0.5);
    // The expected centre is half a width in from the side the slot names. For a width of 640 that
    // is 320 at the left and 960 at the right.
    const float expectedX = c.left ? r.size.x / 2 : c.right ? 1280 - r.size.x / 2 : 640;
    EXPECT_NEAR(r.center().x, expectedX, 0.5);
  }
  const eng::UiRect close = fe::adCloseButtonRect(kScreen);
  EXPECT_TRUE(inside(close, screen));
  EXPECT_GT(close.min.x, 1000);
  EXPECT_GT(close.min.y, 500);
}

TEST(VideoCard, TheClockShowsMinutesAndSeconds) {
  EXPECT_EQ(fe::videoClock(0, 15), "0:00 / 0:15");
  // Parts of a second are dropped, not rounded: 7.9 shows as 0:07, and 75.5 is one minute and 15.
  // A negative position shows as 0:00.
  EXPECT_EQ(fe::videoClock(7.9, 15), "0:07 / 0:15");
  EXPECT_EQ(fe::videoClock(75.5, 130), "1:15 / 2:10");
  EXPECT_EQ(fe::videoClock(-1, 0), "0:00 / 0:00");
}

TEST(HelpOverlay, EveryBindingIsListed) {
  const std::vector<std::string> lines = fe::helpLines();
  auto listed = [&](std::string_view key) {
    for (const std::string& l : lines)
      if (l.find(key) != std::string::npos) return true;
    return false;
  };
  for (const fe::ActionBinding& b : fe::actionBindings())
    for (std::string_view k : b.keys) EXPECT_TRUE(listed(k)) << k;
  // Axes are looked up by their help text, while actions and the front end's own keys are looked
  // up by key name.
  for (const fe::AxisBinding& a : fe::axisBindings()) EXPECT_TRUE(listed(a.help)) << a.axis;
  for (const fe::FrontEndKey& k : fe::frontEndKeys()) EXPECT_TRUE(listed(k.key)) << k.key;
}

TEST(ScreenKeyboard, KeysFitTheKeyboardWithoutOverlapAndAreFoundWhereTheyAre) {
  const std::vector<fe::ScreenKey> keys = fe::ScreenKeyboard::layout(kScreen);
  const eng::UiRect area = fe::ScreenKeyboard::area(kScreen);
  int letters = 0;
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_TRUE(inside(keys[i].rect, area)) << keys[i].text;
    // Starting at i + 1 takes each pair once. Two keys are apart when one ends before the other
    // begins on either axis; sharing an edge is allowed.
    for (size_t j = i + 1; j < keys.size(); ++j) {
      const eng::UiRect& a = keys[i].rect;
      const eng::UiRect& b = keys[j].rect;
      const bool apart = a.max().x <= b.min.x || b.max().x <= a.min.x || a.max().y <= b.min.y ||
                         b.max().y <= a.min.y;
      EXPECT_TRUE(apart) << keys[i].text << " and " << keys[j].text;
    }
    // Drawing and touch must agree: the centre of each key as laid out has to lead back to that
    // same key.
    const auto found = fe::ScreenKeyboard::keyAt(kScreen, keys[i].rect.center());
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->text, keys[i].text);
    // The kind is tested too, because a key such as Shift has a label that starts with a letter
    // but types none.
    if (keys[i].kind == fe::ScreenKey::Character && std::isalpha(keys[i].text[0])) ++letters;
  }
  EXPECT_EQ(letters, 26);
  // 20 below the top edge of the screen, above the keyboard, where no key may answer.
  EXPECT_FALSE(fe::ScreenKeyboard::keyAt(kScreen, {640, 700}).has_value());
}

TEST(ScreenKeyboard, ShiftMakesTheNextLetterUpperCase) {
  fe::ScreenKeyboard kb;
  // The rectangles are left empty because typing goes by a key's kind and text, not by its place.
  const fe::ScreenKey a{fe::ScreenKey::Character, "a", {}};
  const fe::ScreenKey shift{fe::ScreenKey::Shift, "Shift", {}};
  EXPECT_EQ(kb.type(a), "a");
  // Shift types nothing itself and lasts for one letter: the first "a" after it comes out as "A",
  // the next one small again.
  EXPECT_EQ(kb.type(shift), "");
  EXPECT_EQ(kb.type(a), "A");
  EXPECT_EQ(kb.type(a), "a");
  // The label reads "space", but what the key types is a single blank.
  EXPECT_EQ(kb.type(fe::ScreenKey{fe::ScreenKey::Space, "space", {}}), " ");
}

}  // namespace
