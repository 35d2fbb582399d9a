#pragma once
// The saved garages file's bytes: `SaveData` in the binary object stream format, each list
// written as the platform's generic list class (members "_items", "_size", "_version"). Null
// elements of a list are written as the format's null records, in their place.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "garage/save_data.h"

// The game's code library as the file names it; class names in the file are qualified by it.
inline constexpr std::string_view kGameLibraryName =
    "DriveTown, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

class SaveDataFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The encoding of `d` into `out` (replacing what it held). The lists are only read: the manager
// that owns them lends them for the write.
void encodeSaveData(const std::optional<WareHouseList>& warehouses,
                    const std::optional<PlayerGarageList>& playerGarages,
                    std::vector<uint8_t>& out);
inline void encodeSaveData(const SaveData& d, std::vector<uint8_t>& out) {
  encodeSaveData(d.warehouses, d.playerGarages, out);
}
// Throws SaveDataFormatError for bytes that are not a well-formed stream of the layout: a
// damaged stream, a class or member the layout does not have, a list whose "_size" exceeds its
// items, or lists that decode to more elements than the stream holds values (plus a small
// allowance): an object referred to from several places is decoded once and copied to each, and
// the copies may not make the lists larger than a file of that size could hold without them.
SaveData decodeSaveData(std::span<const uint8_t> bytes);
