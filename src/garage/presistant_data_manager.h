#pragma once
// Keeps the player's warehouses and garages in "stats.dat" in the per-app data folder.
//
// A persistent service: the first instance becomes `instance` and survives scene loads; a later
// duplicate destroys its own object. `LoadGame` runs once, before the manager's first update.
// Operations (bindable by name): LoadGame, SaveGame, ResetData. State: warehouses and
// playerGarages, as lists of records ({"availableVehicles": [...]}, {"parkedVehicle": n}), null
// while none.
//
// A file that cannot be read or decoded, for whatever reason (running out of memory included),
// counts as missing (empty lists); it is moved aside with a log line, so the next save never
// overwrites it. Saving replaces the file whole or not at all. Loading and saving first remove
// the temporary files that saves killed midway left beside the file (each with a log line).
#include <optional>
#include <string>
#include <vector>

#include "garage/save_data.h"
#include "platform/core/component.h"

class PresistantDataManager : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);
  static inline eng::Ref<PresistantDataManager> instance;

  // None after ResetData, until the next LoadGame.
  // Elements may be none: files the platform's serialiser wrote can hold null ones.
  std::optional<WareHouseList> warehouses;
  std::optional<PlayerGarageList> playerGarages;

  void LoadGame();
  void SaveGame();
  void ResetData();

  // The data folder followed by "/stats.dat".
  static std::string filePath();

 protected:
  void onCreate() override;
  void onStart() override;
};
