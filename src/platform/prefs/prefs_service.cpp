/*
 * Keeps one process-wide pointer to the current store; each scope remembers the pointer it
 * replaced and puts it back when destroyed, so scopes must end in the reverse order of their
 * creation.
 */
#include "platform/prefs/prefs_service.h"

#include <string>

#include "platform/os/data_folder.h"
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
  return std::make_unique<PrefsStore>(dataFile(PrefsStore::kFileName, s).string());
}

}  // namespace eng
