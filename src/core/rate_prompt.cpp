/*
 * Shows the rating panel, applies the answer and hides the panel in three separate calls, so the
 * coloured stars stay in view until the caller hides them.
 */
#include "core/rate_prompt.h"

#include <algorithm>
#include <string>

#include "base/saved_keys.h"
#include "base/show_object.h"
#include "platform/analytics/analytics_log.h"
#include "platform/core/scene_object.h"
#include "services/ad_calls.h"
#include "services/review_handler.h"

void RatePrompt::offerPrompt() {
  adCalls().HideBanner();
  showObject(rateUsPanel, true);
}

void RatePrompt::answerPrompt(int stars) {
  if (stars >= 3) {
    if (ReviewHandler* review = ReviewHandler::instance.get()) review->LaunchFlowOperation();
    eng::AnalyticsLog::instance().log("RateUsLevel " + std::to_string(stars));
  }
  // Clamping before the cast keeps the loop inside the list: with five images, 7 lights five and
  // -1 lights none.
  const size_t lit = static_cast<size_t>(std::clamp(stars, 0, int(rateUsStars.size())));
  for (size_t i = 0; i < lit; ++i)
    if (eng::Image* star = rateUsStars[i].get()) star->color = eng::Color{0, 1, 0, 1};
  SavedKeys::RateUs.set(1);
}

void RatePrompt::hidePrompt() {
  showObject(rateUsPanel, false);
}
