#pragma once
// The pause menu of the older levels.
//
// Pause: the menu up, the steering wheel hidden, an interstitial, the bottom banner hidden, time
// stopped (scale 0). Resume: the reverse, with the bottom banner. Retry: the menu down, time
// running, the active scene loaded again at once. Exit: time running, "MainMenu" loaded.
// SetFalse(obj) / SetTrue(obj) hide and show an object a button names.
//
// Scene fields: PauseMenu, steeringWheel.
// Operations: Pause, Resume, Retry, Exit, SetFalse(object), SetTrue(object).
#include "platform/core/component.h"
#include "platform/core/handle.h"

class PauseMen : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::ObjectRef PauseMenu;
  eng::ObjectRef steeringWheel;

  void Pause();
  void Resume();
  void Retry();
  void Exit();
  void SetFalse(eng::ObjectRef obj);
  void SetTrue(eng::ObjectRef obj);
};
