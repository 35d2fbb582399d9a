#include "garage/presistant_data_manager.h"

#include <filesystem>
#include <new>

#include "garage/save_data_file.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/files/atomic_file.h"
#include "platform/os/data_folder.h"
#include "platform/settings/settings.h"

namespace {
// Far beyond any real save: a file this large is not ours.
constexpr size_t kMaxFileBytes = 4u << 20;
}  // namespace

void PresistantDataManager::describe(eng::TypeBuilder& t) {
  t.state("warehouses", &PresistantDataManager::warehouses)
      .state("playerGarages", &PresistantDataManager::playerGarages)
      .op("LoadGame", &PresistantDataManager::LoadGame)
      .op("SaveGame", &PresistantDataManager::SaveGame)
      .op("ResetData", &PresistantDataManager::ResetData);
}

std::string PresistantDataManager::filePath() {
  return eng::dataFile("stats.dat").string();
}

void PresistantDataManager::onCreate() {
  if (PresistantDataManager* first = instance.get(); first && first != this) {
    engine().destroy(&object());
    return;
  }
  instance = this;
  engine().dontDestroyOnLoad(&object());
}

void PresistantDataManager::onStart() {
  if (instance.get() == this) LoadGame();
}

namespace {
// Saves killed midway leave their temporary files beside the file; nothing else ever would
// remove them.
void removeLeftoverTemporaries(const std::string& path) {
  for (const std::string& name : eng::removeStaleTemporaries(path))
    eng::Log::info("removed " + name + ", left by a save that did not finish");
}
}  // namespace

void PresistantDataManager::LoadGame() {
  const std::string path = filePath();
  removeLeftoverTemporaries(path);
  warehouses.emplace();
  playerGarages.emplace();
  std::string error;
  // Whatever goes wrong while reading, running out of memory included, refuses the file: left
  // where it is, it would fail the same way at every start.
  try {
    std::optional<std::vector<uint8_t>> bytes = eng::readWholeFile(path, kMaxFileBytes, &error);
    if (!bytes && error.empty()) return;  // first start: no file yet
    if (bytes) {
      SaveData d = decodeSaveData(*bytes);
      // A file saved after a reset holds null lists; the game goes on with empty ones.
      if (d.warehouses) warehouses = std::move(*d.warehouses);
      if (d.playerGarages) playerGarages = std::move(*d.playerGarages);
      eng::Log::info("Game data loaded!");
      return;
    }
  } catch (const std::bad_alloc&) {
    error = "not enough memory to read it";
  } catch (const std::exception& e) {
    error = e.what();
  }
  warehouses.emplace();
  playerGarages.emplace();
  std::string moveError;
  const std::string movedTo = eng::moveAside(path, &moveError);
  eng::Log::warning("stats.dat could not be read (" + error + "); " +
                    (movedTo.empty() ? moveError : "moved aside to " + movedTo) +
                    "; starting with empty lists");
}

void PresistantDataManager::SaveGame() {
  const std::string path = filePath();
  removeLeftoverTemporaries(path);
  std::vector<uint8_t> bytes;
  encodeSaveData(warehouses, playerGarages, bytes);
  std::string error;
  if (!eng::writeFileAtomically(path, bytes, &error))
    eng::Log::warning("stats.dat was not saved: " + error);
}

void PresistantDataManager::ResetData() {
  const std::string path = filePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    eng::Log::error("No save data to delete.");
    return;
  }
  if (!std::filesystem::remove(path, ec)) {
    eng::Log::warning("stats.dat could not be deleted: " + ec.message());
    return;
  }
  warehouses.reset();
  playerGarages.reset();
  eng::Log::info("Data reset complete!");
}
