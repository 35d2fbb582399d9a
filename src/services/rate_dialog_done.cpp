/*
 * Raises the rate prompt's outcome on the event hub; the missing-listener warning does not stop
 * the raise, and `rated` picks the operation it names.
 */
#include "services/rate_dialog_done.h"

#include <string>

#include "base/game_events.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

void rateDialogDone(eng::Engine& e, bool rated) {
  eng::EventHub& hub = e.events();
  if (hub.subscriberCount<RateDialogDone>() == 0)
    eng::Log::warning(std::string("no GameManager in the running scenes for ") +
                      (rated ? "LevelComplete" : "rateusClose"));
  hub.raise(RateDialogDone{rated});
}
