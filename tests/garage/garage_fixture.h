#pragma once
// A data folder of the test's own for the garages file, the saved cases the tests share, and a
// printing of the lists that the independent checker prints too (a null element is "none").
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
