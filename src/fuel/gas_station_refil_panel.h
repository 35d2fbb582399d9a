#pragma once
// The gas station's refuel panel: idle ("Gas Staion", close and refill buttons) -> refilling
// ("Refilling", no buttons, the tank fills over time, free of coins) -> done ("Refilling
// Complete", the OK button). Enabling the panel again puts it back to idle.
//
// RefilFuel (the refill button): each frame, while the tank is below its capacity less one unit,
// add the fuel watch's refuelSpeed times the frame time and show the fill; then, after 0.5 s of
// game time, the low-fuel panel may be raised again, the heading says so and OK shows. The tank
// stops just under capacity: the last unit is not added.
//
// The tank is that of the vehicle the scene's fuel watch follows (fuel_watch.h). Opened on
// foot (the player got out inside the station's trigger) there is none: the fill is not shown and
// RefilFuel does nothing. A vehicle left mid-refill keeps filling the tank it started with.
//
// Scene fields: refuelingImage (fill image), closeBtn, refillBtn, okBtn (objects), heading (text).
// State: refilling.
// Operations: RefilFuel.
// Hooks: onEnable.
#include "fuel/fuel_system.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class GasStationRefilPanel : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  eng::Ref<eng::Image> refuelingImage;
  eng::ObjectRef closeBtn;
  eng::ObjectRef refillBtn;
  eng::ObjectRef okBtn;
  eng::Ref<eng::Text> heading;

  void RefilFuel();
  bool refilling() const { return isRunning(refill_); }

 protected:
  void onEnable() override;

 private:
  eng::Sequence<> refill(eng::Ref<FuelSystem> tank);
  void showFill(const FuelSystem& tank);

  eng::SequenceHandle refill_;
};
