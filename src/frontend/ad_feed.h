#pragma once
// What the engine's ad network stand-in has on screen (eng::AdService::display() and banners()),
// as the overlay's display state: the full-screen ad with its countdown and close button, and
// the visible banners at their places. Native ads are the game's own scene objects and are drawn
// with the rest of the UI.
#include <optional>
#include <vector>

#include "frontend/ad_overlay.h"
#include "platform/ads/ad_service.h"

namespace fe {

// `screen` in pixels: a banner as wide as the screen is given the screen's width.
AdDisplayState adDisplayStateOf(const std::optional<eng::AdDisplay>& fullScreen,
                                const std::vector<eng::BannerDisplay>& banners, eng::Vec2 screen);

}  // namespace fe
