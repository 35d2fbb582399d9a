// Building scenes: the component types of the engine's own registry, objects marked in data to
// survive scene loads, and how deep objects may nest.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/scene_fixture.h"
#include "platform/scene/scene_loader.h"

namespace eng::testing {
namespace {

using SceneBuild = SceneFolderTest;

// A chain of `depth` objects, each the only child of the one before, as one object entry.
std::string chain(int depth, const std::string& leaf = R"({"name": "Leaf"})") {
  std::string s;
  for (int i = 1; i < depth; ++i) s += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
  s += leaf;
  for (int i = 1; i < depth; ++i) s += "]}";
  return s;
}

// A template file `depth` levels deep: an unnamed root over a chain.
std::string tower(int depth) {
  return R"({"children": [)" + chain(depth - 1) + "]}";
}

TEST_F(SceneBuild, ComponentTypesComeFromTheEnginesRegistry) {
  write("Main.json", R"({"objects": [{"name": "X", "components": [{"type": "Probe"}, {"type":
    "Button", "onClick": [{"target": "/X", "component": "Probe", "op": "Reset"}]}]}]})");
  useScenes({"Main"});
  e.loadSceneNow("Main");
  Component* probe = e.findPath("/X")->components()[0];
  EXPECT_EQ(&probe->type(), types.find("Probe"));

  // Another engine on a registry without the test's type refuses the same scene.
  TypeRegistry bare;
  registerPlatformTypes(bare);
  Engine other(bare);
  other.setSceneSource(makeFileSceneSource(dir_.path().string()));
  try {
    other.loadSceneNow("Main");
    FAIL() << "a type the engine's registry lacks was found elsewhere";
  } catch (const DataError& err) {
    EXPECT_EQ(err.path(), "/objects/0/components/0/type");
    EXPECT_EQ(err.fault(), "unknown component type \"Probe\"");
  }
  EXPECT_TRUE(other.allObjects().empty());
}

TEST_F(SceneBuild, RootsMarkedInDataSurviveLaterLoadsAndStartOnce) {
  write("templates/Jingle.json", R"({"components": [{"type": "Probe", "label": "jingle"}]})");
  write("Menu.json", R"({"objects": [
    {"name": "Services", "dontDestroyOnLoad": true, "components": [{"type": "Probe", "count": 3}],
     "children": [{"name": "Ads"}]},
    {"template": "#Jingle", "dontDestroyOnLoad": true},
    {"name": "Title", "dontDestroyOnLoad": false}
  ]})");
  write("Level.json", R"({"objects": [{"name": "Road"}]})");
  useScenes({"Menu", "Level"});
  e.loadSceneNow("Menu");
  SceneObject* services = e.findPath("/Services");
  ASSERT_NE(services, nullptr);
  EXPECT_TRUE(services->scene()->persistent) << "it joins the persistent objects as it starts";
  EXPECT_EQ(e.findPath("/Services/Ads")->scene(), services->scene());
  EXPECT_FALSE(e.findPath("/Title")->scene()->persistent);
  EXPECT_EQ(Probe::hooks, 4) << "created and enabled: the services' probe and the jingle's";
  services->getComponent<Probe>()->count = 9;

  e.loadSceneNow("Level");
  EXPECT_EQ(e.findPath("/Services"), services);
  EXPECT_EQ(services->getComponent<Probe>()->count, 9) << "the same object, not a new one";
  ASSERT_NE(e.findPath("/Jingle"), nullptr);
  EXPECT_EQ(e.findPath("/Jingle")->getComponent<Probe>()->label, "jingle");
  EXPECT_EQ(e.findPath("/Title"), nullptr);
  EXPECT_NE(e.findPath("/Road"), nullptr);
  EXPECT_EQ(Probe::hooks, 4) << "surviving a load runs no hook again";
}

TEST_F(SceneBuild, NestingDeeperThanTheLimitIsRefusedAtTheLevelPastIt) {
  constexpr int kMax = SceneLoader::kMaxDepth;
  struct Case {
    const char* title;
    std::string scene;
    std::string templateFile;  // templates/Tower.json, when given
    bool loads;
    size_t levelsInPath;  // "children" steps in the fault's path
  } cases[] = {
      {"a chain at the limit", R"({"objects": [)" + chain(kMax) + "]}", "", true, 0},
      {"a chain one level past it", R"({"objects": [)" + chain(kMax + 1) + "]}", "", false, kMax},
      // An instance at level 500 of a template 502 deep would reach level 1,001: refused in
      // the template's file, 501 levels into it. (Before the next case: a template once
      // loaded is reused from its file.)
      {"a template instance passing it",
       R"({"objects": [)" + chain(500, R"({"template": "#Tower"})") + "]}", tower(502), false,
       kMax - 499},
      {"a template instance reaching the limit",
       R"({"objects": [)" + chain(500, R"({"template": "#Tower"})") + "]}", tower(501), true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    std::filesystem::remove(dir_.path() / "templates" / "Tower.json");
    if (!c.templateFile.empty()) write("templates/Tower.json", c.templateFile);
    write("Deep.json", c.scene);
    write("Empty.json", "{}");
    useScenes({"Empty", "Deep"});
    e.loadSceneNow("Empty");
    if (c.loads) {
      e.loadSceneNow("Deep");
      SceneObject* o = e.activeScene().roots.at(0);
      int depth = 1;
      while (!o->children().empty()) {
        o = o->children()[0];
        ++depth;
      }
      EXPECT_EQ(depth, kMax);
      e.advance(2, 0.02f);
      continue;
    }
    try {
      e.loadSceneNow("Deep");
      ADD_FAILURE() << "loaded";
    } catch (const DataError& err) {
      EXPECT_EQ(err.fault(),
                "objects are nested more than 1000 levels deep (counting the levels "
                "of the templates that instances copy)");
      size_t levels = 0;
      for (size_t at = err.path().find("/children/"); at != std::string::npos;
           at = err.path().find("/children/", at + 1))
        ++levels;
      EXPECT_EQ(levels, c.levelsInPath) << err.path().substr(0, 80);
    }
    EXPECT_TRUE(e.activeScene().roots.empty()) << "the empty scene is still the one loaded";
    EXPECT_EQ(e.findTemplate("Tower"), nullptr);
  }

  // A chain of 100,000 levels is refused before it is parsed, at the bracket past the nesting
  // data may have: the first 2,100 brackets are the document's, the list's, and 1,049 objects
  // with their children.
  const std::string deep = R"({"objects": [)" + chain(100000) + "]}";
  size_t past = 0;  // the offset of bracket 2,101 (no name holds one)
  for (int opened = 0; opened <= DataView::kMaxNesting; ++past)
    if (deep[past] == '{' || deep[past] == '[') ++opened;
  write("Deep.json", deep);
  e.loadSceneNow("Empty");
  try {
    e.loadSceneNow("Deep");
    ADD_FAILURE() << "loaded";
  } catch (const DataError& err) {
    EXPECT_EQ(err.fault(), "arrays and objects nested more than 2100 deep");
    EXPECT_EQ(err.path(), "line 1, column " + std::to_string(past));
  }
  EXPECT_TRUE(e.activeScene().roots.empty());
}

}  // namespace
}  // namespace eng::testing
