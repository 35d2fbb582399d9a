#pragma once
// The player's fleet in an open-world scene: every vehicle the player may drive, in the order of
// their vehicleIndexInGame (the vehicle kit's CarComponents), for quest parts that need a
// vehicle, the route guidance, the garage bays and refuelling the whole fleet after an ad.
//
// `Instance` is the first controller created while none is live; a later one is ignored (its
// list is not used).
//
// GetNearestVehicle: the vehicle with the least straight-line distance from the game manager's
// ActivePlayer, scanning in order from a best distance of 2^31 and taking only strictly nearer
// ones (the first of equally near vehicles wins). With no game manager, no ActivePlayer or an
// empty list it answers null (a caller must not rely on a vehicle then).
//
// Scene fields: playerVehicles (objects).
// Hooks: onCreate.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

class PlayerVehiclesController : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<PlayerVehiclesController> Instance;

  std::vector<eng::ObjectRef> playerVehicles;

  eng::SceneObject* GetNearestVehicle() const;
  eng::ObjectRef nearestVehicle() const { return GetNearestVehicle(); }

 protected:
  void onCreate() override;
};
