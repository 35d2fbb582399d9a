// The navigation components as scene data sees them: registered names, fields and operations,
// a yard written as data, and template copies.
#include "platform/core/type_registry.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/scene/scene_fixture.h"

namespace eng::testing {
namespace {

TEST(NavTypes, ComponentTypesAreRegisteredWithTheirFieldsAndOperations) {
  // The lookups below go to the process-wide registry, so the platform types must be registered
  // before the first find().
  registerPlatformTypes();
  struct Expect {
    const char* type;
    std::vector<std::string> fields;
    std::vector<const char*> ops;
  };
  // Surface and obstacle have empty operation lists, so the inner operation loop runs only for the
  // agent. Extra registered fields or operations would not fail this test; it checks just that the
  // listed ones exist.
  const Expect expected[] = {
      {"NavMeshSurface", {"area", "useGeometry", "includeChildren"}, {}},
      {"NavMeshObstacle", {"shape", "center", "size", "radius", "height", "moveThreshold"}, {}},
      {"NavMeshAgent",
       {"speed", "angularSpeed", "acceleration", "stoppingDistance", "radius", "height",
        "baseOffset", "updateRotation"},
       {"SetDestination", "Warp", "Stop", "Resume", "ResetPath"}},
  };
  for (const Expect& x : expected) {
    const TypeInfo* t = TypeRegistry::global().find(x.type);
    ASSERT_NE(t, nullptr) << x.type;
    EXPECT_TRUE(t->creatable()) << x.type;
    for (const std::string& f : x.fields) EXPECT_NE(t->fields().find(f), nullptr) << x.type << f;
    for (const char* op : x.ops) EXPECT_TRUE(t->hasOp(Name(op))) << x.type << op;
  }
}

class NavSceneTest : public SceneFolderTest {};

// The hall stands around the origin, on the straight line from the walker at (-12, -12) to the
// target (12, 12) used below, so a correct walk has to go round it. The numbers are chosen so the
// tests can tell them from other values: shape 0 must arrive as Cylinder and speed 2 as the
// agent's own speed.
constexpr const char* kYard = R"({"format": 1, "objects": [
  {"name": "Ground", "scale": [4, 1, 4],
   "components": [{"type": "PlaneCollider"}, {"type": "NavMeshSurface"}]},
  {"name": "Hall", "position": [0, 3, 0], "scale": [8, 6, 8],
   "components": [{"type": "BoxCollider"}, {"type": "NavMeshSurface", "area": 1}]},
  {"name": "Post", "position": [-10, 1, 10],
   "components": [{"type": "NavMeshObstacle", "shape": 0, "radius": 1, "height": 2}]},
  {"name": "Walker", "position": [-12, 0, -12],
   "components": [{"type": "NavMeshAgent", "speed": 2, "acceleration": 50,
                   "updateRotation": false}]}
]})";

TEST_F(NavSceneTest, AYardWrittenAsDataIsBuiltAndWalked) {
  write("Yard.json", kYard);
  useScenes({"Yard"});
  e.loadSceneNow("Yard");
  auto* agent = e.findPath("/Walker")->getComponent<NavMeshAgent>();
  auto* post = e.findPath("/Post")->getComponent<NavMeshObstacle>();
  ASSERT_TRUE(agent && post);
  EXPECT_EQ(agent->speed, 2);
  EXPECT_EQ(post->shape, NavMeshObstacleShape::Cylinder);

  // Loading the scene only starts the build. Finishing it here lets the checks that follow run
  // without stepping any frames.
  e.system<NavMesh>().finishBuild();
  EXPECT_TRUE(e.system<NavMesh>().isReady());
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(post->isCarved());
  NavMeshPath p;
  EXPECT_FALSE(e.system<NavMesh>().calculatePath(Vec3(-12, 0, 0), Vec3(0, 0, 0), p));  // inside
  Log::clear();

  // Called by name, as a button binding or a script does.
  Vec3 target(12, 0, 12);
  EXPECT_TRUE(Engine::sendMessage(agent->object(), Name("SetDestination"), Arg::of(target),
                                  SendOptions::RequireReceiver));
  // Fifty frames of 0.02 s are one second. At acceleration 50 the agent needs about 0.04 s to
  // reach speed 2, so the measured velocity is the cruising one.
  e.advance(50, 0.02f);
  EXPECT_NEAR(glm::length(agent->velocity()), 2, 0.05);
  // A field written later (as a scenario's set does) applies from the next frame.
  agent->speed = 1;
  e.advance(25, 0.02f);
  EXPECT_NEAR(glm::length(agent->velocity()), 1, 0.05);
  // Forty seconds at speed 1 cover up to 40 units. The straight line is about 33.9 units long and
  // the way round the hall somewhat longer, so a larger hall or a slower agent would need more
  // frames here.
  e.advance(2000, 0.02f);
  EXPECT_LT(glm::distance(agent->transform().position(), target), 0.15f);
  // The yard sets updateRotation to false, so the whole walk must leave the rotation exactly as it
  // was loaded.
  EXPECT_EQ(agent->transform().rotation(), identityQuat());
  EXPECT_FALSE(Log::contains("", LogLevel::Warning));
}

TEST_F(NavSceneTest, ASceneLoadStartsTheBuildAndItsFirstFramesTakeTheTiles) {
  write("Yard.json", kYard);
  write("Other.json", R"({"format": 1, "objects": [{"name": "Nothing"}]})");
  useScenes({"Yard", "Other"});
  NavMeshBuildSettings s;
  // Without build threads the progress depends on frames and not on thread timing, which lets the
  // test name the exact frame on which the mesh becomes ready. The settings go in before the load
  // because the load itself starts the build.
  s.buildThreads = 0;
  s.tilesPerFrame = 1;
  e.system<NavMesh>().setSettings(s);
  e.step(0.02f);
  e.loadSceneNow("Yard");
  NavMesh& nav = e.system<NavMesh>();
  EXPECT_EQ(nav.state(), NavMeshState::Building);  // from the load, before any frame
  EXPECT_EQ(nav.lastBuild().tiles, 4);
  e.advance(3, 0.02f);
  EXPECT_EQ(nav.state(), NavMeshState::Building);
  e.step(0.02f);
  EXPECT_EQ(nav.state(), NavMeshState::Ready);  // one tile a frame, four frames
  EXPECT_TRUE(e.findPath("/Walker")->getComponent<NavMeshAgent>()->isOnNavMesh());

  // The next scene has no surfaces: its load drops the mesh.
  e.loadSceneNow("Other");
  EXPECT_EQ(nav.state(), NavMeshState::Empty);
  NavMeshPath p;
  // Both points were on open ground in the yard, so a refusal here comes from the dropped mesh and
  // not from a bad end point.
  EXPECT_FALSE(nav.calculatePath(Vec3(-12, 0, -12), Vec3(12, 0, 12), p));
}

TEST_F(NavSceneTest, TemplateCopiesOfAnAgentWalkOnTheirOwn) {
  write("Yard.json", kYard);
  useScenes({"Yard"});
  e.loadSceneNow("Yard");
  SceneObject* walker = e.findPath("/Walker");
  SceneObject* proto = e.createTemplate("Civilian");
  // Speed 3 differs from the walker's 2, so the copies show which source each took its fields
  // from: one a template, the other a live scene object.
  proto->addComponent<NavMeshAgent>()->speed = 3;
  Log::clear();
  e.system<NavMesh>().finishBuild();

  SceneObject* a = e.instantiate(*proto, Vec3(12, 0, -12), identityQuat());
  SceneObject* b = e.instantiate(*walker, Vec3(-12, 0, 12), identityQuat());
  auto* ca = a->getComponent<NavMeshAgent>();
  auto* cb = b->getComponent<NavMeshAgent>();
  EXPECT_EQ(ca->speed, 3);
  EXPECT_EQ(cb->speed, 2);
  // Placed where they were put, not where the template stands (inside the hall).
  EXPECT_TRUE(ca->setDestination(Vec3(12, 0, 12)));
  // Half a second at speed 3 is at most 1.5 units from z = -12, so the check against -11.5 leaves
  // room for speeding up. The second copy was given no destination and must stay put, which shows
  // that the two do not share one.
  e.advance(25, 0.02f);
  EXPECT_TRUE(ca->isOnNavMesh() && cb->isOnNavMesh());
  EXPECT_GT(a->transform().position().z, -11.5f);
  EXPECT_LT(glm::distance(b->transform().position(), Vec3(-12, 0, 12)), 0.01f);
  EXPECT_FALSE(Log::contains("not on the navigation mesh"));
}

}  // namespace
}  // namespace eng::testing
