/*
 * Opens a rating panel unless the saved key already reads 1, and ends it in one of two ways, each
 * hiding the panel before it reports rated or not rated.
 */
#include "services/rate_us_dialg.h"

#include "base/show_object.h"
#include "platform/core/engine.h"
#include "platform/os/system_browser.h"
#include "platform/settings/settings.h"
#include "services/ad_calls.h"
#include "services/rate_dialog_done.h"

void RateUsDialg::describe(eng::TypeBuilder& t) {
  t.field("panel", &RateUsDialg::panel)
      .op("ShowRateUS", &RateUsDialg::ShowRateUS)
      .op("RateUs", &RateUsDialg::RateUs)
      .op("rateUsClose", &RateUsDialg::rateUsClose);
}

void RateUsDialg::ShowRateUS() {
  if (RateUsPrefs.get() == 1) return;
  showObject(panel, true);
}

void RateUsDialg::RateUs() {
  // Saved before the rest, so a later ShowRateUS returns at once; rateUsClose leaves the key
  // alone, and the panel can be offered again.
  RateUsPrefs.set(1);
  showObject(panel, false);
  rateDialogDone(engine(), /*rated=*/true);
  // The browser refuses anything but a plain http or https address, and logs why.
  engine().system<eng::SystemBrowser>().open(eng::Settings::instance().getString("urls.store"));
}

void RateUsDialg::rateUsClose() {
  showObject(panel, false);
  rateDialogDone(engine(), /*rated=*/false);
}

void RateUsDialg::onDisable() {
  adCalls().ShowRectBanner();
}
