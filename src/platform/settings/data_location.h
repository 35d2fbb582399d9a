#pragma once
// Where a program finds the game's data (config/settings.json, the scenes folder) wherever it
// is started from. A relative path is looked for in the working directory first, then in the
// program's own folder and each folder above it: a program built under build/<preset>/ finds
// the repository's files, and one installed beside its data finds that.
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// The running program's path: /proc/self/exe where there is one, else argv0 made absolute.
std::filesystem::path programPath(const char* argv0);

// The folders looked in, in order: the working directory, then the program's folder and each
// one above it up to the root.
std::vector<std::filesystem::path> dataSearchFolders(const std::filesystem::path& workingDir,
                                                     const std::filesystem::path& program);

// dataSearchFolders from the current working directory (or "." when it cannot be read) and the
// running program: what every executable of the game looks in.
std::vector<std::filesystem::path> programSearchFolders(const char* argv0);

// The settings file a program reads: config/settings.json in the first of `folders` that has
// one, else that relative path (which may then be missing without complaint).
std::string settingsFileIn(const std::vector<std::filesystem::path>& folders);

// The first of `folders` / `relative` that exists; empty when none does. An absolute path is
// returned as it is when it exists.
std::filesystem::path findDataPath(const std::filesystem::path& relative,
                                   const std::vector<std::filesystem::path>& folders);

// "in /here (the working directory) and beside the program (/opt/x/bin and the folders above
// it)": what to say when nothing was found.
std::string describeSearch(const std::vector<std::filesystem::path>& folders);

}  // namespace eng
