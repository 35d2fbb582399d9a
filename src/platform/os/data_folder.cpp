/*
 * Turns a file name into a path under the configured folder, with the shorter overloads passing in
 * the shared Settings, and creates that folder on the way.
 */
#include "platform/os/data_folder.h"

#include <mutex>
#include <set>
#include <string>

#include "platform/core/log.h"
#include "platform/settings/settings.h"

namespace eng {

std::filesystem::path dataFolder() {
  return dataFolder(Settings::instance());
}

std::filesystem::path dataFolder(const Settings& s) {
  const std::filesystem::path folder = s.getString("dataFolder");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // A clear ec does not prove there is a folder, so the path is tested too.
  if (!ec && std::filesystem::is_directory(folder, ec)) return folder;
  // Reported once per folder: every saver asks, and one report says it all.
  static std::mutex mutex;
  static std::set<std::filesystem::path> reported;
  std::lock_guard lock(mutex);
  if (reported.insert(folder).second)
    Log::error("data folder " + folder.string() +
               " cannot be made: " + (ec ? ec.message() : std::string("a file is in its place")));
  return folder;
}

std::filesystem::path dataFile(std::string_view name) {
  return dataFile(name, Settings::instance());
}

std::filesystem::path dataFile(std::string_view name, const Settings& s) {
  const std::filesystem::path file(name);
  // Returns before dataFolder() is called, so an absolute name creates no folder and logs nothing.
  if (file.is_absolute()) return file;
  return dataFolder(s) / file;
}

}  // namespace eng
