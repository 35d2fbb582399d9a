// The manager of the garages file in an engine: load at start, save, reset, duplicates and
// broken files.
#include "garage/presistant_data_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>

#include "failing_allocations.h"
#include "garage/register_garage_types.h"
#include "garage/save_data_file.h"
#include "garage_fixture.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/files/atomic_file.h"

namespace {

using garage_testing::DataFolder;
using garage_testing::house;

// Runs a PresistantDataManager in a real engine and checks how it loads, saves, resets and refuses
// stats.dat. create() gives a manager that has not had a frame yet, and start() also takes the
// first frame, during which the file is loaded. A second start() stands for restarting the game:
// the engine is replaced while the data folder stays. Tests therefore put their files in place
// before that frame, then compare the lists, the log and the folder's contents.
class ManagerTest : public ::testing::Test {
 protected:
  // The log is shared by all tests in the process, so old entries would satisfy the contains()
  // checks or break the test that expects no entries.
  void SetUp() override { eng::Log::clear(); }
  // A fresh engine with one manager, before its first frame.
  PresistantDataManager* create() {
    // The assignment destroys any earlier engine, so manager pointers from a previous create() or
    // start() must not be used afterwards.
    engine_ = std::make_unique<eng::Engine>();
    return engine_->createObject("Persistent")->addComponent<PresistantDataManager>();
  }
  // The same once it has taken its first frame: a game start.
  PresistantDataManager* start() {
    PresistantDataManager* m = create();
    engine_->step(0.02f);
    return m;
  }
  void put(const std::string& name, std::span<const uint8_t> bytes) const {
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before put() returns.
    std::ofstream(data_.file(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::string> namesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& n : data_.names())
      if (n.starts_with(prefix)) out.push_back(n);
    return out;
  }
  // A refused file: empty lists, a warning naming `fault`, the file moved aside whole.
  void expectRefused(PresistantDataManager* m, const std::string& fault,
                     std::span<const uint8_t> bytes) const {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(m->warehouses && m->playerGarages);
    EXPECT_TRUE(m->warehouses->empty());
    EXPECT_TRUE(m->playerGarages->empty());
    EXPECT_TRUE(eng::Log::contains("stats.dat could not be read", eng::LogLevel::Warning));
    EXPECT_TRUE(eng::Log::contains(fault, eng::LogLevel::Warning)) << fault;
    EXPECT_FALSE(std::filesystem::exists(data_.file("stats.dat")));
    const auto aside = namesStartingWith("stats.dat.corrupt-");
    // Exactly one file must have been moved aside, and the check has to stop here otherwise,
    // because aside[0] is read next.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(eng::testing::readAll(data_.file(aside[0])), std::string(bytes.begin(), bytes.end()));
  }
  // Throws when the file is absent or cannot be read, and decodeSaveData throws on a bad layout,
  // so a plain call already proves that a readable save exists. The read is given a limit of 1 <<
  // 20, or 1,048,576 bytes.
  SaveData onDisk() const {
    std::string error;
    auto bytes = eng::readWholeFile(data_.file("stats.dat"), 1 << 20, &error);
    if (!bytes) throw std::runtime_error("no file: " + error);
    return decodeSaveData(*bytes);
  }
  // Declared before engine_, so it is destroyed after it: the engine and its manager go while the
  // folder object still exists.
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
  // Three different warehouses: one with vehicles, one with an empty list and one with no list at
  // all. The last two must not turn into each other on the way through the file.
  m->warehouses = WareHouseList{house({4, 1, 9}), house({}), WareHouse{std::nullopt}};
  m->playerGarages = PlayerGarageList{PlayerGarage{2}, PlayerGarage{0}, PlayerGarage{7}};
  // Copies, because the next start() destroys the manager that holds the originals.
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
  // One element is added so that a kept list can be told from a fresh empty one.
  m->warehouses->push_back(house({3}));
  m->ResetData();
  EXPECT_TRUE(eng::Log::contains("No save data to delete.", eng::LogLevel::Error));
  ASSERT_TRUE(m->warehouses);
  EXPECT_EQ(m->warehouses->size(), 1u);
  EXPECT_TRUE(m->playerGarages);
}

TEST_F(ManagerTest, ResetDeletesTheFileAndUnsetsBothLists) {
  PresistantDataManager* m = start();
  // Without a file ResetData() logs an error and keeps the lists, so one has to be saved first.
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
  // Null lists in the file come back as empty lists, not unset ones, so after a load both can be
  // used without a check.
  m->LoadGame();
  ASSERT_TRUE(m->warehouses && m->playerGarages);
  EXPECT_TRUE(m->warehouses->empty());
  EXPECT_TRUE(m->playerGarages->empty());
}

TEST_F(ManagerTest, ASecondManagerDestroysItsOwnObject) {
  PresistantDataManager* first = start();
  eng::SceneObject* dup = engine_->createObject("Again");
  dup->addComponent<PresistantDataManager>();
  // The second manager finds the first one in place during this frame and removes its own object,
  // so dup must not be used after it.
  engine_->step(0.02f);
  EXPECT_EQ(PresistantDataManager::instance.get(), first);
  EXPECT_EQ(engine_->find("Again"), nullptr);
  EXPECT_NE(engine_->find("Persistent"), nullptr);
}

TEST_F(ManagerTest, ABrokenFileIsMovedAsideAndNeverOverwritten) {
  {
    // The inner block closes the stream, so the text is on disk before the manager reads it.
    std::ofstream out(data_.file("stats.dat"), std::ios::binary);
    out << "not a save at all";
  }
  PresistantDataManager* m = start();
  EXPECT_TRUE(m->warehouses && m->warehouses->empty());
  EXPECT_TRUE(eng::Log::contains("stats.dat could not be read", eng::LogLevel::Warning));
  // This writes a new stats.dat after the refusal. The old text must survive in the file moved
  // aside, and onDisk() below shows that the new file is readable.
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

// The platform's serialiser wrote this file, with null warehouses and garages.
TEST_F(ManagerTest, NullElementsLoadInTheirPlacesAndSaveBackAsTheyWere) {
  const std::vector<uint8_t> theirs = garage_testing::seedFile("mono-null-elements.dat");
  put("stats.dat", theirs);
  PresistantDataManager* m = start();
  EXPECT_TRUE(eng::Log::contains("Game data loaded!"));
  ASSERT_TRUE(m->warehouses && m->playerGarages);
  // A nullopt element is a missing warehouse, while WareHouse{std::nullopt} is a warehouse without
  // a vehicle list. Both must keep their positions.
  EXPECT_EQ(*m->warehouses, (WareHouseList{house({8, 1, 4, 2}), std::nullopt, std::nullopt,
                                           WareHouse{std::nullopt}}));
  EXPECT_EQ(*m->playerGarages,
            (PlayerGarageList{std::nullopt, PlayerGarage{7}, std::nullopt, std::nullopt}));
  EXPECT_TRUE(namesStartingWith("stats.dat.corrupt-").empty());
  m->SaveGame();
  EXPECT_EQ(eng::testing::readAll(data_.file("stats.dat")),
            std::string(theirs.begin(), theirs.end()));
}

TEST_F(ManagerTest, AFileWhoseSharedObjectsWouldMultiplyIsRefused) {
  // 256 slots name one warehouse of 256 vehicles, so copying it into each slot would make 256 *
  // 256 = 65,536 vehicles out of a small file.
  const std::vector<uint8_t> bytes = garage_testing::sharedObjects(256, 1, 256);
  put("stats.dat", bytes);
  PresistantDataManager* m = start();
  expectRefused(m, "objects referred to from many places", bytes);
}

// A good file, but memory runs out while it is read: left in place, it would fail the game at
// every start, so it is refused like a damaged one.
TEST_F(ManagerTest, RunningOutOfMemoryWhileReadingRefusesTheFile) {
  // 150,000 vehicles take about 600,000 bytes in the file, under the 1,048,576 allowed below, but
  // 2,400,000 bytes as 16-byte values, which is over it.
  std::vector<uint8_t> bytes;
  encodeSaveData(
      SaveData{WareHouseList{house(std::vector<int32_t>(150000, 3))}, PlayerGarageList{}}, bytes);
  put("stats.dat", bytes);
  // create() and not start(), so the engine is built with normal memory and only the loading frame
  // runs under the limit.
  PresistantDataManager* m = create();
  const size_t refusedBefore = garage_testing::FailingAllocations::refused();
  {
    // The file's bytes fit; the reader's values for them (16 bytes each) do not.
    garage_testing::FailingAllocations outOfMemory(1u << 20);
    ASSERT_NO_THROW(engine_->step(0.02f));
  }
  // Proves that an allocation really was refused, so the test cannot pass merely because the limit
  // was never reached.
  EXPECT_GT(garage_testing::FailingAllocations::refused(), refusedBefore);
  expectRefused(m, "not enough memory", bytes);
}

// A save killed midway leaves its temporary file; the next load or save removes it, and nothing
// else beside the file.
TEST_F(ManagerTest, LoadingOrSavingRemovesWhatKilledSavesLeft) {
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "save" : "load");
    // Cleared each round, or the removal message from the load round would satisfy the check in
    // the save round.
    eng::Log::clear();
    eng::testing::writeAll(data_.file("stats.dat.tmp-31337"), "half a sa");
    // Two files that must stay: this one has no number after tmp-, and the next belongs to another
    // file name.
    eng::testing::writeAll(data_.file("stats.dat.tmp-notapid"), "someone else's");
    eng::testing::writeAll(data_.file("garages.dat.tmp-31337"), "someone else's");
    PresistantDataManager* m = create();
    // The save round takes no frame, so the removal must come from SaveGame() itself and not from
    // the load at start.
    if (save)
      m->SaveGame();
    else
      engine_->step(0.02f);
    EXPECT_FALSE(std::filesystem::exists(data_.file("stats.dat.tmp-31337")));
    EXPECT_TRUE(
        eng::Log::contains("removed stats.dat.tmp-31337, left by a save that did not finish"));
    EXPECT_TRUE(std::filesystem::exists(data_.file("stats.dat.tmp-notapid")));
    EXPECT_TRUE(std::filesystem::exists(data_.file("garages.dat.tmp-31337")));
  }
}

TEST_F(ManagerTest, OperationsAreBoundByName) {
  // A registry of its own, so the operations found can only come from the call below.
  eng::TypeRegistry r;
  registerGarageTypes(r);
  const eng::TypeInfo* t = r.find("PresistantDataManager");
  ASSERT_NE(t, nullptr);
  for (const char* op : {"LoadGame", "SaveGame", "ResetData"})
    EXPECT_TRUE(t->hasOp(eng::Name(op))) << op;
}

}  // namespace

namespace {

// What scripts read: the lists as data, a list or an element that is none as null, at every
// depth.
TEST_F(ManagerTest, TheListsReadAsStateForScripts) {
  registerGarageTypes(eng::TypeRegistry::global());
  PresistantDataManager* m = start();
  m->warehouses = WareHouseList{house({4, 1}), WareHouse{std::nullopt}, std::nullopt};
  m->playerGarages = PlayerGarageList{PlayerGarage{2}};
  m->SaveGame();
  m = start();
  // Captures m by reference, so it reads whichever manager m points to when called.
  auto shown = [&](const char* state) { return m->type().findState(state)->toText(m); };
  EXPECT_EQ(shown("warehouses"),
            R"([{"availableVehicles":[4,1]},{"availableVehicles":null},null])");
  EXPECT_EQ(shown("playerGarages"), R"([{"parkedVehicle":2}])");
  m->ResetData();
  // An unset list reads as null, where an empty one would be a list without elements.
  EXPECT_EQ(shown("warehouses"), "null");
  EXPECT_EQ(shown("playerGarages"), "null");
}

}  // namespace
