/*
 * Turns the component's enable and disable hooks into one hide and one show request through
 * adCalls().
 */
#include "services/hide_banner.h"

#include "services/ad_calls.h"

void HideBanner::onEnable() {
  adCalls().HideSmartBanner();
}

void HideBanner::onDisable() {
  adCalls().ShowSmartBanner();
}
