/*
 * Gives ad formats and banner positions fixed lower-case names. The views refer to string
 * literals, so they stay valid for the whole run.
 */
#include "platform/ads/ad_types.h"

namespace eng {

std::string_view adFormatName(AdFormat f) {
  switch (f) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::RewardedInterstitial:
      return "rewarded interstitial";
    case AdFormat::Native:
      return "native";
    case AdFormat::AppOpen:
      return "app open";
  }
  // Reached only by a value outside the enumerators. With no default case, compilers can warn when
  // a new format lacks a name.
  return "?";
}

std::string_view adPositionName(AdPosition p) {
  switch (p) {
    case AdPosition::Top:
      return "top";
    case AdPosition::Bottom:
      return "bottom";
    case AdPosition::TopLeft:
      return "top-left";
    case AdPosition::TopRight:
      return "top-right";
    case AdPosition::BottomLeft:
      return "bottom-left";
    case AdPosition::BottomRight:
      return "bottom-right";
    case AdPosition::Center:
      return "center";
  }
  return "?";
}

}  // namespace eng
