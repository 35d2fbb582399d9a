// Fuzz target: bytes of a garages file. Every input is either refused with a format error or
// decoded; what decodes must encode and decode again to the same lists.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "garage/save_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SaveData d;
  try {
    d = decodeSaveData({data, size});
  } catch (const SaveDataFormatError&) {
    return 0;
  }
  std::vector<uint8_t> again;
  encodeSaveData(d, again);
  if (!(decodeSaveData(again) == d)) std::abort();
  return 0;
}
