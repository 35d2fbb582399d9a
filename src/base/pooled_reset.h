#pragma once
// What Resetter asks of a pooled object's own components when the population spawner reuses
// it. The traffic and pedestrian library's components implement these (a component found on the
// object by the interface, no registration); an object without one is left as it is.
class CivilianReset {
 public:
  virtual ~CivilianReset() = default;
  // Back to full health, standing (a pedestrian tagged "NPC").
  virtual void resetCivilianHealth() = 0;
};

class TrafficCarReset {
 public:
  virtual ~TrafficCarReset() = default;
  // Back to its undamaged state on its path (a car tagged "TrafficCar").
  virtual void resetTrafficCar() = 0;
};
