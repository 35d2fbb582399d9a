#pragma once
// The navigation service of an engine: obtain it with engine.system<NavMesh>().
//
// The mesh is built from the geometry of the enabled NavMeshSurface components (their colliders
// or render meshes, nav_mesh_surface.h), in square tiles. A scene load starts a build at its
// SceneLoaded event, once every object of the scene is enabled; the mesh of the scene before is
// dropped then. Each frame, before the components' onUpdate (a System's beforeUpdate), it:
//   1. starts a build when the set of enabled surfaces has changed since the last build at some
//      other time (a surface switched on or off, made or destroyed), or rebuild() or
//      setSettings() asked for one;
//   2. while building, from the frame after the one that started it, takes the next
//      `tilesPerFrame` tiles into the mesh. Tiles are rasterised on `buildThreads` worker threads
//      that run ahead of the frames (a frame waits only for a tile they have not finished yet),
//      or with buildThreads 0 on the main thread, `tilesPerFrame` a frame. So no frame waits for
//      the whole build, and the mesh is ready on the same frame however fast the machine is: a
//      build of T tiles is ready ceil(T / tilesPerFrame) frames after the scene load, or one
//      frame later when step 1 starts it;
//   3. once the last tile is in, the mesh is ready: obstacles switched on (NavMeshObstacle) are
//      cut out of it, and agents (NavMeshAgent) are placed on it;
//   4. while ready, re-cuts the obstacles switched on, moved or switched off since the last
//      frame (up to kMaxTileRecutsPerFrame tiles a frame; the rest the frames after);
//   5. moves every agent by the frame's game time (nothing while paused) and writes its
//      object's position, and its heading when it turns with its path.
// The geometry is read once per build: moving or changing surfaces later does not reshape the
// mesh until rebuild() is called.
//
// Until a build is complete, queries fail softly: they answer Invalid and log it once, and
// agents wait with their destination pending. All of it runs on the main thread; the workers
// only read a copy of the geometry and hand finished tiles back.
#include <cstddef>
#include <memory>
#include <optional>

#include "platform/core/math.h"
#include "platform/core/system.h"
#include "platform/nav/nav_mesh_path.h"

namespace eng {

class Engine;
class NavWorld;

int defaultBuildThreads();

struct NavMeshBuildSettings {
  // The walker every agent is: the mesh keeps agentRadius from walls and drops, leaves out
  // places lower than agentHeight, climbs steps up to agentMaxClimb and slopes up to
  // agentMaxSlope degrees.
  float agentRadius = 0.5f;
  float agentHeight = 2;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45;
  // Resolution: cells of cellSize by cellSize metres, heights in steps of cellHeight. A tile is
  // tileSize cells square (16 to 255).
  float cellSize = 0.25f;
  float cellHeight = 0.2f;
  int tileSize = 128;
  // Worker threads that rasterise tiles; 0 builds on the main thread. The default leaves a core
  // to the game: one less than the hardware threads, from 1 to 4.
  int buildThreads = defaultBuildThreads();
  int tilesPerFrame = 8;
  // How far from a query's point (half extents of a box around it) the mesh is looked for.
  Vec3 queryExtents{2, 4, 2};
  int maxAgents = 256;
  int maxObstacles = 512;
};

enum class NavMeshState {
  Empty,     // nothing to walk on: no enabled surface, or surfaces with no walkable part
  Building,  // tiles are being built; queries fail softly
  Ready,
};

// Figures of the last build, for logs and benchmarks.
struct NavMeshBuildStats {
  int tiles = 0;     // tiles of the grid over the geometry
  int layers = 0;    // walkable layers kept for re-cutting obstacles (a tile has one per floor)
  int polygons = 0;  // polygons of the finished mesh
  size_t layerBytes = 0;          // memory of those layers (compressed)
  double wallMs = 0;              // start of the build to ready, frames in between included
  double rasteriseMs = 0;         // sum over tiles, wherever they were rasterised
  double maxTileRasteriseMs = 0;  // the slowest tile
  double integrateMs = 0;         // main-thread time taking tiles into the mesh
  double maxTileIntegrateMs = 0;  // the slowest tile to take in
};

class NavMesh : public System {
 public:
  static constexpr int kMaxTileRecutsPerFrame = 16;

  explicit NavMesh(Engine& e);
  ~NavMesh() override;
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  void beforeUpdate() override;

  const NavMeshBuildSettings& settings() const;
  // Out-of-range values are brought into range with a warning. Starts a fresh build.
  void setSettings(const NavMeshBuildSettings& s);

  NavMeshState state() const;
  bool isReady() const { return state() == NavMeshState::Ready; }
  // A fresh build at the next frame from the surfaces as they are now.
  void rebuild();
  // Completes the pending build on this thread now (starting it if the surfaces changed), cuts
  // every obstacle and places every agent: for tests, tools and loading screens that can wait.
  void finishBuild();
  const NavMeshBuildStats& lastBuild() const;

  // A path from `from` to `to` over the areas of areaMask. True when a path was found, complete
  // or partial (see path.status); false with an Invalid path when either point is farther from
  // the mesh than queryExtents, or the mesh is not ready.
  bool calculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path, int areaMask = kAllAreas);
  // The nearest point of the mesh no farther than maxDistance from p, if any.
  std::optional<Vec3> samplePosition(const Vec3& p, float maxDistance, int areaMask = kAllAreas);

  // The Detour state behind this service; for the navigation components and benchmarks only.
  NavWorld& backend() { return *impl_; }

 private:
  std::unique_ptr<NavWorld> impl_;
};

}  // namespace eng
