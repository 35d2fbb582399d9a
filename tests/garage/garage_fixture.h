#pragma once
// A data folder of the test's own for the garages file, the saved cases the tests share, and a
// printing of the lists that the independent checker prints too.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "garage/save_data.h"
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
  using Houses = std::vector<WareHouse>;
  using Garages = std::vector<PlayerGarage>;
  return {
      {"empty", SaveData{Houses{}, Garages{}}},
      {"several", SaveData{Houses{house({0, 3, 7}), house({2}), house({5, 1, -4, 2147483647})},
                           Garages{{4}, {-1}, {9}}}},
      {"empty-inner", SaveData{Houses{house({}), house({6})}, Garages{}}},
      {"null-inner", SaveData{Houses{house({1, 2}), WareHouse{std::nullopt}}, Garages{{3}}}},
      {"null-lists", SaveData{std::nullopt, std::nullopt}},
  };
}

inline std::string dump(const SaveData& d) {
  std::string s = "warehouses=";
  if (!d.warehouses) {
    s += "null";
  } else {
    s += "[";
    for (size_t i = 0; i < d.warehouses->size(); ++i) {
      if (i) s += ",";
      const auto& v = (*d.warehouses)[i].availableVehicles;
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
  for (size_t i = 0; i < d.playerGarages->size(); ++i)
    s += (i ? "," : "") + std::to_string((*d.playerGarages)[i].parkedVehicle);
  return s + "]";
}

}  // namespace garage_testing
