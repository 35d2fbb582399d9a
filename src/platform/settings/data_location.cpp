/*
 * Finds data files by trying a relative path in an ordered list of folders. programSearchFolders
 * builds that list from the working directory and programPath, findDataPath returns the first hit,
 * and describeSearch words the list for a message. File system errors go to error codes, so a
 * folder that cannot be examined counts as a miss.
 */
#include "platform/settings/data_location.h"

namespace eng {

namespace fs = std::filesystem;

fs::path programPath(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  if (!argv0 || !*argv0) return {};
  fs::path p = fs::absolute(argv0, ec);
  return ec ? fs::path(argv0) : p.lexically_normal();
}

std::vector<fs::path> dataSearchFolders(const fs::path& workingDir, const fs::path& program) {
  std::vector<fs::path> out;
  if (!workingDir.empty()) out.push_back(workingDir);
  if (program.empty()) return out;
  // /opt/x/bin/game gives /opt/x/bin, /opt/x, /opt and /. The root is its own parent, so without
  // the break the loop would not end.
  for (fs::path at = program.parent_path(); !at.empty(); at = at.parent_path()) {
    out.push_back(at);
    if (at == at.parent_path()) break;  // the root
  }
  return out;
}

fs::path findDataPath(const fs::path& relative, const std::vector<fs::path>& folders) {
  std::error_code ec;
  if (relative.is_absolute()) return fs::exists(relative, ec) ? relative : fs::path();
  for (const fs::path& folder : folders) {
    const fs::path candidate = folder / relative;
    if (fs::exists(candidate, ec)) return candidate;
  }
  return {};
}

std::string describeSearch(const std::vector<fs::path>& folders) {
  // The wording takes the first folder as the working directory, so the order made by
  // dataSearchFolders matters here.
  if (folders.empty()) return "nowhere (no working directory or program path is known)";
  std::string s = "in " + folders.front().string() + " (the working directory)";
  if (folders.size() > 1)
    s += " and beside the program (" + folders[1].string() + " and the folders above it)";
  return s;
}

std::vector<std::filesystem::path> programSearchFolders(const char* argv0) {
  std::error_code ec;
  std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (ec) cwd = ".";
  return dataSearchFolders(cwd, programPath(argv0));
}

std::string settingsFileIn(const std::vector<std::filesystem::path>& folders) {
  const std::filesystem::path found = findDataPath("config/settings.json", folders);
  return found.empty() ? "config/settings.json" : found.string();
}

}  // namespace eng
