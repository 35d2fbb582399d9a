/*
 * Turns two saved keys into the choices the panel shows, and back. No copy is held here: each
 * setter writes its key and then calls show(), which reads the keys afresh, so the labels follow
 * what is stored.
 */
#include "controls/battery_choice.h"

#include <string>

#include "base/saved_keys.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/settings/settings.h"

void BatteryChoice::describe(eng::TypeBuilder& t) {
  t.field("frameCapLabel", &BatteryChoice::frameCapLabel)
      .field("saverLabel", &BatteryChoice::saverLabel)
      .state("frameCap", &BatteryChoice::frameCap)
      .state("batterySaver", &BatteryChoice::batterySaver)
      .op("SetFrameCap", &BatteryChoice::SetFrameCap)
      .op("ToggleBatterySaver", &BatteryChoice::ToggleBatterySaver);
}

int BatteryChoice::frameCap() const {
  const int chosen = SavedKeys::FrameCap.get();
  if (chosen == 30 || chosen == 60) return chosen;
  // No cap is stored as -1, so a stored 0, like any other unlisted number, falls through to the
  // setting.
  if (chosen == -1) return 0;
  return eng::Settings::instance().getInt("window.frameCap");
}

// Any stored value but 1 counts as off, so toggling from it writes 1.
bool BatteryChoice::batterySaver() const {
  return SavedKeys::BatterySaver.get() == 1;
}

void BatteryChoice::SetFrameCap(int cap) {
  if (cap != 30 && cap != 60 && cap != 0) {
    eng::Log::warning("BatteryChoice: a frame cap is 30, 60 or 0 (none), not " +
                      std::to_string(cap));
    return;
  }
  SavedKeys::FrameCap.set(cap == 0 ? -1 : cap);
  show();
}

void BatteryChoice::ToggleBatterySaver() {
  SavedKeys::BatterySaver.set(batterySaver() ? 0 : 1);
  show();
}

void BatteryChoice::show() {
  const int cap = frameCap();
  // A cap of zero or below, which the setting may give, reads NONE.
  if (eng::Text* t = frameCapLabel.get())
    t->setText("FRAME CAP: " + (cap > 0 ? std::to_string(cap) : std::string("NONE")));
  if (eng::Text* t = saverLabel.get())
    t->setText(batterySaver() ? "MENUS AT 10 FPS: ON" : "MENUS AT 10 FPS: OFF");
}
