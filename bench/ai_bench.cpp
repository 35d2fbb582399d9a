// The town at city scale: pedestrians walking the pavements of all sixteen blocks on the
// navigation mesh, waypoint cars driving round every block, spline cars on a loop round the
// town, all through the game's own components (the civilian's mind, health and navigator, the
// cars' controller, navigator, sensor and wheels, the spline cars' animator and tyres), one
// 60 Hz frame of the engine at a time. Beside it, the same agents driven by the bare libraries:
// a Detour crowd update of the same agents on the same mesh, a Bullet world of the same bodies
// and trigger volumes stepped at the same fixed step, and the same splines evaluated for each
// spline car. Allocations are counted over the steady frames.
//
// BM_CityFrame_*          1,000 pedestrians, 300 waypoint cars, 100 spline cars
// BM_Pedestrians_*/N      N pedestrians alone (100, 1,000, 5,000): the cost per agent; the
//                         same pavements take them all, so the crowd is denser as N grows
//                         (`neighbours`: how many each one steers round)
// Counters: allocs_per_frame over the steady frames, us_per_agent, and for the game's town how
// many are on the move at the end (walking, driving: a town standing still would cost less).
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ai/character_navigation_controller.h"
#include "ai/civilian_ai.h"
#include "ai/way_point.h"
#include "ai/way_point_navigator.h"
#include "alloc_counter.h"
#include "core/game_manager.h"
#include "gametypes/register_game.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/type_registry.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/file_scene_source.h"
#include "splines/tr_spline.h"
#include "splines/tr_spline_animator.h"

namespace {

using eng::Vec3;

constexpr float kFrame = 1.0f / 60;
constexpr float kFixed = 0.02f;
constexpr int kWarmFrames = 120;
constexpr int kFrames = 600;

// ---- the town's layout: where people walk and cars drive ---------------------------------

// The sixteen blocks' centres (x, z), 73 m apart.
std::vector<std::pair<float, float>> blockCentres() {
  std::vector<std::pair<float, float>> out;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      out.emplace_back(-109.5f + 73.0f * float(i), -109.5f + 73.0f * float(j));
  return out;
}

// Points round a square of half-size `h` about (cx, cz), `perSide` a side, clockwise seen from
// above (east, south, west, north), each with its heading.
struct Spot {
  Vec3 at;
  float heading;
};
std::vector<Spot> ring(float cx, float cz, float h, int perSide) {
  const Vec3 corners[4] = {
      {cx - h, 0, cz + h}, {cx + h, 0, cz + h}, {cx + h, 0, cz - h}, {cx - h, 0, cz - h}};
  const float headings[4] = {90, 180, 270, 0};
  std::vector<Spot> out;
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < perSide; ++k) {
      const float t = float(k) / float(perSide);
      out.push_back({corners[s] + (corners[(s + 1) % 4] - corners[s]) * t, headings[s]});
    }
  return out;
}

// Pavements: 3 m in from each block's road edge, round every block. Lanes: each street along X
// is one loop, out along its right-hand lane and back along the other. The streets along Z are
// left to the people crossing: cars of crossing loops hold each other up at the crossings, and
// with 300 of them the grid locks within seconds, which would measure a town standing still.
// The spline loop: round the outside of the town, clear of everything else.
std::vector<Spot> pavement(float cx, float cz) {
  return ring(cx, cz, 29.5f, 10);
}
std::vector<Spot> streetLoop(float at, bool alongX) {
  std::vector<Spot> out;
  constexpr int kPerLane = 26;
  for (int back = 0; back < 2; ++back)
    for (int k = 0; k < kPerLane; ++k) {
      const float t = -140 + 280.0f * float(k) / float(kPerLane - 1);
      const float along = back ? -t : t;
      // Right-hand traffic: eastbound south of the centre line, northbound east of it.
      const float side = back ? 2.0f : -2.0f;
      out.push_back(alongX ? Spot{Vec3(along, 0, at + side), back ? 270.0f : 90.0f}
                           : Spot{Vec3(at - side, 0, along), back ? 180.0f : 0.0f});
    }
  return out;
}
std::vector<Vec3> edgeLoop() {
  std::vector<Vec3> out;
  for (const Spot& s : ring(0, 0, 160, 8)) out.push_back(s.at);
  return out;
}
std::vector<float> streets() {
  return {-146, -73, 0, 73, 146};
}

// `count` agents spread evenly over `rings` rings of `spots` points: ring and point of agent i.
std::pair<size_t, size_t> spread(size_t i, size_t count, size_t rings, size_t spots) {
  const size_t perRing = (count + rings - 1) / rings;
  const size_t r = i / perRing, k = i % perRing;
  return {r, (k * spots) / perRing};
}

// ---- the game's town ---------------------------------------------------------------------

struct City {
  std::unique_ptr<eng::Engine> e;
  eng::SceneObject* player = nullptr;
  std::vector<std::vector<WayPoint*>> pavements, lanes;
  TrelvoPro::TRSpline* loop = nullptr;

  City(int pedestrians, int cars, int splineCars) {
    eng::Log::setEcho(false);
    registerGameTypes(eng::TypeRegistry::global());
    e = std::make_unique<eng::Engine>();
    e->setSceneSource(eng::makeFileSceneSource(DT_SCENES_DIR));
    eng::random().seed(1);
    eng::NavMeshBuildSettings s;
    s.buildThreads = 0;
    s.tilesPerFrame = 1 << 20;
    s.maxAgents = pedestrians + 16;
    e->system<eng::NavMesh>().setSettings(s);
    e->instantiateTemplate("Town");
    e->system<eng::NavMesh>().finishBuild();

    // The player stands in the north-east corner: near enough that sensors and people measure
    // their distance every frame, too far to stop anyone.
    player = e->createObject("Player");
    player->setTag("Player");
    player->transform().setPosition(Vec3(148, 0, 148));
    auto* body = player->addComponent<eng::Rigidbody>();
    body->setIsKinematic(true);
    player->addComponent<eng::CapsuleCollider>()->setCenter(Vec3(0, 0.9f, 0));
    GameManager* gm = e->createObject("GameManager")->addComponent<GameManager>();

    for (const auto& [cx, cz] : blockCentres()) pavements.push_back(chain(pavement(cx, cz), 1.5f));
    for (float at : streets()) lanes.push_back(chain(streetLoop(at, true), 3));
    eng::SceneObject* civilian = templateNamed("Civilian");
    eng::SceneObject* car = templateNamed("TrafficCar");
    eng::SceneObject* splineCar = templateNamed("SplineCar");
    eng::SceneObject* people = e->createObject("People");
    for (int i = 0; i < pedestrians; ++i)
      place(*civilian, pavements, size_t(i), size_t(pedestrians), people);
    eng::SceneObject* traffic = e->createObject("Traffic");
    for (int i = 0; i < cars; ++i) place(*car, lanes, size_t(i), size_t(cars), traffic);
    if (splineCars > 0) {
      eng::SceneObject* road = e->createObject("Edge Loop");
      loop = road->addComponent<TrelvoPro::TRSpline>();
      loop->SetIsLooped(true);
      for (const Vec3& p : edgeLoop()) loop->AddPoint(p, "");
      loop->CalculateLengths();
      for (int i = 0; i < splineCars; ++i) {
        eng::SceneObject* o = e->instantiate(*splineCar, Vec3(0), eng::Quat(1, 0, 0, 0), traffic);
        auto* anim = o->getComponent<TrelvoPro::TRSplineAnimator>();
        anim->SetSplineObject(road);
        anim->SettVal(float(i) / float(splineCars));
      }
    }
    e->step(kFrame);
    gm->ActivePlayer = player;
    for (int i = 0; i < kWarmFrames; ++i) e->step(kFrame);
  }

  eng::SceneObject* templateNamed(const char* name) {
    if (eng::SceneObject* copy = e->instantiateTemplate(name)) e->destroyImmediate(copy);
    return e->findTemplate(name);
  }

  std::vector<WayPoint*> chain(const std::vector<Spot>& spots, float trigger) {
    eng::SceneObject* parent = e->createObject("Waypoints");
    std::vector<WayPoint*> out;
    for (const Spot& s : spots) {
      eng::SceneObject* o = e->createObject("WP", parent);
      o->setActive(false);
      o->transform().setPosition(s.at);
      o->transform().setRotation(eng::eulerToQuat(Vec3(0, s.heading, 0)));
      auto* box = o->addComponent<eng::BoxCollider>();
      box->setIsTrigger(true);
      box->setSize(Vec3(trigger, 2, trigger));
      box->setCenter(Vec3(0, 1, 0));
      out.push_back(o->addComponent<WayPoint>());
    }
    for (size_t i = 0; i < out.size(); ++i) {
      out[i]->NextWayPoint = out[(i + 1) % out.size()];
      out[i]->PreviousWayPoint = out[(i + out.size() - 1) % out.size()];
      out[i]->Width = 0.8f;
    }
    for (WayPoint* w : out) w->object().setActive(true);
    return out;
  }

  void place(eng::SceneObject& original, const std::vector<std::vector<WayPoint*>>& rings, size_t i,
             size_t count, eng::SceneObject* parent) {
    const auto [r, k] = spread(i, count, rings.size(), rings[0].size());
    WayPoint* wp = rings[r][k];
    eng::SceneObject* o =
        e->instantiate(original, wp->transform().position(), wp->transform().rotation(), parent);
    if (auto* nav = o->getComponent<WayPointNavigator>()) nav->CurrentWayPoint = wp;
  }
};

// ---- the same agents on the bare libraries -------------------------------------------------

struct BareCity {
  // Detour: the engine's own mesh (built by the engine from the same town), a crowd of the same
  // size and settings.
  City& mesh;
  dtCrowd* crowd = nullptr;
  dtNavMeshQuery* query = nullptr;
  std::vector<int> walkers;
  std::vector<std::vector<Vec3>> walkerRoutes;
  std::vector<size_t> walkerNext;
  // Bullet: the ground, the people as kinematic capsules with their trigger spheres, the
  // waypoint cars as free boxes turning only about their height with their sensors, the spline
  // cars as kinematic boxes with their halt zones, the waypoints' trigger boxes.
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btGhostPairCallback ghostPairs;
  btStaticPlaneShape groundShape{btVector3(0, 1, 0), 0};
  btCapsuleShape personShape{0.3f, 1.2f};
  btSphereShape personNear{2.2f};
  btBoxShape carShape{btVector3(0.9f, 0.675f, 2.1f)};
  btBoxShape sensorShape{btVector3(0.9f, 0.6f, 2.9f)};
  btBoxShape haltShape{btVector3(1.5f, 1, 3.5f)};
  btBoxShape waypointShape{btVector3(0.75f, 1, 0.75f)};
  std::vector<std::unique_ptr<btDefaultMotionState>> motions;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btGhostObject>> ghosts;
  std::vector<btRigidBody*> people, cars, splineCars;
  std::vector<btGhostObject*> peopleNear, carSensors, splineHalts;
  std::vector<std::vector<Vec3>> carRoutes;
  std::vector<size_t> carNext;
  std::vector<float> splineT;
  float accumulator = 0;

  BareCity(City& city, int pedestrians, int nCars, int nSplineCars) : mesh(city) {
    auto* navMesh = city.e->system<eng::NavMesh>().backend().detourMesh();
    const eng::NavMeshBuildSettings& s = city.e->system<eng::NavMesh>().settings();
    crowd = dtAllocCrowd();
    crowd->init(pedestrians + 16, 2 * s.agentRadius + 0.5f, navMesh);
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 7;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 3;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    query = dtAllocNavMeshQuery();
    query->init(navMesh, 2048);
    world.setGravity(btVector3(0, -9.81f, 0));
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    addBody(&groundShape, 0, btVector3(0, 0, 0));

    std::vector<std::vector<Vec3>> pavementRoutes, laneRoutes;
    for (const auto& [cx, cz] : blockCentres()) {
      std::vector<Vec3> p;
      for (const Spot& sp : pavement(cx, cz)) p.push_back(sp.at);
      pavementRoutes.push_back(p);
      for (const Vec3& w : p) addGhost(&waypointShape, w + Vec3(0, 1, 0));
    }
    for (float at : streets()) {
      std::vector<Vec3> l;
      for (const Spot& sp : streetLoop(at, true)) l.push_back(sp.at);
      laneRoutes.push_back(l);
      for (const Vec3& w : l) addGhost(&waypointShape, w + Vec3(0, 1, 0));
    }
    dtCrowdAgentParams p{};
    p.radius = 0.35f;
    p.height = 1.8f;
    p.maxAcceleration = 8;
    p.maxSpeed = 1.3f;
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    dtQueryFilter filter;
    const float ext[3] = {2, 4, 2};
    for (int i = 0; i < pedestrians; ++i) {
      const auto [r, k] =
          spread(size_t(i), size_t(pedestrians), pavementRoutes.size(), pavementRoutes[0].size());
      const Vec3 at = pavementRoutes[r][k];
      dtPolyRef ref = 0;
      float onMesh[3];
      query->findNearestPoly(&at.x, ext, &filter, &ref, onMesh);
      const int id = crowd->addAgent(onMesh, &p);
      walkers.push_back(id);
      walkerRoutes.push_back(pavementRoutes[r]);
      walkerNext.push_back((k + 1) % pavementRoutes[r].size());
      target(walkers.size() - 1);
      people.push_back(addBody(&personShape, 0, btVector3(at.x, 0.9f, at.z), true));
      peopleNear.push_back(addGhost(&personNear, at + Vec3(0, 0.9f, 0)));
    }
    for (int i = 0; i < nCars; ++i) {
      const auto [r, k] = spread(size_t(i), size_t(nCars), laneRoutes.size(), laneRoutes[0].size());
      const Vec3 at = laneRoutes[r][k];
      btRigidBody* b = addBody(&carShape, 900, btVector3(at.x, 0.675f, at.z));
      b->setAngularFactor(btVector3(0, 1, 0));
      cars.push_back(b);
      carSensors.push_back(addGhost(&sensorShape, at + Vec3(0, 0.6f, 0)));
      carRoutes.push_back(laneRoutes[r]);
      carNext.push_back((k + 1) % laneRoutes[r].size());
    }
    for (int i = 0; i < nSplineCars; ++i) {
      splineCars.push_back(addBody(&carShape, 0, btVector3(0, 0.675f, 0), true));
      splineHalts.push_back(addGhost(&haltShape, Vec3(0, 1, 0)));
      splineT.push_back(float(i) / float(nSplineCars));
    }
    for (int i = 0; i < kWarmFrames; ++i) frame();
  }
  ~BareCity() {
    for (auto& g : ghosts) world.removeCollisionObject(g.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    dtFreeNavMeshQuery(query);
    dtFreeCrowd(crowd);
  }

  btRigidBody* addBody(btCollisionShape* shape, float mass, const btVector3& at,
                       bool kinematic = false) {
    btTransform t;
    t.setIdentity();
    t.setOrigin(at);
    motions.push_back(std::make_unique<btDefaultMotionState>(t));
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    bodies.push_back(std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(mass, motions.back().get(), shape, inertia)));
    btRigidBody* b = bodies.back().get();
    if (kinematic) {
      b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      b->setActivationState(DISABLE_DEACTIVATION);
    }
    world.addRigidBody(b);
    return b;
  }
  btGhostObject* addGhost(btCollisionShape* shape, const Vec3& at) {
    ghosts.push_back(std::make_unique<btGhostObject>());
    btGhostObject* g = ghosts.back().get();
    g->setCollisionShape(shape);
    g->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    btTransform t;
    t.setIdentity();
    t.setOrigin(btVector3(at.x, at.y, at.z));
    g->setWorldTransform(t);
    world.addCollisionObject(g, btBroadphaseProxy::SensorTrigger,
                             btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger);
    return g;
  }
  void target(size_t w) {
    dtQueryFilter filter;
    const float ext[3] = {2, 4, 2};
    const Vec3 to = walkerRoutes[w][walkerNext[w]];
    dtPolyRef ref = 0;
    float dest[3];
    query->findNearestPoly(&to.x, ext, &filter, &ref, dest);
    crowd->requestMoveTarget(walkers[w], ref, dest);
  }
  static void place(btCollisionObject* o, const Vec3& p, float heading) {
    btTransform t;
    t.setIdentity();
    t.setOrigin(btVector3(p.x, p.y, p.z));
    t.setRotation(btQuaternion(btVector3(0, 1, 0), heading));
    o->setWorldTransform(t);
    if (auto* b = btRigidBody::upcast(o); b && b->getMotionState())
      b->getMotionState()->setWorldTransform(t);
  }

  // One 60 Hz frame: the crowd moves the people (each arriving sent on to its next waypoint),
  // their bodies and spheres follow; the cars drive straight at their next waypoint at 8 m/s;
  // the spline cars are evaluated along their loop at 9 m/s; the physics steps at its fixed step.
  void frame() {
    crowd->update(kFrame, nullptr);
    for (size_t i = 0; i < walkers.size(); ++i) {
      const dtCrowdAgent* ag = crowd->getAgent(walkers[i]);
      const Vec3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
      const Vec3 to = walkerRoutes[i][walkerNext[i]];
      if (glm::length(Vec3(to.x - at.x, 0, to.z - at.z)) < 0.8f) {
        walkerNext[i] = (walkerNext[i] + 1) % walkerRoutes[i].size();
        target(i);
      }
      place(people[i], at + Vec3(0, 0.9f, 0), std::atan2(ag->vel[0], ag->vel[2]));
      place(peopleNear[i], at + Vec3(0, 0.9f, 0), 0);
    }
    for (size_t i = 0; i < cars.size(); ++i) {
      const btVector3 o = cars[i]->getWorldTransform().getOrigin();
      const Vec3 at(o.x(), o.y(), o.z());
      Vec3 to = carRoutes[i][carNext[i]];
      Vec3 v = to - at;
      v.y = 0;
      if (glm::length(v) < 2.5f) {
        carNext[i] = (carNext[i] + 1) % carRoutes[i].size();
        continue;
      }
      const Vec3 step = glm::normalize(v) * (8 * kFrame);
      const float heading = std::atan2(v.x, v.z);
      place(cars[i], at + step, heading);
      place(carSensors[i], at + step + Vec3(0, 0, 0), heading);
    }
    for (size_t i = 0; i < splineCars.size(); ++i) {
      splineT[i] += 9 * kFrame / mesh.loop->Length();
      if (splineT[i] > 1) splineT[i] -= 1;
      Vec3 p, tangent;
      mesh.loop->Evaluate(splineT[i], p);
      mesh.loop->GetTangentAtT(splineT[i], tangent, 1);
      const float heading = std::atan2(tangent.x, tangent.z);
      place(splineCars[i], p + Vec3(0, 0.675f, 0), heading);
      place(splineHalts[i], p + Vec3(0, 1, 0), heading);
    }
    accumulator += kFrame;
    while (accumulator >= kFixed) {
      world.stepSimulation(kFixed, 0, kFixed);
      accumulator -= kFixed;
    }
  }
};

void report(benchmark::State& state, std::size_t allocs, int agents) {
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::allocationCount() - allocs) / frames;
  state.counters["us_per_agent"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * agents,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

// How many of the game's people and cars are on the move: a town that stood still would cost
// less and show nothing.
void moving(benchmark::State& state, City& city) {
  int walking = 0, driving = 0;
  for (eng::NavMeshAgent* a : city.e->findComponents<eng::NavMeshAgent>())
    if (glm::length(a->velocity()) > 0.3f) ++walking;
  for (eng::SceneObject* o : city.e->findAllWithTag("TrafficCar")) {
    auto* c = o->getComponent<CharacterNavigationController>();
    if (c && !c->HurdleAhead && !c->ReachedDestination) ++driving;
  }
  state.counters["walking"] = walking;
  state.counters["driving"] = driving;
}

void BM_CityFrame_Engine(benchmark::State& state) {
  City city(1000, 300, 100);
  const std::size_t allocs = bench::allocationCount();
  for (auto _ : state) city.e->step(kFrame);
  report(state, allocs, 1400);
  moving(state, city);
}
BENCHMARK(BM_CityFrame_Engine)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

void BM_CityFrame_BareLibraries(benchmark::State& state) {
  City city(0, 0, 100);  // the town's mesh and the spline loop, no game agents
  BareCity bare(city, 1000, 300, 100);
  const std::size_t allocs = bench::allocationCount();
  for (auto _ : state) bare.frame();
  report(state, allocs, 1400);
}
BENCHMARK(BM_CityFrame_BareLibraries)->Unit(benchmark::kMillisecond)->Iterations(kFrames);

void BM_Pedestrians_Engine(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  City city(n, 0, 0);
  const std::size_t allocs = bench::allocationCount();
  for (auto _ : state) city.e->step(kFrame);
  report(state, allocs, n);
}
BENCHMARK(BM_Pedestrians_Engine)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);

// The crowd's neighbours per agent (those it steers round, within its collision query range):
// what makes a walker dearer in a denser crowd.
double neighbours(const BareCity& bare) {
  double sum = 0;
  for (int id : bare.walkers) sum += bare.crowd->getAgent(id)->nneis;
  return bare.walkers.empty() ? 0 : sum / static_cast<double>(bare.walkers.size());
}

void BM_Pedestrians_BareLibraries(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  City city(0, 0, 0);
  BareCity bare(city, n, 0, 0);
  const std::size_t allocs = bench::allocationCount();
  for (auto _ : state) bare.frame();
  report(state, allocs, n);
  state.counters["neighbours"] = neighbours(bare);
}
BENCHMARK(BM_Pedestrians_BareLibraries)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kFrames);

}  // namespace

BENCHMARK_MAIN();
