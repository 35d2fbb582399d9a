/*
 * Asks the shared ad service for the rectangle banner on enable, and swaps it for the smart banner
 * on disable.
 */
#include "services/show_hide_banner_rectangle.h"

#include "services/ad_calls.h"

void ShowHideBannerRectangle::onEnable() {
  adCalls().ShowRectBanner();
}

void ShowHideBannerRectangle::onDisable() {
  // The hide comes first, so that it cannot take down the smart banner requested after it.
  adCalls().HideBanner();
  adCalls().ShowSmartBanner();
}
