#pragma once
// Switches the states of an animator-driven camera rig: state 0 sets the rig's "freeLook" on, 1
// off, 2 sets "ending" (never set back); other values do nothing. SwitchCam steps camNo through
// 0, 1, 2 and round again.
//
// Scene fields: CM_Animator, camNo (0..2).
// Operations: SwitchCam, SwitchToState(int).
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/media/animator.h"

class CM_CamHandling : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<eng::Animator> CM_Animator;
  int camNo = 0;

  void SwitchCam();
  void SwitchToState(int value);
};
