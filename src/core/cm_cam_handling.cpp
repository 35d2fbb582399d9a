/*
 * Drives a camera rig through two animator bools. Stepping camNo and applying a state are
 * separate, so calling SwitchToState directly leaves camNo as it was.
 */
#include "core/cm_cam_handling.h"

void CM_CamHandling::describe(eng::TypeBuilder& t) {
  t.field("CM_Animator", &CM_CamHandling::CM_Animator)
      .field("camNo", &CM_CamHandling::camNo)
      .range(0, 2)
      .op("SwitchCam", &CM_CamHandling::SwitchCam)
      .op("SwitchToState", &CM_CamHandling::SwitchToState);
}

void CM_CamHandling::SwitchCam() {
  // With camNo at 2, 2 + 1 exceeds 2 and it wraps to 0.
  camNo = camNo + 1 > 2 ? 0 : camNo + 1;
  SwitchToState(camNo);
}

void CM_CamHandling::SwitchToState(int value) {
  eng::Animator* rig = CM_Animator.get();
  if (!rig) return;
  switch (value) {
    case 0:
      rig->setBool("freeLook", true);
      break;
    case 1:
      rig->setBool("freeLook", false);
      break;
    case 2:
      rig->setBool("ending", true);
      break;
    default:
      break;
  }
}
