#pragma once
// A data folder of the test's own for the garages file, the saved cases the tests share, a
// printing of the lists that the independent checker prints too (a null element is "none"), and
// streams that share objects.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "garage/save_data.h"
#include "garage/save_data_file.h"
#include "platform/nrbf/nrbf_reader.h"
#include "platform/nrbf/nrbf_writer.h"
#include "platform/prefs/temp_folder.h"
#include "platform/settings/settings.h"

namespace garage_testing {

class DataFolder {
 public:
  DataFolder() { eng::Settings::instance().set("dataFolder", folder_.path().string()); }
  ~DataFolder() { eng::Settings::instance().reset(); }
  std::string file(const std::string& name) const { return folder_.file(name); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder_.path()))
      out.push_back(e.path().filename().string());
    return out;
  }

 private:
  eng::testing::TempFolder folder_;
};

inline WareHouse house(std::vector<int32_t> v) {
  return WareHouse{std::move(v)};
}

// The cases the checker knows by name, with the values it fills them with.
inline std::vector<std::pair<std::string, SaveData>> namedCases() {
  using Houses = WareHouseList;
  using Garages = PlayerGarageList;
  return {
      {"empty", SaveData{Houses{}, Garages{}}},
      {"several", SaveData{Houses{house({0, 3, 7}), house({2}), house({5, 1, -4, 2147483647})},
                           Garages{PlayerGarage{4}, PlayerGarage{-1}, PlayerGarage{9}}}},
      {"empty-inner", SaveData{Houses{house({}), house({6})}, Garages{}}},
      {"null-inner",
       SaveData{Houses{house({1, 2}), WareHouse{std::nullopt}}, Garages{PlayerGarage{3}}}},
      {"null-lists", SaveData{std::nullopt, std::nullopt}},
      // Lists that hold exactly what was added, one by one: theirs are then ours byte for byte.
      {"null-elements",
       SaveData{Houses{house({8, 1, 4, 2}), std::nullopt, std::nullopt, WareHouse{std::nullopt}},
                Garages{std::nullopt, PlayerGarage{7}, std::nullopt, std::nullopt}}},
      // Theirs holds one warehouse twice, one list of vehicles in two warehouses and one garage
      // twice; ours, copies.
      {"shared", SaveData{Houses{house({3, 5}), house({3, 5}), house({3, 5})},
                          Garages{PlayerGarage{1}, PlayerGarage{1}}}},
  };
}

// A seed file of the garages file's fuzz corpus, some of them written by the platform's own
// serialiser (mono-*.dat).
inline std::vector<uint8_t> seedFile(const std::string& name) {
  const char* src = std::getenv("DT_SOURCE_DIR");
  if (!src) throw std::runtime_error("DT_SOURCE_DIR is not set: the seed files cannot be found");
  std::ifstream in(std::string(src) + "/fuzz/corpus/nrbf/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("no seed file " + name);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline std::vector<uint8_t> encoded(const std::string& name) {
  for (const auto& [n, data] : namedCases()) {
    if (n != name) continue;
    std::vector<uint8_t> bytes;
    encodeSaveData(data, bytes);
    return bytes;
  }
  throw std::runtime_error("no case " + name);
}

// A stream the game never writes, in which objects are shared: `slots` warehouse slots over
// `houses` warehouse objects (slot i names house i % houses), every house naming one list of
// `vehicles` vehicles (0, 1, 2, ...), and no garages. Built record by record with the classes
// our own files describe.
inline std::vector<uint8_t> sharedObjects(uint32_t slots, uint32_t houses, uint32_t vehicles) {
  eng::nrbf::ClassInfo saveData, house, houseList, intList;
  const eng::nrbf::Document ours = eng::nrbf::Reader::read(encoded("several"));
  for (const eng::nrbf::ClassInfo& c : ours.classes()) {
    if (c.name == "SaveData") saveData = c;
    if (c.name == "WareHouse") house = c;
    if (c.name.find("List`1[[WareHouse") != std::string::npos) houseList = c;
    if (c.name.find("List`1[[System.Int32") != std::string::npos) intList = c;
  }
  eng::nrbf::Writer w;
  const int32_t root = w.nextId(), lib = w.nextId(), list = w.nextId(), array = w.nextId();
  w.header(root);
  w.library(lib, kGameLibraryName);
  w.beginClass(root, saveData);
  w.reference(list);
  w.null();
  w.beginClass(list, houseList);
  w.reference(array);
  w.int32(static_cast<int32_t>(slots));
  w.int32(static_cast<int32_t>(slots));
  w.classArray(array, slots, "WareHouse", lib);
  const int32_t firstHouse = array + 1;
  for (uint32_t i = 0; i < slots; ++i) w.reference(firstHouse + static_cast<int32_t>(i % houses));
  for (uint32_t i = 0; i < houses; ++i) w.nextId();
  const int32_t vehicleList = w.nextId(), vehicleArray = w.nextId();
  for (uint32_t i = 0; i < houses; ++i) {
    w.beginClass(firstHouse + static_cast<int32_t>(i), house);
    w.reference(vehicleList);
  }
  w.beginClass(vehicleList, intList);
  w.reference(vehicleArray);
  w.int32(static_cast<int32_t>(vehicles));
  w.int32(static_cast<int32_t>(vehicles));
  std::vector<int32_t> v(vehicles);
  for (uint32_t i = 0; i < vehicles; ++i) v[i] = static_cast<int32_t>(i);
  w.int32Array(vehicleArray, v);
  w.messageEnd();
  return w.bytes();
}

inline std::string dump(const SaveData& d) {
  std::string s = "warehouses=";
  if (!d.warehouses) {
    s += "null";
  } else {
    s += "[";
    for (size_t i = 0; i < d.warehouses->size(); ++i) {
      if (i) s += ",";
      if (!(*d.warehouses)[i]) {
        s += "none";
        continue;
      }
      const auto& v = (*d.warehouses)[i]->availableVehicles;
      if (!v) {
        s += "null";
        continue;
      }
      s += "[";
      for (size_t j = 0; j < v->size(); ++j) s += (j ? "," : "") + std::to_string((*v)[j]);
      s += "]";
    }
    s += "]";
  }
  s += " garages=";
  if (!d.playerGarages) return s + "null";
  s += "[";
  for (size_t i = 0; i < d.playerGarages->size(); ++i) {
    const auto& g = (*d.playerGarages)[i];
    s += (i ? "," : "") + (g ? std::to_string(g->parkedVehicle) : std::string("none"));
  }
  return s + "]";
}

}  // namespace garage_testing
