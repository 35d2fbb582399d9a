#pragma once
// The Detour side of the navigation service (NavMesh): the tile cache that builds and re-cuts
// the mesh, the mesh itself, the query object, and the crowd that walks the agents. Platform
// sources only: it includes Recast/Detour headers, which stay out of every public header.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/event_hub.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_tile_builder.h"

namespace eng {

class Engine;
class NavMeshSurface;
class NavMeshObstacle;
class NavMeshAgent;
class NavBuildWorker;

// "(x, y, z)" to two decimals, for log lines.
std::string navPointText(const Vec3& p);

class NavWorld {
 public:
  explicit NavWorld(Engine& e);
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  // ---- the service (NavMesh forwards here) ----
  void frame();
  void finishBuild();
  void rebuild() { sourcesChanged_ = true; }
  const NavMeshBuildSettings& settings() const { return settings_; }
  void setSettings(const NavMeshBuildSettings& s);
  NavMeshState state() const { return state_; }
  const NavMeshBuildStats& stats() const { return stats_; }
  bool calculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path, int areaMask);
  std::optional<Vec3> samplePosition(const Vec3& p, float maxDistance, int areaMask);

  // ---- registration by the components, from onEnable and onDisable ----
  void addSurface(NavMeshSurface& s);
  void removeSurface(NavMeshSurface& s);
  void addObstacle(NavMeshObstacle& o);
  void removeObstacle(NavMeshObstacle& o);
  void addAgent(NavMeshAgent& a);
  void removeAgent(NavMeshAgent& a);

  // ---- agents and obstacles ask through these ----
  bool agentSetDestination(NavMeshAgent& a, const Vec3& target);
  void agentResetPath(NavMeshAgent& a);
  bool agentWarp(NavMeshAgent& a, const Vec3& position);
  bool agentOnMesh(const NavMeshAgent& a) const;
  bool agentPathPending(const NavMeshAgent& a) const;
  bool agentHasPath(const NavMeshAgent& a) const;
  bool agentPartial(const NavMeshAgent& a) const;
  float agentRemainingDistance(const NavMeshAgent& a) const;
  Vec3 agentVelocity(const NavMeshAgent& a) const;
  void agentPath(const NavMeshAgent& a, NavMeshPath& out) const;
  bool obstacleCarved(const NavMeshObstacle& o) const;

  // ---- the Detour mesh, for benchmarks (null while there is none) ----
  dtNavMesh* detourMesh() { return mesh_.get(); }

 private:
  // Sets the flags of each polygon the tile cache makes from its area (bit n for area n).
  struct MeshProcess : dtTileCacheMeshProcess {
    int maxPolys = 0;
    bool reportedTooMany = false;
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override;
  };
  // A cut as the tile cache holds it, in world space, grown by the agent radius.
  struct ObstacleCut {
    bool box = true;
    Vec3 center{0}, half{0};  // box
    float yaw = 0;            // box heading, radians
    Vec3 base{0};             // cylinder: bottom centre
    float radius = 0, height = 0;
  };
  struct ObstacleEntry {
    NavMeshObstacle* owner = nullptr;
    dtObstacleRef ref = 0;
    ObstacleCut cut;
  };
  // Failed queries log once until the next one that succeeds, so a caller retrying every frame
  // leaves one line, not thousands.
  struct QueryLog {
    bool notReady = false, fromOff = false, toOff = false;
  };

  // build (nav_world_build.cpp)
  void startBuild();
  void dropMesh();
  bool makeDetourObjects(const NavTileConfig& c);
  void integrate(NavTileLayers tile);
  void takeTiles(int count);
  void completeBuild();
  NavTileConfig tileConfig(const NavGeometry& g) const;

  // obstacles (nav_world_obstacles.cpp)
  ObstacleCut cutOf(const NavMeshObstacle& o) const;
  bool cutMoved(const ObstacleCut& was, const ObstacleCut& now, float threshold) const;
  void syncObstacles();
  bool addCut(ObstacleEntry& e);
  void recut(int maxTiles);

  // agents (nav_world_agents.cpp)
  void placeAgent(NavMeshAgent& a);
  void reportOffMesh(NavMeshAgent& a);
  void followCodeMove(NavMeshAgent& a);
  void takeOffCrowd(NavMeshAgent& a);
  bool sendRequest(NavMeshAgent& a);
  void refuse(NavMeshAgent& a, const std::string& why);
  void syncAgent(NavMeshAgent& a);
  float brakingSpeed(const NavMeshAgent& a) const;
  void moveAgents(float dt);
  dtCrowdAgentParams agentParams(const NavMeshAgent& a, float maxSpeed) const;
  // The corners from the agent along its corridor into scratch_; -1 when there are none.
  int corridorCorners(const dtCrowdAgent& ag) const;

  // queries (nav_world_query.cpp)
  dtPolyRef nearest(const Vec3& p, const Vec3& extents, const dtQueryFilter& f, Vec3& onMesh) const;
  bool readyFor(const char* what, bool& logged) const;

  Engine& engine_;
  Subscription sceneLoaded_;
  NavMeshBuildSettings settings_;
  NavMeshState state_ = NavMeshState::Empty;
  NavMeshBuildStats stats_;
  bool sourcesChanged_ = false;
  bool hadMesh_ = false;

  std::vector<NavMeshSurface*> surfaces_;
  std::vector<ObstacleEntry> obstacles_;
  std::vector<dtObstacleRef> pendingRemovals_;
  bool reportedObstacleLimit_ = false;
  std::vector<NavMeshAgent*> agents_;

  // The build in progress.
  std::shared_ptr<const NavBuildInput> input_;
  std::unique_ptr<NavBuildWorker> worker_;
  int nextTile_ = 0;    // next tile to rasterise here, without a worker
  int tilesTaken_ = 0;  // tiles taken into the mesh
  std::chrono::steady_clock::time_point buildStart_;

  std::vector<std::vector<uint8_t>> layers_;  // tile cache layer data, owned here
  NavLayerCompressor compressor_;
  dtTileCacheAlloc tileAlloc_;
  MeshProcess meshProcess_;
  NavOwned<dtTileCache, dtFreeTileCache> tileCache_;
  NavOwned<dtNavMesh, dtFreeNavMesh> mesh_;
  NavOwned<dtNavMeshQuery, dtFreeNavMeshQuery> query_;
  NavOwned<dtCrowd, dtFreeCrowd> crowd_;
  dtQueryFilter filter_;
  mutable QueryLog queryLog_;
  mutable std::vector<float> scratch_;  // straight-path corners, reused
  mutable std::vector<dtPolyRef> scratchPolys_;
};

}  // namespace eng
