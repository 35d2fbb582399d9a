#pragma once
// The records of the saved garages file, members in the order the file writes them. A list that
// is none (after a reset) is written as a null reference, unlike an empty list. An element of a
// list may be none too: the platform's lists of records hold null elements, and its serialiser
// writes them; they keep their place.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/value_type.h"

struct WareHouse {
  std::optional<std::vector<int32_t>> availableVehicles;  // vehicle indices
  bool operator==(const WareHouse&) const = default;
  // So scripts read the manager's lists as data (none is null).
  static void describe(eng::RecordBuilder<WareHouse>& b) {
    b.field("availableVehicles", &WareHouse::availableVehicles);
  }
};

struct PlayerGarage {
  int32_t parkedVehicle = 0;  // vehicle index
  bool operator==(const PlayerGarage&) const = default;
  static void describe(eng::RecordBuilder<PlayerGarage>& b) {
    b.field("parkedVehicle", &PlayerGarage::parkedVehicle);
  }
};

using WareHouseList = std::vector<std::optional<WareHouse>>;
using PlayerGarageList = std::vector<std::optional<PlayerGarage>>;

struct SaveData {
  std::optional<WareHouseList> warehouses;
  std::optional<PlayerGarageList> playerGarages;
  bool operator==(const SaveData&) const = default;
};
