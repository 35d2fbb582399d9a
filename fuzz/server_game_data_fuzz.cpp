// The remote game-data text from arbitrary bytes: it either reads as a record, which writes back
// to a text that reads as the same record, or it is refused with a fault. Never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/server_game_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string fault;
  const std::optional<ServerGameData> d = parseServerGameData(text, fault);
  if (!d) {
    if (fault.empty()) __builtin_trap();  // refused without saying why
    return 0;
  }
  std::string again;
  const std::optional<ServerGameData> back = parseServerGameData(toJson(*d), again);
  if (!back || !(*back == *d)) __builtin_trap();  // the text form does not round-trip
  return 0;
}
