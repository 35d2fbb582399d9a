/*
 * Links one garage bay to a saved vehicle index. At start the index is looked up in the fleet and
 * that vehicle is placed and shown; afterwards the trigger handlers track who is inside, with -1
 * as the mark of an empty bay that may accept a vehicle.
 */
#include "garage/garage_container.h"

#include "base/saved_keys.h"
#include "core/player_vehicles_controller.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/vehicles/car_components.h"

void GarageContainer::describe(eng::TypeBuilder& t) {
  t.field("garageNumber", &GarageContainer::garageNumber)
      .field("spawnPoint", &GarageContainer::spawnPoint)
      .state("parkedVehilceIndex", &GarageContainer::parkedVehilceIndex);
}

void GarageContainer::onStart() {
  parkedVehilceIndex = SavedKeys::G(garageNumber).get();
  // An empty bay ends here quietly; cast to size_t below, -1 would become a huge index and log the
  // warning.
  if (parkedVehilceIndex < 0) return;
  const PlayerVehiclesController* fleet = PlayerVehiclesController::Instance.get();
  const auto* vehicles = fleet ? &fleet->playerVehicles : nullptr;
  eng::SceneObject* parked = vehicles && static_cast<size_t>(parkedVehilceIndex) < vehicles->size()
                                 ? (*vehicles)[static_cast<size_t>(parkedVehilceIndex)].get()
                                 : nullptr;
  if (!parked) {
    eng::Log::warning("GarageContainer: bay " + std::to_string(garageNumber) + " holds vehicle " +
                      std::to_string(parkedVehilceIndex) +
                      ", which the fleet does not have; the bay is empty");
    // Only the memory is cleared, so the bay can accept a vehicle while the saved key stays until
    // one enters.
    parkedVehilceIndex = -1;
    return;
  }
  // With no spawnPoint the vehicle is shown where it already stands.
  if (const eng::SceneObject* spot = spawnPoint.get())
    parked->transform().setPositionAndRotation(spot->transform().position(),
                                               spot->transform().rotation());
  parked->setActive(true);
}

void GarageContainer::onTriggerEnter(eng::Collider& other) {
  eng::SceneObject& body = other.bodyObject();
  // While a vehicle is held, a second one entering changes neither the index nor the key.
  if (parkedVehilceIndex != -1 || !body.compareTag("Vehicle")) return;
  const auto* fittings = body.getComponentInParent<eng::CarComponents>();
  if (!fittings) return;
  parkedVehilceIndex = fittings->vehicleIndexInGame;
  SavedKeys::G(garageNumber).set(parkedVehilceIndex);
}

void GarageContainer::onTriggerExit(eng::Collider& other) {
  if (parkedVehilceIndex != -1 && other.bodyObject().compareTag("Vehicle")) parkedVehilceIndex = -1;
}
