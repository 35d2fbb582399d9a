#pragma once
// The records of the saved garages file, members in the order the file writes them. A list that
// is none (after a reset) is written as a null reference, unlike an empty list. An element of a
// list may be none too: the platform's lists of records hold null elements, and its serialiser
// writes them; they keep their place.
#include <cstdint>
#include <optional>
#include <vector>

struct WareHouse {
  std::optional<std::vector<int32_t>> availableVehicles;  // vehicle indices
  bool operator==(const WareHouse&) const = default;
};

struct PlayerGarage {
  int32_t parkedVehicle = 0;  // vehicle index
  bool operator==(const PlayerGarage&) const = default;
};

using WareHouseList = std::vector<std::optional<WareHouse>>;
using PlayerGarageList = std::vector<std::optional<PlayerGarage>>;

struct SaveData {
  std::optional<WareHouseList> warehouses;
  std::optional<PlayerGarageList> playerGarages;
  bool operator==(const SaveData&) const = default;
};
