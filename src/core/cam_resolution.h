#pragma once
// Asks for the screen at its current size, full screen, when it starts: the "window.fullscreen"
// setting says so for the front end, which takes it when it opens its window (a window already
// open stays as the player made it; F11 still toggles it).
//
// Hooks: onStart.
#include "platform/core/component.h"

class CamResolution : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

 protected:
  void onStart() override;
};
