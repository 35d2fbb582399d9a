// Scene changes as the engine sequences them: what is unloaded, what survives, and what a broken
// scene leaves behind. The scenes are tiny files in a temporary folder.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/temp_folder.h"
#include "platform/scene/file_scene_source.h"

namespace {

// Counts the hooks of every instance, and keeps the latest one in a static field as the game's
// managers do.
struct Manager : eng::Component {
  static void describe(eng::TypeBuilder&) {}
  // A Ref rather than a plain pointer, so it reads none once its component is destroyed, although
  // onDestroy never resets it.
  static inline eng::Ref<Manager> Instance;
  static inline int created = 0, destroyed = 0;

 protected:
  void onCreate() override {
    ++created;
    // The latest instance created takes over from the earlier one.
    Instance = this;
  }
  void onDestroy() override { ++destroyed; }
};

class SceneChange : public ::testing::Test {
 protected:
  void SetUp() override {
    types.add<Manager>("Manager");
    // Statics carry over from one test to the next, so the counters and the instance are reset
    // here.
    Manager::created = Manager::destroyed = 0;
    Manager::Instance = nullptr;
    eng::Log::clear();
    // The order of this list gives the build positions that tests load by: A is 0, B is 1, Broken
    // is 2.
    write("build.json",
          R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": "B", "file": "b.json"},
                         {"name": "Broken", "file": "broken.json"}]})");
    write("a.json", R"({"objects": [{"name": "ManagerA", "components": [{"type": "Manager"}]},
                                    {"name": "OnlyInA"}]})");
    write("b.json", R"({"objects": [{"name": "ManagerB", "components": [{"type": "Manager"}]}]})");
    // Names a component type that is not registered, which is what makes this scene fail to load.
    write("broken.json", R"({"objects": [{"name": "X", "components": [{"type": "NoSuchType"}]}]})");
    e.setSceneSource(eng::makeFileSceneSource(dir.path().string()));
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir.path() / name) << text;
  }
  // Declared first so that it is destroyed last: the folder exists for as long as the engine that
  // loads from it.
  eng::testing::TempFolder dir;
  eng::TypeRegistry types;
  eng::Engine e{types};
};

TEST_F(SceneChange, LoadingUnloadsTheSceneButKeepsPersistentObjects) {
  e.loadSceneNow("A");
  ASSERT_NE(e.find("ManagerA"), nullptr);
  eng::ObjectRef onlyInA(e.find("OnlyInA"));
  eng::SceneObject* keeper = e.createObject("Keeper");
  // Never marked itself; it survives the change because its parent was marked.
  eng::SceneObject* keeperChild = e.createObject("Child", keeper);
  e.dontDestroyOnLoad(keeper);
  e.step(0.02f);

  e.loadScene("B");  // at the end of the next frame
  // loadScene only records the request, so the old scene is still whole until the next step.
  EXPECT_NE(e.find("ManagerA"), nullptr);
  e.step(0.02f);
  EXPECT_EQ(e.activeScene().name, "B");
  EXPECT_EQ(e.find("ManagerA"), nullptr);
  EXPECT_FALSE(onlyInA);
  EXPECT_EQ(e.find("Keeper"), keeper);
  EXPECT_EQ(keeperChild->parent(), keeper);
  // One manager destroyed and two created in all: ManagerA went with its scene, and ManagerB came
  // with the new one.
  EXPECT_EQ(Manager::destroyed, 1);
  EXPECT_EQ(Manager::created, 2);
  ASSERT_TRUE(Manager::Instance);
  EXPECT_EQ(Manager::Instance->object().name(), "ManagerB");
}

TEST_F(SceneChange, StaticInstanceOfAnUnloadedSceneReadsNone) {
  e.loadSceneNow("A");
  ASSERT_TRUE(Manager::Instance);
  write("empty.json", "{}");
  // Replaces the build list with a single scene that holds no Manager, so nothing takes over
  // Instance. A new source is then made for the changed folder.
  write("build.json", R"({"scenes": [{"name": "Empty", "file": "empty.json"}]})");
  e.setSceneSource(eng::makeFileSceneSource(dir.path().string()));
  e.loadSceneNow("Empty");
  EXPECT_FALSE(Manager::Instance);
}

TEST_F(SceneChange, ABrokenSceneLeavesTheCurrentOneAsItWas) {
  e.loadSceneNow("A");
  const size_t before = e.allObjects().size();
  // Counts live handles as well as objects, so anything half built by the failed load and not
  // released would show up here.
  const uint32_t handles = eng::HandleTable::liveCount();
  EXPECT_THROW(e.loadSceneNow("Broken"), eng::DataError);
  EXPECT_EQ(e.activeScene().name, "A");
  EXPECT_EQ(e.allObjects().size(), before);
  EXPECT_EQ(eng::HandleTable::liveCount(), handles);
  // The running scene's manager never saw its destroy hook, so the failure came before any
  // unloading.
  EXPECT_EQ(Manager::destroyed, 0);
  // Asked for in a frame, the failure is logged and the frame goes on.
  e.loadScene("Broken");
  e.step(0.02f);
  EXPECT_TRUE(eng::Log::contains("NoSuchType", eng::LogLevel::Error));
  EXPECT_EQ(e.activeScene().name, "A");
}

TEST_F(SceneChange, AsyncLoadActivatesAfterItsFramesAndReportsProgress) {
  e.loadSceneNow("A");
  e.setAsyncLoadFrames(3);
  auto op = e.loadSceneAsync("B");
  // First of three frames: loading is under way, with progress strictly between 0 and 1 and the
  // old scene still there. The two frames that follow complete it.
  e.step(0.02f);
  EXPECT_FALSE(op->isDone);
  EXPECT_GT(op->progress, 0.0f);
  EXPECT_LT(op->progress, 1.0f);
  EXPECT_NE(e.find("ManagerA"), nullptr);
  e.advance(2, 0.02f);
  EXPECT_TRUE(op->isDone);
  EXPECT_FALSE(op->failed);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_NE(e.find("ManagerB"), nullptr);

  auto byIndex = e.loadSceneAsync(0);
  e.advance(3, 0.02f);
  EXPECT_TRUE(byIndex->isDone && !byIndex->failed);
  EXPECT_EQ(e.activeScene().name, "A");
  // The build list has three entries, so position 9 fails at once: the operation is already done
  // and failed before any frame runs.
  auto nowhere = e.loadSceneAsync(9);
  EXPECT_TRUE(nowhere->isDone && nowhere->failed);

  // The name is in the list, so this one goes through its frames. The fault ends up in the
  // operation's error text instead of being thrown, and scene A stays loaded.
  auto bad = e.loadSceneAsync("Broken");
  e.advance(3, 0.02f);
  EXPECT_TRUE(bad->isDone);
  EXPECT_TRUE(bad->failed);
  EXPECT_NE(bad->error.find("NoSuchType"), std::string::npos);
  EXPECT_NE(e.find("ManagerA"), nullptr);
}

TEST_F(SceneChange, LoadByBuildPositionAndUnknownNames) {
  e.loadScene(1);
  e.step(0.02f);
  EXPECT_EQ(e.activeScene().name, "B");
  EXPECT_EQ(e.activeScene().buildIndex, 1);
  // The error is logged by the call itself, with no step in between.
  e.loadScene(7);
  EXPECT_TRUE(eng::Log::contains("no scene at build position 7", eng::LogLevel::Error));
  // The immediate load by name throws for an unknown scene, unlike the deferred load above, which
  // logs.
  EXPECT_THROW(e.loadSceneNow("Nowhere"), eng::DataError);
}

}  // namespace
