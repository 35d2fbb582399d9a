#pragma once
// Plain values of the ad stand-in: requests, errors, rewards, banner sizes and places.
#include <map>
#include <string>
#include <string_view>

namespace eng {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, Native, AppOpen };
std::string_view adFormatName(AdFormat f);

// An ad request: the extras travel with the load to the network ("npa" = "1" asks for
// non-personalised ads).
struct AdRequest {
  std::map<std::string, std::string> extras;
  AdRequest& addExtra(std::string key, std::string value) {
    extras[std::move(key)] = std::move(value);
    return *this;
  }
  // "1" when the request asks for non-personalised ads.
  bool nonPersonalised() const {
    auto it = extras.find("npa");
    return it != extras.end() && it->second == "1";
  }
};

enum class AdErrorCode {
  Internal = 0,  // e.g. the service has not been initialised
  InvalidRequest = 1,
  Network = 2,
  NoFill = 3,
  NotReady = 4,        // show of an ad that is not loaded (never loaded, or already shown)
  AlreadyShowing = 5,  // another full-screen ad is on screen
};

struct AdError {
  AdErrorCode code = AdErrorCode::Internal;
  std::string message;
};

struct Reward {
  std::string type;
  double amount = 0;
};

// Banner size in screen pixels.
struct AdSize {
  static constexpr int kFullWidth = -1;
  int width = 0;
  int height = 0;
  bool adaptive = false;
  static AdSize mediumRectangle() { return {300, 250, false}; }
  static AdSize banner() { return {320, 50, false}; }
  // Anchored adaptive for a landscape screen; kFullWidth takes the window's width.
  static AdSize landscapeAnchoredAdaptive(int width) { return {width, 0, true}; }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
std::string_view adPositionName(AdPosition p);

enum class ScreenOrientation { Landscape, Portrait };

}  // namespace eng
