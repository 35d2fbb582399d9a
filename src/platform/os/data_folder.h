#pragma once
// The per-app data folder: the one place every saver asks where its file goes (the saved-key
// store, the garages file, the analytics log).
//
// The folder is the "dataFolder" setting (empty: the per-user folder, see docs/settings.md). It is
// created, with its parents, the first time it is asked for; a folder that cannot be made is
// logged once and its path is still returned, so the saver's own open fails and reports it.
#include <filesystem>
#include <string_view>

namespace eng {

class Settings;

std::filesystem::path dataFolder();
std::filesystem::path dataFolder(const Settings& s);
// `name` inside the data folder; an absolute `name` is kept as it is.
std::filesystem::path dataFile(std::string_view name);
std::filesystem::path dataFile(std::string_view name, const Settings& s);

}  // namespace eng
