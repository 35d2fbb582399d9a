#include "platform/prefs/prefs_service.h"

#include <filesystem>
#include <string>

#include "platform/settings/settings.h"

namespace eng {

namespace {
PrefsStore* g_installed = nullptr;

PrefsStore& memoryStore() {
  static PrefsStore store{std::string()};
  return store;
}
}  // namespace

PrefsStore& prefs() {
  return g_installed ? *g_installed : memoryStore();
}

PrefsScope::PrefsScope(PrefsStore& store) : previous_(g_installed) {
  g_installed = &store;
}

PrefsScope::~PrefsScope() {
  g_installed = previous_;
}

std::unique_ptr<PrefsStore> openPrefs(const Settings& s) {
  const auto file = std::filesystem::path(s.getString("dataFolder")) / PrefsStore::kFileName;
  return std::make_unique<PrefsStore>(file.string());
}

}  // namespace eng
