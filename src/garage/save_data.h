#pragma once
// The records of the saved garages file, members in the order the file writes them. A list that
// is none (after a reset) is written as a null reference, unlike an empty list.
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

struct SaveData {
  std::optional<std::vector<WareHouse>> warehouses;
  std::optional<std::vector<PlayerGarage>> playerGarages;
  bool operator==(const SaveData&) const = default;
};
