#pragma once
// The touch controls' choices on a panel: the left-handed layout on and off (the saved key
// "LeftHanded", shown at once by the scene's LeftHandedMirror components), auto-accelerate on and
// off ("AutoAccelerate"), the tilt's dead zone (0% to 50% of full lock in steps of 5%,
// "TiltDeadZone"), and the tilt's calibration: the device as it is held now is straight ahead
// ("TiltZeroX", ...). They drive the touch kit's controls (eng::MobileControls, which the
// controls library fills from these keys for every engine) and the older levels' CarInput.
//
// Scene fields: leftHandedLabel, autoAccelerateLabel, deadZoneLabel (Texts; optional).
// Operations: ToggleLeftHanded, ToggleAutoAccelerate, WiderDeadZone, NarrowerDeadZone,
// CalibrateTilt.
// State: leftHanded, autoAccelerate, deadZone.
// Hooks: onEnable (shows the choice).
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

namespace eng {
class MobileControls;
}
// The saved choices onto the kit's controls.
void applySavedTouchChoices(eng::MobileControls& controls);

class TouchChoice : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<eng::Text> leftHandedLabel;
  eng::Ref<eng::Text> autoAccelerateLabel;
  eng::Ref<eng::Text> deadZoneLabel;

  void ToggleLeftHanded();
  void ToggleAutoAccelerate();
  void WiderDeadZone() { stepDeadZone(0.05f); }
  void NarrowerDeadZone() { stepDeadZone(-0.05f); }
  void CalibrateTilt();
  bool leftHanded() const;
  bool autoAccelerate() const;
  float deadZone() const;

 protected:
  void onEnable() override { show(); }

 private:
  void stepDeadZone(float by);
  void show();
};
