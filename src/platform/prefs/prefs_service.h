#pragma once
// Where the game reaches its saved keys: one store for the process, owned by whoever starts the
// game (the app's main, or the scenario runner for each run), not by an engine.
//
//   auto store = eng::openPrefs(settings);  // <dataFolder>/prefs.sqlite
//   eng::PrefsScope use(*store);            // eng::prefs() is this store until `use` goes
//   ... eng::prefs().setInt("Coins", 500);
//
// Until a store is installed, prefs() is a store in memory only (writes report false), so code
// that runs without an app (tests) never touches the player's file.
// Main thread only, as the store itself.
#include <memory>

#include "platform/prefs/prefs_store.h"

namespace eng {

class Settings;

// The store the game reads and writes now.
PrefsStore& prefs();

// Makes `store` the one prefs() gives while the scope lives; the one before comes back after.
// Scopes nest; the store must outlive its scope.
class PrefsScope {
 public:
  explicit PrefsScope(PrefsStore& store);
  ~PrefsScope();
  PrefsScope(const PrefsScope&) = delete;
  PrefsScope& operator=(const PrefsScope&) = delete;

 private:
  PrefsStore* previous_;
};

// Opens the store in the "dataFolder" setting (PrefsStore::kFileName inside it).
std::unique_ptr<PrefsStore> openPrefs(const Settings& s);

}  // namespace eng
