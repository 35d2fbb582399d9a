/*
 * Populates a district by sequences that share one list of claimed waypoint indices, NumberList.
 * onStart launches the spawns, each of which claims an index, waits for the spot to clear and
 * makes a copy. Losses come back through RegisterTrafficLoss, which either starts a replacement
 * spawn or schedules the revival of the pooled objects. Independently, onUpdate switches the
 * district on and off by the player's distance. The sequences suspend between steps, so what they
 * looked up before a wait has to be looked up again after it.
 */
#include "ai/life_spawner.h"

#include <algorithm>

#include "ai/ai_player.h"
#include "ai/character_navigation_controller.h"
#include "ai/life_parent.h"
#include "ai/way_point.h"
#include "ai/way_point_navigator.h"
#include "base/show_object.h"
#include "core/resetter.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

void LifeSpawner::describe(eng::TypeBuilder& t) {
  t.field("Traffic", &LifeSpawner::Traffic)
      .field("NumberToSpawn", &LifeSpawner::NumberToSpawn)
      .atLeast(0)
      .field("SpawnTime", &LifeSpawner::SpawnTime)
      .atLeast(0)
      .field("SpawnerDistance", &LifeSpawner::SpawnerDistance)
      .atLeast(0)
      .field("SpawnerObject", &LifeSpawner::SpawnerObject)
      .field("GangMobObject", &LifeSpawner::GangMobObject)
      .field("AdditionalObjects", &LifeSpawner::AdditionalObjects)
      .state("TrafficLoss", &LifeSpawner::TrafficLoss)
      .state("PoolContainerList", &LifeSpawner::PoolContainerList)
      .state("NumberList", &LifeSpawner::NumberList)
      .op("InvokeSpawner", &LifeSpawner::InvokeSpawner);
}

// Gives positions among all children, not among waypoints: with a folder first and two waypoints
// after it the result is {1, 2}. NumberList and waypointAt use the same numbering.
std::vector<int> LifeSpawner::waypointChildren() const {
  std::vector<int> out;
  const auto& children = object().children();
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i]->getComponent<WayPoint>()) out.push_back(static_cast<int>(i));
  return out;
}

bool LifeSpawner::taken(int index) const {
  return std::find(NumberList.begin(), NumberList.end(), index) != NumberList.end();
}

// Null for an index out of range or a child without a WayPoint. The sign is tested first because a
// negative index cast to size_t would become huge.
WayPoint* LifeSpawner::waypointAt(int index) const {
  const auto& children = object().children();
  if (index < 0 || static_cast<size_t>(index) >= children.size()) return nullptr;
  return children[static_cast<size_t>(index)]->getComponent<WayPoint>();
}

void LifeSpawner::onStart() {
  // Must come before the spawns start, since their draws use this stream.
  stream_ = aiStreamNamed(object());
  startSequence(spawnAll());
}

eng::Sequence<> LifeSpawner::spawnAll() {
  for (int i = 0; i < NumberToSpawn; ++i) {
    startSequence(spawnOne());
    co_await eng::wait::nextFrame();
  }
}

eng::Sequence<> LifeSpawner::spawnOne() {
  int index = -1;
  for (;;) {
    const std::vector<int> drawable = waypointChildren();
    // all_of is true for an empty list, so a district without waypoints also ends here and the
    // draw below always has at least one entry.
    if (std::all_of(drawable.begin(), drawable.end(), [this](int i) { return taken(i); })) {
      // Drawing on would never end: every waypoint of this pass is taken.
      if (!fullLogged_)
        eng::Log::warning("LifeSpawner \"" + object().path() +
                          "\": " + std::to_string(NumberToSpawn) + " to place on " +
                          std::to_string(drawable.size()) + " waypoints; the rest are not placed");
      // Not cleared again, so a spawner warns once however many spawns find it full.
      fullLogged_ = true;
      co_return;
    }
    // The upper bound is exclusive: with 5 drawable waypoints the draw gives 0 to 4.
    index = drawable[static_cast<size_t>(
        aiRandom(stream_).range(0, static_cast<int>(drawable.size())))];
    if (!taken(index)) break;
    co_await eng::wait::nextFrame();
  }
  // Claimed before the wait for the spot to clear, and with no suspension since the taken() test,
  // so two spawns of one pass cannot settle on the same waypoint.
  NumberList.push_back(index);
  for (;;) {
    // Looked up on every round because the child may have gone during the wait.
    const WayPoint* start = waypointAt(index);
    if (!start) co_return;  // the waypoint went meanwhile
    if (!start->isOccupied) break;
    co_await eng::wait::fixedStep();
  }
  if (Traffic.empty()) co_return;
  eng::SceneObject* original =
      Traffic[static_cast<size_t>(aiRandom(stream_).range(0, static_cast<int>(Traffic.size())))]
          .get();
  if (!original) co_return;
  // No null test is needed: the loop above has just found this waypoint and nothing has suspended
  // since.
  const eng::Transform& spot = waypointAt(index)->transform();
  eng::SceneObject* copy =
      engine().instantiate(*original, spot.position(), spot.rotation(), SpawnerObject.get());
  if (!copy) co_return;
  // Numbered, so a script or a person looking at the scene can tell one from another.
  copy->setName(original->name() + " " + std::to_string(++made_));
  // The navigator's waypoint and the link to this spawner are set before the copy is switched on.
  place(*copy, index);
  copy->addComponent<LifeParent>()->MyParent = &object();
  copy->setActive(true);
}

void LifeSpawner::place(eng::SceneObject& o, int index) {
  WayPoint* wp = waypointAt(index);
  if (auto* nav = o.getComponent<WayPointNavigator>()) nav->CurrentWayPoint = wp;
}

void LifeSpawner::onUpdate() {
  eng::SceneObject* district = SpawnerObject.get();
  // With nobody to keep them around (no game manager, no player yet) they stay as they are.
  if (!district || !aiPlayer()) return;
  // Strictly closer: at the default 150, a player exactly 150 away counts as far.
  const bool near = distanceToPlayer(district->transform().position()) < SpawnerDistance;
  district->setActive(near);
  showObject(AdditionalObjects.get(), near);
}

void LifeSpawner::RegisterTrafficLoss(eng::SceneObject& lost) {
  ++TrafficLoss;
  PoolContainerList.emplace_back(&lost);
  // With NumberToSpawn 1 the first loss makes 1 >= 1 and schedules the revival. With 3, the first
  // loss counts to 1 and is set to -1, the next counts to 0 and is set to -1 again, each starting
  // one new copy.
  if (TrafficLoss >= NumberToSpawn) {
    invoke("InvokeSpawner", SpawnTime);
    return;
  }
  // Frees every index for the replacement's draw; spawnOne still waits while the drawn waypoint is
  // occupied.
  NumberList.clear();
  TrafficLoss = -1;
  startSequence(spawnOne());
}

void LifeSpawner::InvokeSpawner() {
  startSequence(respawn());
}

eng::Sequence<> LifeSpawner::respawn() {
  NumberList.clear();
  // Iterates over a copy because the loop suspends, and a loss reported meanwhile would append to
  // PoolContainerList and could invalidate its iterators.
  const std::vector<eng::ObjectRef> pool = PoolContainerList;
  for (const eng::ObjectRef& ref : pool) {
    eng::SceneObject* o = ref.get();
    if (!o) continue;
    // Rebuilt for each object, since the previous one has claimed an index and the children may
    // have changed during the wait.
    std::vector<int> free;
    for (int i : waypointChildren())
      if (!taken(i)) free.push_back(i);
    if (free.empty()) break;  // the rest stay off
    const int index =
        free[static_cast<size_t>(aiRandom(stream_).range(0, static_cast<int>(free.size())))];
    NumberList.push_back(index);
    const eng::Transform& spot = waypointAt(index)->transform();
    place(*o, index);
    eng::Log::info("DesintationREASSIGNED");
    if (auto* c = o->getComponent<CharacterNavigationController>())
      c->Destination = spot.position();
    // Moved before the reset and before being switched on, so the object comes back at its new
    // waypoint.
    o->transform().setPositionAndRotation(spot.position(), spot.rotation());
    if (auto* r = o->getComponent<Resetter>()) r->ResetToOriginalState();
    o->setActive(true);
    co_await eng::wait::fixedStep();
  }
  TrafficLoss = 0;
  PoolContainerList.clear();
}
