/*
 * Runs a rating panel: onStart shows the saved driver's portrait and asks for the rectangle
 * banner, SelectStars lights the stars, and rate hands the flow back through rateDialogDone. The
 * star calls only switch objects on and off; the number picked is not stored.
 */
#include "services/rate_driver.h"

#include <algorithm>

#include "base/saved_keys.h"
#include "base/show_object.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "services/ad_calls.h"
#include "services/rate_dialog_done.h"

void rateDriver::describe(eng::TypeBuilder& t) {
  t.field("Starts", &rateDriver::Starts)
      .field("Drivers", &rateDriver::Drivers)
      .field("NewCurrentDriver", &rateDriver::NewCurrentDriver)
      .op("SelectStars", &rateDriver::SelectStars)
      .op("ResetStarts", &rateDriver::ResetStarts)
      .op("rate", &rateDriver::rate);
}

void rateDriver::onStart() {
  const int driver = SavedKeys::CurrentDriver.get();
  // An empty list gives -1 and skips the block, since std::clamp needs a lower bound no greater
  // than the upper. With three portraits last is 2: a saved 7 shows portrait 2, a saved -1
  // portrait 0.
  const int last = static_cast<int>(Drivers.size()) - 1;
  // A saved index from another build's list, or a damaged one, is brought into the list: the
  // nearest portrait is shown.
  if (last >= 0) {
    if (driver < 0 || driver > last)
      eng::Log::warning("rateDriver: no portrait for CurrentDriver " + std::to_string(driver) +
                        ", the nearest shown");
    if (eng::Image* portrait = NewCurrentDriver.get())
      portrait->sprite = Drivers[static_cast<size_t>(std::clamp(driver, 0, last))];
  }
  adCalls().ShowRectBanner();
}

void rateDriver::ResetStarts() {
  for (const eng::ObjectRef& star : Starts) showObject(star, false);
}

// `i` is a zero-based index: 2 lights stars 0, 1 and 2. A negative value leaves all off, one past
// the end lights all. The reset first lets a lower pick turn off stars lit earlier.
void rateDriver::SelectStars(int i) {
  ResetStarts();
  for (int k = 0; k <= i && k < static_cast<int>(Starts.size()); ++k) showObject(Starts[k], true);
}

void rateDriver::rate() {
  rateDialogDone(engine(), /*rated=*/true);
}
