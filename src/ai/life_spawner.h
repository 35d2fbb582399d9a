#pragma once
// Fills one district with waypoint pedestrians or cars and keeps them around the player. Its
// children are the district's waypoints (each with a WayPoint); the people and cars it makes go
// under SpawnerObject.
//
//   - At the first update it starts NumberToSpawn spawns, one a frame. A spawn draws a waypoint
//     child at random, once a frame until it finds one no spawn of this pass has taken
//     (NumberList), waits while that waypoint is occupied (a fixed step at a time), then copies a
//     random entry of Traffic there, facing as the waypoint faces, with its navigator starting at
//     that waypoint, a LifeParent naming this spawner, under SpawnerObject, switched on. Copies
//     are named after their template and numbered in the order made: "Pedestrian 3".
//     Every waypoint child can be drawn, the last one too; a child without a WayPoint (a folder
//     of other things) never is. When every waypoint is taken the spawn ends without placing
//     anything: a group larger than its waypoints is placed as far as they go (logged once).
//   - Each frame SpawnerObject (and AdditionalObjects, when set) is on while the player is closer
//     than SpawnerDistance to SpawnerObject and off otherwise: the district sleeps far away and
//     comes back as it was left. Without a player (no game manager) it is left as it is.
//   - RegisterTrafficLoss(lost) (a pedestrian's death, a car's wreck): TrafficLoss + 1 and the
//     object kept in PoolContainerList. When TrafficLoss reaches NumberToSpawn the group is
//     revived (InvokeSpawner) SpawnTime seconds later; otherwise NumberList is cleared,
//     TrafficLoss goes to -1 (back where it was before this loss, as the design has it) and a new
//     copy is spawned at once: a group of two or more replaces each loss, and only a group of one
//     waits to be revived.
//   - The revival (InvokeSpawner) puts each pooled object, in turn and a fixed step apart, on a
//     waypoint no other has taken ("DesintationREASSIGNED"), aims its navigator and controller
//     there, resets it (its Resetter) and switches it on; objects beyond the waypoints stay off.
//     Then TrafficLoss is 0 and the pool empty.
//
// Scene fields: Traffic (templates), NumberToSpawn, SpawnTime (9), SpawnerDistance (150),
// SpawnerObject, GangMobObject (kept, not read), AdditionalObjects. State: TrafficLoss,
// PoolContainerList, NumberList. Operations: InvokeSpawner. Hooks: onStart, onUpdate.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"

class WayPoint;

class LifeSpawner : public eng::Component {
 public:
  static void describe(eng::TypeBuilder& t);

  std::vector<eng::ObjectRef> Traffic;
  std::vector<eng::ObjectRef> PoolContainerList;
  int NumberToSpawn = 0;
  int TrafficLoss = 0;
  float SpawnTime = 9;
  float SpawnerDistance = 150;
  eng::ObjectRef SpawnerObject, GangMobObject, AdditionalObjects;
  std::vector<int> NumberList;

  void RegisterTrafficLoss(eng::SceneObject& lost);
  void InvokeSpawner();

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  eng::Sequence<> spawnAll();
  eng::Sequence<> spawnOne();
  eng::Sequence<> respawn();
  // The indices of the children that carry a WayPoint.
  std::vector<int> waypointChildren() const;
  bool taken(int index) const;
  WayPoint* waypointAt(int index) const;
  void place(eng::SceneObject& o, int index);

  bool fullLogged_ = false;
  int made_ = 0;
  uint64_t stream_ = 0;  // this district's draws (ai_player.h)
};
