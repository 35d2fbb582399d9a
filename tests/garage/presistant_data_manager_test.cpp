// The manager of the garages file in an engine: load at start, save, reset, duplicates and
// broken files.
#include "garage/presistant_data_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "garage/register_garage_types.h"
#include "garage/save_data_file.h"
#include "garage_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/files/atomic_file.h"

namespace {

using garage_testing::DataFolder;
using garage_testing::house;

class ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::clear(); }
  // A fresh engine with one manager that has taken its first frame: a game start.
  PresistantDataManager* start() {
    engine_ = std::make_unique<eng::Engine>();
    PresistantDataManager* m =
        engine_->createObject("Persistent")->addComponent<PresistantDataManager>();
    engine_->step(0.02f);
    return m;
  }
  SaveData onDisk() const {
    std::string error;
    auto bytes = eng::readWholeFile(data_.file("stats.dat"), 1 << 20, &error);
    if (!bytes) throw std::runtime_error("no file: " + error);
    return decodeSaveData(*bytes);
  }
  DataFolder data_;
  std::unique_ptr<eng::Engine> engine_;
};

TEST_F(ManagerTest, FirstStartWithoutAFileGivesEmptyListsQuietly) {
  PresistantDataManager* m = start();
  ASSERT_TRUE(m->warehouses && m->playerGarages);
  EXPECT_TRUE(m->warehouses->empty());
  EXPECT_TRUE(m->playerGarages->empty());
  EXPECT_TRUE(eng::Log::entries().empty());
  EXPECT_EQ(PresistantDataManager::instance.get(), m);
}

TEST_F(ManagerTest, SaveRestartLoadGivesTheSameListsInOrder) {
  PresistantDataManager* m = start();
  m->warehouses = std::vector<WareHouse>{house({4, 1, 9}), house({}), WareHouse{std::nullopt}};
  m->playerGarages = std::vector<PlayerGarage>{{2}, {0}, {7}};
  const auto houses = m->warehouses;
  const auto garages = m->playerGarages;
  m->SaveGame();

  m = start();  // the old engine and its manager are gone
  EXPECT_EQ(m->warehouses, houses);
  EXPECT_EQ(m->playerGarages, garages);
  EXPECT_TRUE(eng::Log::contains("Game data loaded!"));
}

TEST_F(ManagerTest, ResetWithoutAFileLogsAndKeepsTheLists) {
  PresistantDataManager* m = start();
  m->warehouses->push_back(house({3}));
  m->ResetData();
  EXPECT_TRUE(eng::Log::contains("No save data to delete.", eng::LogLevel::Error));
  ASSERT_TRUE(m->warehouses);
  EXPECT_EQ(m->warehouses->size(), 1u);
  EXPECT_TRUE(m->playerGarages);
}

TEST_F(ManagerTest, ResetDeletesTheFileAndUnsetsBothLists) {
  PresistantDataManager* m = start();
  m->SaveGame();
  ASSERT_TRUE(std::filesystem::exists(data_.file("stats.dat")));
  m->ResetData();
  EXPECT_FALSE(std::filesystem::exists(data_.file("stats.dat")));
  EXPECT_FALSE(m->warehouses);
  EXPECT_FALSE(m->playerGarages);
  EXPECT_TRUE(eng::Log::contains("Data reset complete!"));
}

TEST_F(ManagerTest, SaveAfterResetWritesNullListsThatLoadAsEmpty) {
  PresistantDataManager* m = start();
  m->SaveGame();
  m->ResetData();
  m->SaveGame();
  const SaveData written = onDisk();
  EXPECT_FALSE(written.warehouses);
  EXPECT_FALSE(written.playerGarages);
  m->LoadGame();
  ASSERT_TRUE(m->warehouses && m->playerGarages);
  EXPECT_TRUE(m->warehouses->empty());
  EXPECT_TRUE(m->playerGarages->empty());
}

TEST_F(ManagerTest, ASecondManagerDestroysItsOwnObject) {
  PresistantDataManager* first = start();
  eng::SceneObject* dup = engine_->createObject("Again");
  dup->addComponent<PresistantDataManager>();
  engine_->step(0.02f);
  EXPECT_EQ(PresistantDataManager::instance.get(), first);
  EXPECT_EQ(engine_->find("Again"), nullptr);
  EXPECT_NE(engine_->find("Persistent"), nullptr);
}

TEST_F(ManagerTest, ABrokenFileIsMovedAsideAndNeverOverwritten) {
  {
    std::ofstream out(data_.file("stats.dat"), std::ios::binary);
    out << "not a save at all";
  }
  PresistantDataManager* m = start();
  EXPECT_TRUE(m->warehouses && m->warehouses->empty());
  EXPECT_TRUE(eng::Log::contains("stats.dat could not be read", eng::LogLevel::Warning));
  m->SaveGame();
  std::string aside;
  for (const std::string& n : data_.names())
    if (n.starts_with("stats.dat.corrupt-")) aside = n;
  ASSERT_FALSE(aside.empty());
  std::ifstream in(data_.file(aside));
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "not a save at all");
  EXPECT_NO_THROW(onDisk());
}

TEST_F(ManagerTest, OperationsAreBoundByName) {
  eng::TypeRegistry r;
  registerGarageTypes(r);
  const eng::TypeInfo* t = r.find("PresistantDataManager");
  ASSERT_NE(t, nullptr);
  for (const char* op : {"LoadGame", "SaveGame", "ResetData"})
    EXPECT_TRUE(t->hasOp(eng::Name(op))) << op;
}

}  // namespace

namespace {

// What scripts read: the lists as data, a list that is none as null, at every depth.
TEST_F(ManagerTest, TheListsReadAsStateForScripts) {
  registerGarageTypes(eng::TypeRegistry::global());
  PresistantDataManager* m = start();
  m->warehouses = std::vector<WareHouse>{house({4, 1}), WareHouse{std::nullopt}};
  m->playerGarages = std::vector<PlayerGarage>{{2}};
  m->SaveGame();
  m = start();
  auto shown = [&](const char* state) { return m->type().findState(state)->toText(m); };
  EXPECT_EQ(shown("warehouses"), R"([{"availableVehicles":[4,1]},{"availableVehicles":null}])");
  EXPECT_EQ(shown("playerGarages"), R"([{"parkedVehicle":2}])");
  m->ResetData();
  EXPECT_EQ(shown("warehouses"), "null");
  EXPECT_EQ(shown("playerGarages"), "null");
}

}  // namespace
