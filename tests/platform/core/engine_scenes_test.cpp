// What game code sees of scene loading: the scene-loaded event against the components' hooks,
// asynchronous loads awaited from a sequence, and templates instantiated by name from their
// files. The scenes are tiny files in a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/prefs/temp_folder.h"
#include "platform/scene/file_scene_source.h"

namespace {

// One journal shared by all the tests here, since components made from scene files have no other
// link to the test. SetUp() empties it, so entries do not pass from one test to the next.
std::vector<std::string>& scenesJournal() {
  static std::vector<std::string> j;
  return j;
}

// The label is filled from the scene file before onCreate() runs, which is why even the first
// entry of a component can carry it, as in "b1.create".
struct Probe : eng::Component {
  static void describe(eng::TypeBuilder& t) { t.field("label", &Probe::label); }
  std::string label;

 protected:
  void onCreate() override { scenesJournal().push_back(label + ".create"); }
  void onEnable() override { scenesJournal().push_back(label + ".enable"); }
  void onStart() override { scenesJournal().push_back(label + ".start"); }
};

// Survives scene changes, and awaits loads.
struct Loader : eng::Component {
  int resumed = 0;
  eng::AsyncLoad outcome;
  bool sceneExistedOnResume = false;

  // The scene name is taken by value so that the coroutine keeps its own copy; a reference to the
  // caller's temporary would dangle once the sequence suspends. The check for ProbeB says
  // something only when scene B is the one loaded.
  eng::Sequence<> Await(std::string scene) {
    auto load = engine().loadSceneAsync(scene);
    outcome = co_await load;
    ++resumed;
    sceneExistedOnResume = engine().find("ProbeB") != nullptr;
    scenesJournal().push_back("resumed");
  }
  eng::Sequence<> AwaitPosition(int buildIndex) {
    outcome = co_await engine().loadSceneAsync(buildIndex);
    ++resumed;
  }
};

class EngineScenes : public ::testing::Test {
 protected:
  // Broken is listed in the build file, so it is found by name and fails only over its content, a
  // component type that is not registered. The templates folder has to exist before its file is
  // written, because an ofstream creates no folders and write() does not report a failure.
  void SetUp() override {
    types.add<Probe>("Probe");
    scenesJournal().clear();
    eng::Log::clear();
    write("build.json", R"({"scenes": [{"name": "A", "file": "a.json"},
                                       {"name": "B", "file": "b.json"},
                                       {"name": "Broken", "file": "broken.json"}]})");
    write("a.json", R"({"objects": [{"name": "ProbeA", "components": [
                          {"type": "Probe", "label": "a"}]}]})");
    write("b.json", R"({"objects": [
        {"name": "ProbeB", "components": [{"type": "Probe", "label": "b1"}]},
        {"name": "ProbeB2", "children": [{"name": "Child", "components": [
           {"type": "Probe", "label": "b2"}]}]}]})");
    write("broken.json", R"({"objects": [{"name": "X", "components": [{"type": "NoSuchType"}]}]})");
    std::filesystem::create_directory(dir.path() / "templates");
    write("templates/Barrel.json", R"({"name": "Barrel", "components": [
                                       {"type": "Probe", "label": "barrel"}]})");
    e.setSceneSource(eng::makeFileSceneSource(dir.path().string()));
    // The tests that step frame by frame rely on this number: an asynchronous load is still
    // pending after the first step and finishes at the end of the second.
    e.setAsyncLoadFrames(2);
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir.path() / name) << text;
  }
  // The object is kept across scene changes; otherwise the load that a sequence awaits would
  // destroy the component and end the sequence with it.
  Loader* persistentLoader() {
    eng::SceneObject* o = e.createObject("Loader");
    e.dontDestroyOnLoad(o);
    return o->addComponent<Loader>();
  }
  // The order of these members matters: the engine is built from the registry, so the registry
  // comes first, and on destruction the engine goes before the registry and the folder.
  eng::testing::TempFolder dir;
  eng::TypeRegistry types;
  eng::Engine e{types};
};

TEST_F(EngineScenes, SceneLoadedComesAfterEveryOnCreateAndBeforeAnyOnStart) {
  // Child is the nested object that holds b2, so finding it from the handler shows that the whole
  // tree exists when the event is raised, not just the top-level objects.
  auto s = e.events().subscribe<eng::SceneLoaded>([&](const eng::SceneLoaded& ev) {
    scenesJournal().push_back("loaded:" + ev.scene->name +
                              (e.find("Child") != nullptr ? "+child" : "-child"));
  });
  e.loadSceneNow("B");
  e.step(0.02f);
  EXPECT_EQ(scenesJournal(),
            (std::vector<std::string>{"b1.create", "b1.enable", "b2.create", "b2.enable",
                                      "loaded:B+child", "b1.start", "b2.start"}));
}

TEST_F(EngineScenes, ABrokenSceneRaisesNoSceneLoaded) {
  int raised = 0;
  auto s = e.events().subscribe<eng::SceneLoaded>([&](const eng::SceneLoaded&) { ++raised; });
  // The request is carried out during the step, and its failure arrives as a log entry rather than
  // as an exception out of step().
  e.loadScene("Broken");
  e.step(0.02f);
  EXPECT_EQ(raised, 0);
  EXPECT_TRUE(eng::Log::contains("scene load failed"));
}

TEST_F(EngineScenes, AnAwaitedLoadResumesOnceAfterTheNewSceneExists) {
  e.loadSceneNow("A");
  Loader* l = persistentLoader();
  auto s = e.events().subscribe<eng::SceneLoaded>(
      [](const eng::SceneLoaded& ev) { scenesJournal().push_back("loaded:" + ev.scene->name); });
  scenesJournal().clear();
  // Runs the sequence up to its co_await, which starts the load. The first step adds a's start and
  // leaves resumed at 0. The second finishes the load: B's objects are created and enabled, the
  // event is raised, and then the sequence resumes. B's starts are not in the journal yet, as they
  // belong to the next frame.
  auto task = l->startSequence(l->Await("B"));
  e.step(0.02f);
  EXPECT_EQ(l->resumed, 0);
  scenesJournal().clear();  // a's start
  e.step(0.02f);            // the load's second frame: it finishes at the end of this one
  EXPECT_EQ(l->resumed, 1);
  EXPECT_TRUE(l->sceneExistedOnResume);
  EXPECT_FALSE(l->outcome.failed);
  EXPECT_TRUE(l->outcome.isDone);
  EXPECT_EQ(l->outcome.sceneName, "B");
  EXPECT_EQ(e.activeScene().name, "B");
  EXPECT_EQ(scenesJournal(), (std::vector<std::string>{"b1.create", "b1.enable", "b2.create",
                                                       "b2.enable", "loaded:B", "resumed"}));
  // Further frames show that the finished load does not resume the sequence again.
  e.advance(5, 0.02f);
  EXPECT_EQ(l->resumed, 1);
  EXPECT_TRUE(task.completed());
}

TEST_F(EngineScenes, AFailedLoadResumesTheAwaitingSequenceWithTheFailure) {
  e.loadSceneNow("A");
  Loader* l = persistentLoader();
  l->startSequence(l->Await("Broken"));
  // One frame more than the two that the load takes.
  e.advance(3, 0.02f);
  EXPECT_EQ(l->resumed, 1);
  EXPECT_TRUE(l->outcome.failed);
  EXPECT_NE(l->outcome.error.find("NoSuchType"), std::string::npos) << l->outcome.error;
  EXPECT_EQ(e.activeScene().name, "A") << "the current scene stays";
  EXPECT_NE(e.find("ProbeA"), nullptr);
}

TEST_F(EngineScenes, ALoadThatFailedAtOnceDoesNotSuspend) {
  Loader* l = persistentLoader();
  // The build file has three scenes, so position 42 fails before any frame. The co_await finds the
  // load already done and goes straight on, so resumed is 1 although step() was never called.
  l->startSequence(l->AwaitPosition(42));
  EXPECT_EQ(l->resumed, 1);
  EXPECT_TRUE(l->outcome.failed);
  EXPECT_NE(l->outcome.error.find("42"), std::string::npos);
}

TEST_F(EngineScenes, ASequenceOfTheUnloadedSceneEndsWithIt) {
  e.loadSceneNow("A");
  // This loader sits on an object of scene A and is destroyed with it when B takes over. The
  // result is therefore read from the task and the journal; the pointer must not be used after the
  // frames below.
  Loader* l = e.find("ProbeA")->addComponent<Loader>();
  auto task = l->startSequence(l->Await("B"));
  e.advance(3, 0.02f);
  EXPECT_EQ(e.activeScene().name, "B");
  // done() also covers a sequence that was cut short, while completed() is true only for one that
  // ran to its end.
  EXPECT_TRUE(task.done());
  EXPECT_FALSE(task.completed());
  EXPECT_EQ(std::count(scenesJournal().begin(), scenesJournal().end(), "resumed"), 0);
}

TEST_F(EngineScenes, ATemplateInstantiatedTwiceIsReadFromItsFileOnce) {
  eng::SceneObject* first = e.instantiateTemplate("Barrel");
  ASSERT_NE(first, nullptr);
  // A second read would see the file changed; the engine keeps the template it made.
  write("templates/Barrel.json", R"({"name": "Barrel", "components": [
                                     {"type": "Probe", "label": "changed"}]})");
  eng::SceneObject* parent = e.createObject("Yard");
  eng::SceneObject* second = e.instantiateTemplate("Barrel", parent);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(second->parent(), parent);
  EXPECT_EQ(first->getComponent<Probe>()->label, "barrel");
  EXPECT_EQ(second->getComponent<Probe>()->label, "barrel");
  EXPECT_EQ(std::count(scenesJournal().begin(), scenesJournal().end(), "barrel.create"), 2)
      << "the copies run their hooks; the template does not";
  EXPECT_NE(e.findTemplate("Barrel"), nullptr);
}

// "../build" would lead from the templates folder to build.json, which does exist, so the refusal
// must come from the name and not from a missing file. The log is cleared for each case so that an
// earlier message cannot satisfy a later check.
TEST_F(EngineScenes, AnUnknownOrUnsafeTemplateNameGivesNoneAndSaysWhy) {
  const struct {
    std::string name;
    std::string inLog;
  } cases[] = {
      {"NoSuchThing", "unknown template"},
      {"../build", "not a valid template name"},
      {"", "not a valid template name"},
  };
  for (const auto& c : cases) {
    eng::Log::clear();
    EXPECT_EQ(e.instantiateTemplate(c.name), nullptr) << c.name;
    EXPECT_TRUE(eng::Log::contains("instantiateTemplate: no template \"" + c.name + "\"",
                                   eng::LogLevel::Error))
        << c.name;
    EXPECT_TRUE(eng::Log::contains(c.inLog)) << c.name;
  }
  // An engine without setSceneSource() has nowhere to look, and reports that instead of crashing.
  eng::Engine bare;
  EXPECT_EQ(bare.instantiateTemplate("Barrel"), nullptr);
  EXPECT_TRUE(eng::Log::contains("no scene source is set"));
}

}  // namespace
