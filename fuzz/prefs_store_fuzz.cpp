// A damaged store file: the bytes of a real store, mutated, then opened, read and written. The
// store must never crash; it must either read the file or set it aside as found, with an error
// naming where it went; and a write it reports as saved must be there when the file is opened
// again. Built as a libFuzzer target with clang (-DDT_FUZZ=ON), and as a replay driver for ctest
// otherwise (fuzz_replay.cpp).
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/prefs_store.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  std::string bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// One private folder for the whole run, in memory where the system has such a folder: every
// input is opened and closed there, and closing a store syncs it to its disk.
const std::string& folder() {
  static const std::string* path = [] {
    std::error_code ec;
    fs::path base = "/dev/shm";
    if (!fs::is_directory(base, ec)) base = fs::temp_directory_path();
    std::string pattern = (base / "dt-prefs-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return new std::string(pattern);  // never destroyed: the exit handler below still needs it
  }();
  static const bool cleaned = [] {
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(*path, ignored);
    });
    return true;
  }();
  (void)cleaned;
  return *path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    eng::Log::setEcho(false);
    return true;
  }();
  (void)ready;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder(), ec)) fs::remove_all(entry.path(), ec);
  const std::string file = folder() + "/prefs.sqlite";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  eng::Log::clear();
  bool saved = false;
  {
    eng::PrefsStore s(file);
    const std::string moved = s.quarantinedFile();
    if (!moved.empty()) {
      if (readAll(moved) != bytes) __builtin_trap();  // set aside, but not as it was found
      if (!eng::Log::contains(file + " was unreadable; moved it to " + moved, eng::LogLevel::Error))
        __builtin_trap();
    } else if (!s.persistent()) {
      __builtin_trap();  // neither read nor set aside: the game would never save again
    }
    // Whatever was read reads as its own type or as the default.
    (void)s.getInt("Coins", -1);
    (void)s.getFloat("CarMinutes3", -1.0f);
    (void)s.getString("PlayerName", "none");
    (void)s.hasKey("FirstRun");
    s.deleteKey("Coins");
    saved = s.setInt("FuzzCoins", 4321);
    saved = s.setString("FuzzName", bytes.substr(0, 64)) && saved;
    s.save();
  }
  if (saved) {
    eng::PrefsStore again(file);
    if (again.getInt("FuzzCoins", -1) != 4321) __builtin_trap();
    if (again.getString("FuzzName") != bytes.substr(0, 64)) __builtin_trap();
  }
  eng::Log::clear();
  return 0;
}
