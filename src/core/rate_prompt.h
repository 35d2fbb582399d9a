#pragma once
// The star rating prompt after a completed quest or level, offered until the player answers it
// once (saved "RateUs" = 1; the rate dialog's "rateUS" is another key). Three stars or more
// launch the store's review flow and log "RateUsLevel " + stars; the first `stars` images of
// rateUsStars turn green either way.
//
// One concern of the scene's game manager, which holds the prompt as a part and names its fields
// and operations in its own data (rateUsPanel, SetRateUsValue, RateUsPrompt, ...); the manager
// hides the panel half a second after an answer (its delayed call delayedDisableRateUs).
#include <vector>

#include "platform/core/handle.h"
#include "platform/ui/image.h"

class RatePrompt {
 public:
  eng::ObjectRef rateUsPanel;
  std::vector<eng::Ref<eng::Image>> rateUsStars;  // one a star, left to right

  // RateUsPrompt: the panel, with the banner hidden.
  void offerPrompt();
  // SetRateUsValue, all but the delayed hide.
  void answerPrompt(int stars);
  void hidePrompt();
};
