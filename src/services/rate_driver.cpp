#include "services/rate_driver.h"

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
  if (driver >= 0 && driver < static_cast<int>(Drivers.size())) {
    if (eng::Image* portrait = NewCurrentDriver.get()) portrait->sprite = Drivers[driver];
  } else {
    // A saved index from another build's list: the panel keeps the portrait it has.
    eng::Log::warning("rateDriver: no portrait for CurrentDriver " + std::to_string(driver));
  }
  adCalls().ShowRectBanner();
}

void rateDriver::ResetStarts() {
  for (const eng::ObjectRef& star : Starts) showObject(star, false);
}

void rateDriver::SelectStars(int i) {
  ResetStarts();
  for (int k = 0; k <= i && k < static_cast<int>(Starts.size()); ++k) showObject(Starts[k], true);
}

void rateDriver::rate() {
  rateDialogDone(engine(), /*rated=*/true);
}
