/*
 * Polls two input axes each frame until both pass a threshold together, then latches a flag.
 */
#include "shell/tutorial_trackpad.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

void TutorialTrackpad::describe(eng::TypeBuilder& t) {
  t.field("panned", &TutorialTrackpad::panned);
}

void TutorialTrackpad::onUpdate() {
  if (panned) return;
  const eng::Input& input = engine().system<eng::Input>();
  // Readings of 0.3 and 0.1 do not count, even if the second axis passes a frame later.
  if (input.axis("Mouse X") > 0.2f && input.axis("Mouse Y") > 0.2f) panned = true;
}
