#pragma once
// What the ad network has on screen, drawn over the game: a full-screen ad (its kind and title,
// a countdown, a close button once it may be closed), banners as strips at their slots, and
// native ads as cards in the placeholders the UI left for them. The ad stand-in fills the state;
// this file only draws it and says where its close button is.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect_layout.h"

namespace fe {

class Painter;
class TextRenderer;

enum class AdSlot { Top = 0, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdFullScreen {
  std::string kind = "Interstitial";  // "Interstitial", "Rewarded", "App open", ...
  std::string title;
  float secondsLeft = 0;  // shown while above 0
  bool closable = false;
};

struct AdBanner {
  AdSlot slot = AdSlot::Bottom;
  eng::Vec2 size{320, 50};  // density-independent units: a screen is 360 of them high
  std::string label;
};

struct AdNative {
  eng::UiRect rect;  // the placeholder, in screen pixels from the lower left
  std::string title, body, action;
};

struct AdDisplayState {
  std::optional<AdFullScreen> fullScreen;
  std::vector<AdBanner> banners;
  std::vector<AdNative> natives;
};

// In screen pixels from the lower left.
eng::UiRect adBannerRect(const AdBanner& banner, eng::Vec2 screen);
eng::UiRect adCloseButtonRect(eng::Vec2 screen);

void drawAds(Painter& painter, TextRenderer& text, const AdDisplayState& state);

}  // namespace fe
