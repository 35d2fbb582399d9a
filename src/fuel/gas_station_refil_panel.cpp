/*
 * Drives the refuel panel over whichever tank the scene's fuel watch follows. Enabling the panel
 * resets its widgets and draws the current level; the refill button starts one sequence that adds
 * fuel, redraws the bar frame by frame and finally reports back to the watch. The watch is looked
 * up afresh at each use, so a refill under way when it disappears carries on at 1 unit a second.
 */
#include "fuel/gas_station_refil_panel.h"

#include "base/show_object.h"
#include "fuel/fuel_watch.h"
#include "platform/core/engine.h"

namespace {

void setHeading(const eng::Ref<eng::Text>& t, const char* text) {
  if (eng::Text* h = t.get()) h->setText(text);
}

FuelSystem* currentTank() {
  FuelWatch* watch = FuelWatch::current();
  return watch ? watch->refuelTank() : nullptr;
}

}  // namespace

void GasStationRefilPanel::describe(eng::TypeBuilder& t) {
  t.field("refuelingImage", &GasStationRefilPanel::refuelingImage)
      .field("closeBtn", &GasStationRefilPanel::closeBtn)
      .field("refillBtn", &GasStationRefilPanel::refillBtn)
      .field("okBtn", &GasStationRefilPanel::okBtn)
      .field("heading", &GasStationRefilPanel::heading)
      .state("refilling", &GasStationRefilPanel::refilling)
      .op("RefilFuel", &GasStationRefilPanel::RefilFuel);
}

void GasStationRefilPanel::onEnable() {
  setHeading(heading, "Gas Staion");
  showObject(closeBtn, true);
  showObject(refillBtn, true);
  showObject(okBtn, false);
  if (FuelSystem* tank = currentTank()) showFill(*tank);
}

void GasStationRefilPanel::showFill(const FuelSystem& tank) {
  if (eng::Image* img = refuelingImage.get()) img->setFillAmount(tank.fill());
}

void GasStationRefilPanel::RefilFuel() {
  FuelSystem* tank = currentTank();
  // A press during a running refill is dropped, so this panel never has two sequences adding fuel.
  if (!tank || refilling()) return;
  refill_ = startSequence(refill(tank));
}

eng::Sequence<> GasStationRefilPanel::refill(eng::Ref<FuelSystem> tank) {
  setHeading(heading, "Refilling");
  showObject(closeBtn, false);
  showObject(refillBtn, false);
  // The reference is tested again after each frame's wait, as the tank may be gone by then. With a
  // capacity of 50 the loop ends once the level reaches 49.
  while (tank && tank->fuelTank < tank->fuelTankCapacity - 1) {
    const FuelWatch* watch = FuelWatch::current();
    const float rate = watch ? watch->refuelSpeed : 1.0f;
    tank->addFuel(rate * engine().time().delta());
    showFill(*tank);
    co_await eng::wait::endOfFrame();
  }
  co_await eng::wait::seconds(0.5f);
  if (FuelWatch* watch = FuelWatch::current()) watch->refuelFinished();
  setHeading(heading, "Refilling Complete");
  showObject(okBtn, true);
}
