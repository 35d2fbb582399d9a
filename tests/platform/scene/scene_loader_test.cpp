/*
 * Loads small JSON scenes and checks the objects, components, references and templates the engine
 * builds from them. A test writes its scene files into the fixture's temporary folder, names the
 * scenes with useScenes, which also gives the engine its source, then calls loadSceneNow and finds
 * the results by path. Probe serves as the sample component because its fields cover the kinds the
 * loader reads. The hook counter and the log are shared statics that the fixture resets before
 * each test, so exact counts hold only from that reset.
 */
#include <gtest/gtest.h>

#include "platform/media/video_player.h"
#include "platform/scene/scene_fixture.h"
#include "platform/ui/button.h"

namespace eng::testing {
namespace {

// Compares each axis with an absolute tolerance, because rotated and scaled values carry float
// rounding. The checks are non-fatal, so all three axes are reported, but a failure shows the line
// in this helper and not the caller's.
void expectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

using SceneLoading = SceneFolderTest;

// Two roots cover a parent's transform reaching its child, both spellings of a rotation, and the
// difference between an object being inactive itself and through its parent.
TEST_F(SceneLoading, NestedChildrenPropertiesAndFields) {
  write("Main.json", R"({
    "format": 1,
    "objects": [
      {"name": "World", "tag": "Env", "layer": 3, "position": [1, 2, 3], "scale": 2,
       "children": [
         {"name": "Ground", "position": [1, 0, 0], "rotation": [0, 90, 0],
          "components": [{"type": "Probe", "count": 7, "speed": 2.5, "label": "flat",
                          "offset": [0, -1, 0], "mode": 1}]},
         {"name": "Hidden", "active": false,
          "rotation": {"quat": [0, 0.70710678, 0, 0.70710678]},
          "children": [{"name": "Deep", "components": [{"type": "Probe", "enabled": false}]}]}
       ]},
      {"name": "Second"}
    ]
  })");
  useScenes({"Main"});
  e.loadSceneNow("Main");

  const auto& roots = e.activeScene().roots;
  // The size checks are fatal because the lines after them index into the lists.
  ASSERT_EQ(roots.size(), 2u);
  SceneObject* world = roots[0];
  EXPECT_EQ(world->name(), "World");
  EXPECT_EQ(roots[1]->name(), "Second");
  EXPECT_EQ(world->tag(), "Env");
  EXPECT_EQ(world->layer(), 3);
  ASSERT_EQ(world->children().size(), 2u);
  SceneObject* ground = world->children()[0];
  SceneObject* hidden = world->children()[1];
  EXPECT_EQ(ground->name(), "Ground");
  EXPECT_EQ(hidden->name(), "Hidden");
  ASSERT_EQ(hidden->children().size(), 1u);
  SceneObject* deep = hidden->children()[0];
  EXPECT_EQ(e.findPath("/World/Hidden/Deep"), deep);

  // (1,2,3) + scale 2 * local (1,0,0); a heading of 90 degrees turns +Z to +X.
  expectNear(ground->transform().position(), {3, 2, 3});
  expectNear(ground->transform().forward(), {1, 0, 0});
  // Hidden gives its turn as a quaternion. Read as x, y, z, w, its y and w are the sine and cosine
  // of 45 degrees, half the angle, so it is the same quarter turn about Y that Ground writes as 90
  // degrees.
  expectNear(hidden->transform().forward(), {1, 0, 0});
  // The file gives scale as the single number 2, which fills all three axes.
  expectNear(world->transform().localScale(), {2, 2, 2});

  auto* p = ground->getComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->label, "flat");
  expectNear(p->offset, {0, -1, 0});
  // The file holds the number 1, the value describeEnum lists for Busy.
  EXPECT_EQ(p->mode, ProbeMode::Busy);

  EXPECT_FALSE(hidden->activeSelf());
  // Deep sets no active flag of its own; it is inactive because its parent Hidden is. The disabled
  // probe on it is a separate flag, read from the component's own entry.
  EXPECT_FALSE(deep->activeInHierarchy());
  EXPECT_FALSE(deep->getComponent<Probe>()->enabled());
  EXPECT_TRUE(ground->activeInHierarchy());
  // Ground's probe was created and enabled once the scene started; Deep's object is inactive.
  EXPECT_EQ(Probe::hooks, 2);
  // World, Ground, Hidden, Deep and Second: inactive objects are counted too.
  EXPECT_EQ(e.allObjects().size(), 5u);
}

// A comes before B in the file yet points at B and B's child, so references can only be resolved
// once the objects they name exist. A leading slash starts at the scene's roots, a dot at the
// object holding the component, and a hash at a template.
TEST_F(SceneLoading, ReferencesResolveForwardAndRelative) {
  write("Main.json", R"({
    "templates": [{"name": "Cone", "children": [{"name": "Tip"}]}],
    "objects": [
      {"name": "A",
       "components": [{"type": "Probe", "other": "/B/Child", "peer": "/B",
                       "targets": ["./Kid", "/B", "#Cone", "#Cone/Tip", null]}],
       "children": [{"name": "Kid", "components": [{"type": "Probe", "other": ".."}]}]},
      {"name": "B", "components": [{"type": "Probe", "other": "../A/Kid"}],
       "children": [{"name": "Child"}]}
    ]
  })");
  useScenes({"Main"});
  e.loadSceneNow("Main");

  SceneObject* a = e.findPath("/A");
  SceneObject* b = e.findPath("/B");
  SceneObject* kid = e.findPath("/A/Kid");
  SceneObject* cone = e.findTemplate("Cone");
  ASSERT_TRUE(a && b && kid && cone);
  auto* pa = a->getComponent<Probe>();
  EXPECT_EQ(pa->other.get(), e.findPath("/B/Child"));
  // The path names an object, but the field is a Ref to a Probe, so it yields the Probe on that
  // object.
  EXPECT_EQ(pa->peer.get(), b->getComponent<Probe>());
  ASSERT_EQ(pa->targets.size(), 5u);
  EXPECT_EQ(pa->targets[0].get(), kid);
  EXPECT_EQ(pa->targets[1].get(), b);
  EXPECT_EQ(pa->targets[2].get(), cone);
  EXPECT_EQ(pa->targets[3].get(), cone->findChild("Tip"));
  // A null entry keeps its place in the list, which is why the size is 5 and not 4.
  EXPECT_EQ(pa->targets[4].get(), nullptr);
  EXPECT_EQ(kid->getComponent<Probe>()->other.get(), a);
  EXPECT_EQ(b->getComponent<Probe>()->other.get(), kid);

  EXPECT_TRUE(cone->isTemplate());
  EXPECT_TRUE(cone->findChild("Tip")->isTemplate());
  EXPECT_EQ(cone->findChild("Tip")->path(), "#Cone/Tip");
  EXPECT_EQ(e.allObjects().size(), 4u) << "templates are not scene objects";
}

// The same slash means different things by where it is written: inside a template it is the root
// of that template, and so of each copy, while in the scene's overrides it is the scene. Cone1's
// first probe has both: peer "/Tip" from the template and targets "/Target" from the scene.
TEST_F(SceneLoading, TemplateInstancesTakeOverridesAndResolveInsideThemselves) {
  write("Main.json", R"({
    "templates": [
      {"name": "Cone", "tag": "Prop",
       "components": [{"type": "Probe", "count": 1, "label": "cone", "other": "./Tip",
                       "peer": "/Tip"}],
       "children": [{"name": "Tip", "components": [{"type": "Probe", "other": "/"}]}]}
    ],
    "objects": [
      {"template": "#Cone", "name": "Cone1", "position": [5, 0, 0],
       "components": [{"type": "Probe", "count": 5, "targets": ["/Target"]},
                      {"type": "Probe", "label": "extra"}],
       "children": [{"template": "#Wheel"}]},
      {"template": "#Cone"},
      {"template": "#BigCone", "name": "Big"},
      {"name": "Target"}
    ]
  })");
  write("templates/Wheel.json",
        R"({"format": 1, "components": [{"type": "Probe", "label": "wheel"}]})");
  // This template builds on another: scale and count are its own, while label and the Tip child
  // come through from Cone.
  write("templates/BigCone.json",
        R"({"template": "#Cone", "scale": 3, "components": [{"type": "Probe", "count": 9}]})");
  useScenes({"Main"});
  e.loadSceneNow("Main");

  SceneObject* c1 = e.findPath("/Cone1");
  ASSERT_NE(c1, nullptr);
  expectNear(c1->transform().position(), {5, 0, 0});
  EXPECT_EQ(c1->tag(), "Prop");
  auto probes = c1->getComponents<Probe>();
  // The first Probe entry changes the probe the template already has; the second finds no
  // counterpart left and is added as a new component.
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]->count, 5);
  EXPECT_EQ(probes[0]->label, "cone") << "fields not overridden keep the template's value";
  SceneObject* tip1 = c1->findChild("Tip");
  ASSERT_NE(tip1, nullptr);
  EXPECT_EQ(probes[0]->other.get(), tip1) << "a template's references point into the instance";
  EXPECT_EQ(probes[0]->peer.get(), tip1->getComponent<Probe>());
  EXPECT_EQ(tip1->getComponent<Probe>()->other.get(), c1);
  ASSERT_EQ(probes[0]->targets.size(), 1u);
  EXPECT_EQ(probes[0]->targets[0].get(), e.findPath("/Target"));
  EXPECT_EQ(probes[1]->label, "extra");
  // The template's own Tip comes first and the child added by the scene after it. Wheel's file
  // gives no name, so the object takes the template's.
  ASSERT_EQ(c1->children().size(), 2u);
  EXPECT_EQ(c1->children()[1]->name(), "Wheel");
  EXPECT_EQ(c1->children()[1]->getComponent<Probe>()->label, "wheel");

  // An instance without a name is called after its template, hence the path "/Cone".
  SceneObject* plain = e.findPath("/Cone");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->getComponent<Probe>()->count, 1);
  EXPECT_EQ(plain->getComponent<Probe>()->other.get(), plain->findChild("Tip"));

  SceneObject* big = e.findPath("/Big");
  ASSERT_NE(big, nullptr);
  expectNear(big->transform().localScale(), {3, 3, 3});
  EXPECT_EQ(big->getComponent<Probe>()->count, 9);
  EXPECT_EQ(big->getComponent<Probe>()->label, "cone");
  EXPECT_EQ(big->getComponent<Probe>()->other.get(), big->findChild("Tip"));

  // The templates themselves are in the engine, their references inside themselves.
  for (const char* name : {"Cone", "Wheel", "BigCone"}) {
    SceneObject* t = e.findTemplate(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_TRUE(t->isTemplate());
  }
  SceneObject* tc = e.findTemplate("Cone");
  EXPECT_EQ(tc->getComponent<Probe>()->other.get(), tc->findChild("Tip"));
  EXPECT_EQ(e.findTemplate("BigCone")->getComponent<Probe>()->count, 9);
  // Cone1, Cone and Big with a Tip each make 6; Cone1's Wheel and Target bring it to 8. The three
  // templates are not counted.
  EXPECT_EQ(e.allObjects().size(), 8u);
}

TEST_F(SceneLoading, TemplatesAreReusedOnReloadAndPrivateToTheirScene) {
  write("One.json", R"({"templates": [{"name": "Cone"}],
                        "objects": [{"template": "#Cone"}, {"template": "#Wheel"}]})");
  write("Two.json", R"({"objects": [{"template": "#Wheel"}, {"template": "#Cone"}]})");
  write("Three.json", R"({"templates": [{"name": "Cone"}], "objects": []})");
  write("templates/Wheel.json", R"({"components": [{"type": "Probe"}]})");
  useScenes({"One", "Two", "Three"});
  e.loadSceneNow("One");
  SceneObject* cone = e.findTemplate("Cone");
  SceneObject* wheel = e.findTemplate("Wheel");
  // The pointers taken above stay valid across this load because templates outlive the scene
  // objects made from them.
  e.loadSceneNow("One");
  EXPECT_EQ(e.findTemplate("Cone"), cone) << "the same file's template is reused";
  EXPECT_EQ(e.findTemplate("Wheel"), wheel);

  try {
    e.loadSceneNow("Two");
    FAIL() << "another scene's own template is not visible";
  } catch (const DataError& err) {
    // Indexes in the path count from 0. The Wheel at index 0 resolves, since it comes from the
    // shared templates folder; only the Cone at index 1 fails.
    EXPECT_EQ(err.path(), "/objects/1/template");
    EXPECT_EQ(err.fault(), "unknown template \"#Cone\"");
  }
  try {
    e.loadSceneNow("Three");
    FAIL() << "a second definition of the name is refused";
  } catch (const DataError& err) {
    EXPECT_EQ(err.path(), "/templates/0/name");
    EXPECT_NE(err.fault().find("duplicate template \"#Cone\""), std::string::npos) << err.fault();
    // The message also names the file that holds the first definition.
    EXPECT_NE(err.fault().find("One.json"), std::string::npos) << err.fault();
  }
  // Both failed loads threw before the active scene was replaced, so its first root is still the
  // Cone instance.
  EXPECT_EQ(e.findPath("/Cone"), e.activeScene().roots[0]) << "scene One is still loaded";
}

// Whether a template can be made is answered without reading it or logging: held ones, files
// in the templates folder, and nothing for a name that is not one or that leaves the folder.
TEST_F(SceneLoading, HasTemplateAnswersWithoutReadingOrLogging) {
  write("One.json", R"({"templates": [{"name": "Cone"}], "objects": [{"template": "#Cone"}]})");
  write("templates/Wheel.json", R"({"components": [{"type": "Probe"}]})");
  // This file exists one level above the templates folder, so the refusal of "../Outside" below
  // cannot be put down to a missing file.
  write("Outside.json", "{}");
  useScenes({"One"});
  Log::clear();
  EXPECT_TRUE(e.hasTemplate("Wheel"));
  EXPECT_EQ(e.findTemplate("Wheel"), nullptr) << "asked, not read";
  EXPECT_FALSE(e.hasTemplate("Cone")) << "a scene's own template, not loaded";
  e.loadSceneNow("One");
  EXPECT_TRUE(e.hasTemplate("Cone"));
  for (const char* name : {"Missing", "", "../Outside", "templates/Wheel", ".hidden"})
    EXPECT_FALSE(e.hasTemplate(name)) << name;
  // The log was cleared after the setup, so this covers the questions and also the load of One.
  EXPECT_TRUE(Log::entries().empty());
}

// The scene's counter and the one inside Panel share a name on purpose: a binding aimed at the
// wrong one would show up in the wrong count.
TEST_F(SceneLoading, ButtonBindingsCallOperationsWithTheirArgument) {
  write("Main.json", R"({
  "templates": [{"name": "Panel",
    "components": [{"type": "Button", "onClick": [{"target": "./Counter", "op": "Add", "arg": 2}]}],
    "children": [{"name": "Counter", "components": [{"type": "Probe"}]}]}],
  "objects": [
    {"name": "Counter", "components": [{"type": "Probe"}]},
    {"name": "Canvas", "children": [
      {"name": "Plus", "components": [{"type": "Button", "onClick": [
        {"target": "/Counter", "op": "Add", "arg": 3},
        {"target": "/Counter", "component": "Probe", "op": "Add", "arg": -1}]}]},
      {"name": "Clear", "components": [{"type": "Button", "onClick": [
        {"target": "/Counter", "op": "Reset"}]}]}
    ]}
  ]})");
  useScenes({"Main"});
  e.loadSceneNow("Main");
  auto* counter = e.findPath("/Counter")->getComponent<Probe>();
  auto* plus = e.findPath("/Canvas/Plus")->getComponent<Button>();
  auto* clear = e.findPath("/Canvas/Clear")->getComponent<Button>();
  ASSERT_TRUE(counter && plus && clear);
  ASSERT_EQ(plus->onClick.size(), 2u);
  EXPECT_TRUE(plus->click());
  // One press runs both bindings in the list: 0 + 3 - 1 = 2. The first names no component and
  // still reaches the Probe through its operation; the second names it.
  EXPECT_EQ(counter->count, 2);
  EXPECT_TRUE(plus->click());
  EXPECT_EQ(counter->count, 4) << "each press passes the bound value again";
  EXPECT_TRUE(clear->click());
  EXPECT_EQ(counter->count, 0);

  // A copy of a template gets bindings of its own, aimed into the copy.
  SceneObject* copy = e.instantiate(*e.findTemplate("Panel"));
  copy->getComponent<Button>()->click();
  EXPECT_EQ(copy->findChild("Counter")->getComponent<Probe>()->count, 2);
  EXPECT_EQ(e.findTemplate("Panel")->findChild("Counter")->getComponent<Probe>()->count, 0);
  EXPECT_EQ(counter->count, 0);

  // A binding whose target is gone reports that nothing received it.
  e.destroyImmediate(e.findPath("/Counter"));
  // The counter pointer must not be used from here on, as its object has been destroyed. The
  // button lives under Canvas, so its binding can still be invoked.
  EXPECT_FALSE(plus->onClick[0].invoke());
}

}  // namespace
}  // namespace eng::testing

namespace eng::testing {
namespace {

// Takes the player whose video ended: only the event can supply that argument.
struct CutsceneEnd : Component {
  // Scene files bind to the string given here, not to the C++ method name, so changing the string
  // breaks the bindings that use it.
  static void describe(TypeBuilder& t) { t.op("StartLevelAfterCS", &CutsceneEnd::Start); }
  std::string endedBy;
  void Start(VideoPlayer* p) { endedBy = p->object().name(); }
};

TEST_F(SceneLoading, VideoEndBindingPassesThePlayerToAnOperationTakingIt) {
  // The type must be registered before the load, because the scene names it and the fixture adds
  // only the platform types and Probe.
  types.add<CutsceneEnd>("CutsceneEnd");
  write("Main.json", R"({"objects": [
    {"name": "Manager", "components": [{"type": "CutsceneEnd"}]},
    {"name": "Intro", "components": [{"type": "VideoPlayer", "clip": "intro", "clipLength": 0.5,
      "onEnd": [{"target": "/Manager", "op": "StartLevelAfterCS"}]}]}
  ]})");
  useScenes({"Main"});
  e.loadSceneNow("Main");
  // 30 steps of 0.02 s make 0.6 s, just past the clip's 0.5 s, so the end event has fired. The
  // test never starts the player itself. The binding has no "arg", so the name recorded comes from
  // the player the event passes.
  e.advance(30, 0.02f);
  EXPECT_EQ(e.findPath("/Manager")->getComponent<CutsceneEnd>()->endedBy, "Intro");
}

}  // namespace
}  // namespace eng::testing
