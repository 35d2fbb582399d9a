// The process's saved-key store: what game code reaches before and while a store is installed.
#include <gtest/gtest.h>

#include "platform/prefs/prefs_service.h"
#include "platform/prefs/temp_folder.h"
#include "platform/settings/settings.h"

namespace {

// Until a store is installed, prefs() still hands out a usable one that is backed by memory alone,
// so setInt returns false while the value can be read back.
TEST(PrefsService, WithoutAnInstalledStoreTheGameRunsOnMemoryOnly) {
  eng::PrefsStore& p = eng::prefs();
  EXPECT_FALSE(p.persistent());
  EXPECT_FALSE(p.setInt("Coins", 5)) << "nothing reaches a file";
  EXPECT_EQ(p.getInt("Coins"), 5) << "the running game still sees what it wrote";
  // Clears the value written above, so that a later test in this process that reaches the same
  // store does not find Coins at 5.
  p.deleteAll();
}

TEST(PrefsService, ScopesInstallStoresAndPutThePreviousOneBack) {
  eng::testing::TempFolder dir;
  eng::Settings settings;
  ASSERT_TRUE(settings.set("dataFolder", dir.path().string()));
  eng::PrefsStore* before = &eng::prefs();
  {
    const auto outer = eng::openPrefs(settings);
    EXPECT_EQ(outer->file(), dir.file(std::string(eng::PrefsStore::kFileName)));
    // Declared after the store it installs and so destroyed before it: prefs() is put back while
    // the store still exists.
    const eng::PrefsScope useOuter(*outer);
    EXPECT_EQ(&eng::prefs(), outer.get());
    EXPECT_TRUE(eng::prefs().setInt("Coins", 500));
    {
      eng::PrefsStore inner{std::string()};
      const eng::PrefsScope useInner(inner);
      EXPECT_EQ(&eng::prefs(), &inner);
      // The outer store holds 500 here. The inner one gives the default 0, so a read does not fall
      // through to the store beneath.
      EXPECT_EQ(eng::prefs().getInt("Coins"), 0);
    }
    EXPECT_EQ(&eng::prefs(), outer.get());
  }
  EXPECT_EQ(&eng::prefs(), before);
  eng::PrefsStore reopened(dir.file(std::string(eng::PrefsStore::kFileName)));
  EXPECT_EQ(reopened.getInt("Coins"), 500);
}

}  // namespace
