#pragma once
// The battery saver's choices on a panel: the frame cap (30, 60 or none) and whether menus and
// the paused game are drawn at 10 frames a second. Both are saved keys ("FrameCap",
// "BatterySaver"), which the desktop front end reads; until the player chooses, the cap is the
// window.frameCap setting and every frame is drawn, as always.
//
// Scene fields: frameCapLabel, saverLabel (Texts showing the choices; optional).
// Operations: SetFrameCap(int: 30, 60, or 0 for none), ToggleBatterySaver.
// State: frameCap (the cap in force, 0 for none), batterySaver.
// Hooks: onEnable (shows the choices).
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/text.h"

class BatteryChoice : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<eng::Text> frameCapLabel;
  eng::Ref<eng::Text> saverLabel;

  void SetFrameCap(int cap);
  void ToggleBatterySaver();
  int frameCap() const;
  bool batterySaver() const;

 protected:
  void onEnable() override { show(); }

 private:
  void show();
};
