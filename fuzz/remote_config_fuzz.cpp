// A remote-configuration server's answer from arbitrary bytes, read as the game reads it: the
// document of values (RemoteConfigService::parseDocument), then the game-data text under its key.
// Each is either read or refused with a fault; never a crash, and a record read writes back to a
// text that reads as the same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/remote_config_service.h"
#include "services/server_game_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  std::string fault;
  const auto values = eng::RemoteConfigService::parseDocument(body, fault);
  if (!values) {
    if (fault.empty()) __builtin_trap();  // refused without saying why
    return 0;
  }
  const auto it = values->find("NimbrelConfigData");
  if (it == values->end()) return 0;
  std::string why;
  const std::optional<ServerGameData> d = parseServerGameData(it->second, why);
  if (!d) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  std::string again;
  const std::optional<ServerGameData> back = parseServerGameData(toJson(*d), again);
  if (!back || !(*back == *d)) __builtin_trap();
  return 0;
}
