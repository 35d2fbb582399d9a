#pragma once
// What the gas-station components ask of the scene's game manager, which implements this and
// holds Seam<RefuelHost> (core/seam.h) while it is the scene's manager. With none attached the
// stations do nothing.
class FuelSystem;

class RefuelHost {
 public:
  virtual ~RefuelHost() = default;
  // Shows or hides the refuelling button.
  virtual void RefuelingInitiator(bool show) = 0;
  // The tank of the vehicle the player drives; null on foot.
  virtual FuelSystem* refuelTank() const = 0;
  // Fuel units a refill adds per second of game time.
  virtual float refuelRate() const = 0;
  // A station refill has finished: the low-fuel panel may be raised again.
  virtual void refuelFinished() = 0;
};
