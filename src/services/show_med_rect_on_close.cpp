/*
 * Hides the current banner on enable and requests the rectangle one on disable.
 */
#include "services/show_med_rect_on_close.h"

#include "services/ad_calls.h"

void ShowMedRectOnClose::onEnable() {
  adCalls().HideBanner();
}

void ShowMedRectOnClose::onDisable() {
  adCalls().ShowRectBanner();
}
