// Building the mesh: when it happens, spread over frames or on the worker, what geometry it takes,
// and what it says about geometry it cannot use.
#include <cmath>

#include "nav_fixture.h"
#include "platform/media/mesh_renderer.h"
#include "platform/physics/sphere_collider.h"

namespace nav_test {
namespace {

using eng::NavMeshState;

bool walkable(eng::NavMesh& nav, const Vec3& p) {
  eng::NavMeshPath path;
  return nav.calculatePath(p, p, path);
}

TEST_F(NavTest, BuildsOnceWhenTheSurfacesAppearAndAgainWhenTheyChange) {
  ground(40, 40);
  EXPECT_EQ(nav().state(), NavMeshState::Empty);
  step();
  EXPECT_EQ(nav().state(), NavMeshState::Building);  // the frame that starts it takes no tile
  step();
  EXPECT_EQ(nav().state(), NavMeshState::Ready);  // all tiles fit in one frame here
  const int polygons = nav().lastBuild().polygons;
  EXPECT_GT(polygons, 0);
  eng::Log::clear();
  step(5);
  EXPECT_FALSE(eng::Log::contains("mesh ready"));  // nothing changed: no second build

  eng::SceneObject* b = building("Block", 0, 0, Vec3(10, 6, 10));
  step(2);
  EXPECT_TRUE(eng::Log::contains("mesh ready"));
  EXPECT_FALSE(walkable(nav(), Vec3(0, 6, 0)));
  EXPECT_FALSE(walkable(nav(), Vec3(0, 0, 0)));

  e.destroy(b);  // goes at the end of the next frame
  step(3);
  EXPECT_TRUE(walkable(nav(), Vec3(0, 0, 0)));
  EXPECT_EQ(nav().lastBuild().polygons, polygons);
}

TEST_F(NavTest, TilesAreSpreadOverFramesAndQueriesFailSoftlyMeanwhile) {
  eng::NavMeshBuildSettings s = nav().settings();
  s.tilesPerFrame = 1;
  nav().setSettings(s);
  ground(100, 70);  // 4 by 3 tiles of 32 m
  step();
  EXPECT_EQ(nav().state(), NavMeshState::Building);
  EXPECT_EQ(nav().lastBuild().tiles, 12);

  eng::NavMeshPath p;
  EXPECT_FALSE(nav().calculatePath(Vec3(0), Vec3(10, 0, 10), p));
  EXPECT_EQ(p.status, eng::NavMeshPathStatus::Invalid);
  EXPECT_TRUE(eng::Log::contains("before the mesh is built", eng::LogLevel::Warning));

  int frames = 1;
  while (nav().state() == NavMeshState::Building && frames < 50) {
    step();
    ++frames;
  }
  EXPECT_EQ(frames, 13);  // the frame that starts it, then one tile a frame
  EXPECT_TRUE(nav().calculatePath(Vec3(-45, 0, -30), Vec3(45, 0, 30), p));
  EXPECT_EQ(p.status, eng::NavMeshPathStatus::Complete);
}

TEST_F(NavTest, AWorkerThreadBuildIsReadyOnTheSameFrameAsOneOnTheMainThread) {
  for (int threads : {1, 3, 0}) {
    SCOPED_TRACE(std::to_string(threads) + " worker threads");
    eng::NavMeshBuildSettings s = nav().settings();
    s.buildThreads = threads;
    s.tilesPerFrame = 3;
    nav().setSettings(s);
    for (eng::SceneObject* o : e.allObjects()) e.destroyImmediate(o);
    ground(100, 100);  // 4 by 4 tiles
    building("Block", 10, 10, Vec3(8, 4, 8));
    int frames = 0;
    do {
      step();
      ++frames;
    } while (nav().state() == NavMeshState::Building && frames < 50);
    EXPECT_EQ(frames, 7);  // the frame that starts it, then 16 tiles 3 a frame
    EXPECT_EQ(nav().lastBuild().tiles, 16);
    EXPECT_FALSE(walkable(nav(), Vec3(10, 0, 10)));
    EXPECT_TRUE(walkable(nav(), Vec3(-30, 0, -30)));
  }
}

TEST_F(NavTest, ABuildDroppedHalfWayStopsItsWorker) {
  eng::NavMeshBuildSettings s = nav().settings();
  s.buildThreads = 2;
  s.tilesPerFrame = 1;
  nav().setSettings(s);
  ground(100, 100);
  step();
  EXPECT_EQ(nav().state(), NavMeshState::Building);
  building("Other", -20, -20, Vec3(4, 4, 4));  // the surfaces changed: a new build
  step();
  EXPECT_EQ(nav().state(), NavMeshState::Building);
  nav().finishBuild();
  EXPECT_EQ(nav().state(), NavMeshState::Ready);
  EXPECT_FALSE(walkable(nav(), Vec3(-20, 0, -20)));
  // And one still running when the engine goes away (the fixture's engine ends the test).
  building("Late", 20, 20, Vec3(4, 4, 4));
  step();
  EXPECT_EQ(nav().state(), NavMeshState::Building);
}

TEST_F(NavTest, NoWalkableGeometryLeavesTheMeshEmptyAndSaysWhy) {
  struct Case {
    const char* what;
    void (*make)(NavTest&);
    const char* log;
  };
  const Case cases[] = {
      {"only solid surfaces", [](NavTest& t) { t.building("Block", 0, 0, Vec3(5, 5, 5)); },
       "the surfaces hold no walkable area"},
      {"a surface with no collider",
       [](NavTest& t) { t.e.createObject("Bare")->addComponent<eng::NavMeshSurface>(); },
       "NavMeshSurface on /Bare: no collider to take geometry from"},
      {"walls too steep to stand on",
       [](NavTest& t) { t.solid("Wall", Vec3(0, 5, 0), Vec3(0.1f, 10, 10), 0); },
       "no surface is flat enough"},
      {"a floor with no headroom",
       [](NavTest& t) {
         t.ground(10, 10);
         t.solid("Lid", Vec3(0, 1.2f, 0), Vec3(12, 0.2f, 12), eng::kNavAreaNotWalkable);
       },
       "no surface is flat enough and roomy enough"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (eng::SceneObject* o : e.allObjects()) e.destroyImmediate(o);
    eng::Log::clear();
    c.make(*this);
    agent("Walker", Vec3(0, 0, 0));
    build();
    EXPECT_EQ(nav().state(), NavMeshState::Empty);
    EXPECT_TRUE(eng::Log::contains(c.log, eng::LogLevel::Warning));
    eng::NavMeshPath p;
    EXPECT_FALSE(nav().calculatePath(Vec3(0), Vec3(1, 0, 1), p));
    EXPECT_TRUE(eng::Log::contains("with no walkable geometry", eng::LogLevel::Warning));
  }
}

TEST_F(NavTest, SurfacesTakeTheirSubtreeUpToASurfaceOfTheirOwn) {
  // A town root marks every child walkable; one child is a building with a surface of its own.
  eng::SceneObject* town = e.createObject("Town");
  town->addComponent<eng::NavMeshSurface>();
  eng::SceneObject* street = e.createObject("Street", town);
  street->transform().setPosition(Vec3(0, -0.5f, 0));
  street->addComponent<eng::BoxCollider>()->setSize(Vec3(40, 1, 40));
  eng::SceneObject* shop = e.createObject("Shop", town);
  shop->transform().setPosition(Vec3(5, 2, 5));
  shop->addComponent<eng::BoxCollider>()->setSize(Vec3(4, 4, 4));
  shop->addComponent<eng::NavMeshSurface>()->area = eng::kNavAreaNotWalkable;
  // Left out: a trigger, a disabled collider, an inactive child.
  eng::SceneObject* zone = e.createObject("Zone", town);
  zone->transform().setPosition(Vec3(-5, 2, -5));
  auto* trigger = zone->addComponent<eng::BoxCollider>();
  trigger->setSize(Vec3(4, 4, 4));
  trigger->setIsTrigger(true);
  eng::SceneObject* off = e.createObject("Off", town);
  off->transform().setPosition(Vec3(-5, 2, 5));
  off->addComponent<eng::BoxCollider>()->setSize(Vec3(4, 4, 4));
  off->setActive(false);
  eng::SceneObject* disabled = e.createObject("Disabled", town);
  disabled->transform().setPosition(Vec3(5, 2, -5));
  disabled->addComponent<eng::BoxCollider>()->setSize(Vec3(4, 4, 4));
  disabled->getComponent<eng::BoxCollider>()->setEnabled(false);
  build();

  EXPECT_FALSE(walkable(nav(), Vec3(5, 0, 5)));  // under the shop: solid
  EXPECT_FALSE(walkable(nav(), Vec3(5, 4, 5)));  // its roof is not walkable either
  EXPECT_TRUE(walkable(nav(), Vec3(-5, 0, -5)));
  EXPECT_TRUE(walkable(nav(), Vec3(-5, 0, 5)));
  EXPECT_TRUE(walkable(nav(), Vec3(5, 0, -5)));

  // Without includeChildren the root's own (absent) geometry is all it takes.
  town->getComponent<eng::NavMeshSurface>()->includeChildren = false;
  nav().rebuild();
  build();
  EXPECT_TRUE(eng::Log::contains("NavMeshSurface on /Town: no collider"));
  EXPECT_EQ(nav().state(), NavMeshState::Empty);
}

TEST_F(NavTest, ShapesEnterAsTheirExtentsFromCollidersOrRenderMeshes) {
  ground(40, 40);
  // A sphere and a render-mesh box block the ground; a rotated, scaled box is a ramp-free
  // platform whose top is walkable.
  eng::SceneObject* ball = e.createObject("Ball");
  ball->transform().setPosition(Vec3(-10, 1, 0));
  ball->addComponent<eng::SphereCollider>()->setRadius(2);
  ball->addComponent<eng::NavMeshSurface>()->area = eng::kNavAreaNotWalkable;
  eng::SceneObject* crate = e.createObject("Crate");
  crate->transform().setPosition(Vec3(10, 1, 0));
  crate->transform().setLocalScale(Vec3(4, 2, 4));
  crate->addComponent<eng::MeshRenderer>()->mesh = "box";
  auto* s = crate->addComponent<eng::NavMeshSurface>();
  s->area = eng::kNavAreaNotWalkable;
  s->useGeometry = eng::NavMeshGeometry::RenderMeshes;
  eng::SceneObject* statue = e.createObject("Statue");
  statue->addComponent<eng::MeshRenderer>()->mesh = "statue";
  statue->addComponent<eng::NavMeshSurface>()->useGeometry = eng::NavMeshGeometry::RenderMeshes;
  build();

  EXPECT_FALSE(walkable(nav(), Vec3(-10, 0, 0)));
  EXPECT_FALSE(walkable(nav(), Vec3(10, 0, 0)));
  EXPECT_TRUE(walkable(nav(), Vec3(0, 0, 0)));
  EXPECT_TRUE(eng::Log::contains("the mesh \"statue\" of /Statue has no shape"));
}

TEST_F(NavTest, AnAreaOutOfRangeLeavesItsSurfaceOutWithAWarning) {
  ground(20, 20);
  solid("Odd", Vec3(0, 0.1f, 0), Vec3(4, 0.2f, 4), 16);
  build();
  EXPECT_TRUE(eng::Log::contains("NavMeshSurface on /Odd: area 16 is outside 0..15",
                                 eng::LogLevel::Warning));
  EXPECT_TRUE(nav().isReady());
}

TEST_F(NavTest, FloorsAboveEachOtherAreSeparateLayers) {
  ground(30, 30);
  // A deck 4 m up on stilts: agents can stand on it and under it.
  solid("Deck", Vec3(0, 4, 0), Vec3(10, 0.2f, 10), eng::kNavAreaWalkable);
  build();
  EXPECT_GT(nav().lastBuild().layers, nav().lastBuild().tiles);
  const auto under = nav().samplePosition(Vec3(0, 0.5f, 0), 1);
  const auto on = nav().samplePosition(Vec3(0, 4.5f, 0), 1);
  ASSERT_TRUE(under && on);
  EXPECT_NEAR(under->y, 0, 0.05);
  EXPECT_NEAR(on->y, 4.1f, 0.21);
}

TEST_F(NavTest, SettingsOutOfRangeAreClampedWithAWarning) {
  eng::NavMeshBuildSettings s;
  s.tileSize = 1000;  // more than a layer's byte-sized grid holds
  s.tilesPerFrame = 0;
  s.agentMaxSlope = std::nanf("");
  nav().setSettings(s);
  EXPECT_EQ(nav().settings().tileSize, 255);
  EXPECT_EQ(nav().settings().tilesPerFrame, 1);
  EXPECT_EQ(nav().settings().agentMaxSlope, 0);
  for (const char* name : {"tileSize", "tilesPerFrame", "agentMaxSlope"})
    EXPECT_TRUE(eng::Log::contains(std::string("build setting ") + name + " out of range",
                                   eng::LogLevel::Warning))
        << name;
  s = nav().settings();
  s.agentMaxSlope = 45;
  s.tilesPerFrame = 100;
  nav().setSettings(s);
  ground(20, 20);
  build();
  EXPECT_TRUE(nav().isReady());
}

}  // namespace
}  // namespace nav_test
