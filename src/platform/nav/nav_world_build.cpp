// Building the mesh: the geometry gathered on the main thread, tiles rasterised (on the worker or
// here), and each finished tile taken into the tile cache and the mesh on the main thread.
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/async/threads_available.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/nav/nav_build_worker.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/nav_mesh_surface.h"
#include "platform/nav/nav_world.h"

namespace eng {

namespace {

// Detour's references hold the tile and the polygon in 22 bits (the rest is a salt).
constexpr int kRefBits = 22;
// Keeping 8 bits for polygons, 256 a tile, leaves at most 14 for tiles, so a mesh stops at 16384
// tiles, each floor layer counted as one.
constexpr int kMinPolyBits = 8;
constexpr int kQueryNodes = 16384;

// The fewest bits that can number n things: 1 gives 0, 8 gives 3 and 9 gives 4.
int bitsFor(int n) {
  int bits = 0;
  while ((1 << bits) < n) ++bits;
  return bits;
}

double msSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

// The tile cache calls this for each tile it turns into mesh data, before the polygons are stored,
// so the flags set here are the ones path queries filter by.
void NavWorld::MeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                                    unsigned short* polyFlags) {
  // Area n gets bit n - 1: area 1 gives flag 1, area 3 gives flag 4. Area 0 gets no flag, and
  // Detour's default filter skips polygons without one.
  for (int i = 0; i < params->polyCount; ++i)
    polyFlags[i] = static_cast<unsigned short>(polyAreas[i] ? 1u << (polyAreas[i] - 1) : 0u);
  if (params->polyCount > maxPolys && !reportedTooMany) {
    reportedTooMany = true;
    Log::error("navigation: a tile has " + std::to_string(params->polyCount) +
               " polygons, more than the " + std::to_string(maxPolys) +
               " this mesh can tell apart; use a smaller tileSize or a larger cellSize");
  }
}

// Sizes in world units become whole cells, rounded against the agent: height and radius up, climb
// down. With cells of 0.3, a height of 2.0 is 7 cells, a climb of 0.4 is 1 and a radius of 0.5 is
// 2, which makes the border 5.
NavTileConfig NavWorld::tileConfig(const NavGeometry& g) const {
  const NavMeshBuildSettings& s = settings_;
  NavTileConfig c;
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeCos = std::cos(s.agentMaxSlope * kDeg2Rad);
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
  c.borderSize = c.walkableRadius + 3;
  c.agentHeight = s.agentHeight;
  c.tileSize = s.tileSize;
  c.tileWorld = static_cast<float>(c.tileSize) * c.cs;
  // Recast rounds a surface's height up to the next cell boundary, so a floor lying exactly on
  // one would come out a whole cell high when rounding error tips it over. Starting the cells
  // just under a cell below the lowest vertex puts floors at whole cells above it (the ground,
  // and anything built on it in steps of cellHeight) a hundredth of a cell above their height.
  c.orig = g.bmin - Vec3(0, 0.99f * c.ch, 0);
  // Room above the highest surface for an agent to stand there.
  c.top = g.bmax.y + s.agentHeight;
  // A partly covered tile counts as a whole one: 50 units over tiles of 14.4 make 4. The lower
  // limit of 1 keeps a tile for geometry with no extent along an axis.
  c.tilesX = std::max(1, static_cast<int>(std::ceil((g.bmax.x - g.bmin.x) / c.tileWorld)));
  c.tilesZ = std::max(1, static_cast<int>(std::ceil((g.bmax.z - g.bmin.z) / c.tileWorld)));
  return c;
}

// Frees whatever exists of the current mesh, in dependency order: the worker before the input it
// was given, the crowd and query before the mesh they point into. It also serves after a set-up
// that failed halfway, since resetting an empty pointer does nothing.
void NavWorld::dropMesh() {
  worker_.reset();
  input_.reset();
  for (NavMeshAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->requestSent_ = false;  // a destination is sent again once the next mesh is ready
  }
  // The obstacles themselves stay listed; only their references go, because those belong to the
  // tile cache freed below.
  for (ObstacleEntry& e : obstacles_) e.ref = 0;
  pendingRemovals_.clear();
  crowd_.reset();
  query_.reset();
  tileCache_.reset();
  mesh_.reset();
  // Must come after the tile cache is gone, as the cache reads these buffers in place.
  layers_.clear();
  queryLog_ = {};
}

// Creates the tile cache, the mesh, then the query and crowd that work on that mesh. A false
// return can leave some of them made; startBuild() then calls dropMesh().
bool NavWorld::makeDetourObjects(const NavTileConfig& c) {
  // Tiles and polygons share the 22 bits. For example, 20 by 15 tiles with 4 layers make 1200,
  // which needs 11 bits and leaves 11, or 2048 polygons a tile.
  const int tileCount = c.tilesX * c.tilesZ * c.maxLayers;
  const int tileBits = bitsFor(tileCount);
  const int polyBits = kRefBits - tileBits;
  if (polyBits < kMinPolyBits) {
    Log::error("navigation: the walkable geometry spans " + std::to_string(c.tilesX) + " by " +
               std::to_string(c.tilesZ) +
               " tiles, too many for one mesh; use a larger tileSize or cellSize");
    return false;
  }
  meshProcess_.maxPolys = 1 << polyBits;
  meshProcess_.reportedTooMany = false;

  dtTileCacheParams tp{};
  // Copies x, y and z together, which relies on Vec3 holding them as three adjacent floats.
  std::memcpy(tp.orig, &c.orig.x, sizeof tp.orig);
  tp.cs = c.cs;
  tp.ch = c.ch;
  tp.width = c.tileSize;
  tp.height = c.tileSize;
  // The tile cache takes the agent's sizes in world units, not in the cell counts that
  // NavTileConfig holds.
  tp.walkableHeight = settings_.agentHeight;
  tp.walkableRadius = settings_.agentRadius;
  tp.walkableClimb = settings_.agentMaxClimb;
  tp.maxSimplificationError = 1.3f;
  tp.maxTiles = tileCount;
  tp.maxObstacles = settings_.maxObstacles;
  tileCache_.reset(dtAllocTileCache());
  if (!tileCache_ ||
      dtStatusFailed(tileCache_->init(&tp, &tileAlloc_, &compressor_, &meshProcess_)))
    return false;

  dtNavMeshParams mp{};
  std::memcpy(mp.orig, &c.orig.x, sizeof mp.orig);
  mp.tileWidth = c.tileWorld;
  mp.tileHeight = c.tileWorld;
  // Rounded up to what the bits can address, so 1200 tiles get 2048 slots.
  mp.maxTiles = 1 << tileBits;
  mp.maxPolys = 1 << polyBits;
  mesh_.reset(dtAllocNavMesh());
  if (!mesh_ || dtStatusFailed(mesh_->init(&mp))) return false;

  query_.reset(dtAllocNavMeshQuery());
  if (!query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) return false;

  crowd_.reset(dtAllocCrowd());
  if (!crowd_ || !crowd_->init(settings_.maxAgents, 2 * settings_.agentRadius + 0.5f, mesh_.get()))
    return false;
  // Starts from the crowd's own values for slot 0, so the fields not set here keep Detour's
  // defaults.
  dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
  avoid.adaptiveDivs = 7;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 3;
  crowd_->setObstacleAvoidanceParams(0, &avoid);
  return true;
}

// Replaces the old mesh with an empty one and leaves the state at Building; takeTiles() then fills
// it. Every early return leaves the state Empty with no input, so there are no tiles to take.
void NavWorld::startBuild() {
  sourcesChanged_ = false;
  dropMesh();
  stats_ = {};
  buildStart_ = std::chrono::steady_clock::now();

  auto input = std::make_shared<NavBuildInput>();
  std::vector<std::string> problems;
  for (const NavMeshSurface* s : surfaces_) s->collect(input->geometry, problems);
  for (const std::string& p : problems) Log::warning(p);

  if (surfaces_.empty()) {
    state_ = NavMeshState::Empty;
    // Logged only by the build that loses the mesh; later builds without surfaces find hadMesh_
    // already false.
    if (hadMesh_) Log::info("navigation: no surfaces left; the mesh is dropped");
    hadMesh_ = false;
    if (!agents_.empty())
      Log::warning("navigation: no walkable geometry (no enabled NavMeshSurface); " +
                   std::to_string(agents_.size()) + " agent(s) stay off the mesh");
    return;
  }
  if (!input->geometry.hasWalkableArea()) {
    state_ = NavMeshState::Empty;
    hadMesh_ = false;
    Log::warning("navigation: no walkable geometry: the surfaces hold no walkable area");
    return;
  }

  input->config = tileConfig(input->geometry);
  if (!makeDetourObjects(input->config)) {
    dropMesh();
    state_ = NavMeshState::Empty;
    Log::error("navigation: the mesh could not be set up; paths and agents stay off");
    return;
  }
  // The input has to be complete before the worker below is given it.
  assignTrianglesToTiles(*input);
  stats_.tiles = input->config.tilesX * input->config.tilesZ;
  input_ = std::move(input);
  tilesTaken_ = 0;
  state_ = NavMeshState::Building;
  hadMesh_ = true;
  if (settings_.buildThreads > 0 && kThreadsAvailable)
    worker_ = std::make_unique<NavBuildWorker>(input_, settings_.buildThreads);
}

// Takes in at most count tiles, so the caller can spread a build over several calls. It needs the
// input of a running build: once the last tile is in, completeBuild() releases it.
void NavWorld::takeTiles(int count) {
  const int total = input_->config.tilesX * input_->config.tilesZ;
  if (worker_) {
    for (NavTileLayers& t : worker_->take(count)) integrate(std::move(t));
  } else {
    // integrate() advances tilesTaken_, which is also the index of the next tile, row by row: with
    // 5 tiles across, index 12 is column 2 of row 2.
    for (int n = 0; n < count && tilesTaken_ < total; ++n)
      integrate(rasteriseTile(*input_, tilesTaken_ % input_->config.tilesX,
                              tilesTaken_ / input_->config.tilesX));
  }
  // Tiles that failed or came out empty are counted too, so they cannot keep the build from
  // finishing.
  if (tilesTaken_ == total) completeBuild();
}

void NavWorld::integrate(NavTileLayers tile) {
  const auto start = std::chrono::steady_clock::now();
  ++tilesTaken_;
  stats_.rasteriseMs += tile.millis;
  stats_.maxTileRasteriseMs = std::max(stats_.maxTileRasteriseMs, tile.millis);
  const std::string where =
      "navigation: tile (" + std::to_string(tile.tx) + ", " + std::to_string(tile.tz) + ")";
  if (!tile.error.empty()) Log::error(where + ": " + tile.error + "; the tile is left empty");
  if (tile.droppedLayers > 0)
    Log::warning(where + " has more than " + std::to_string(input_->config.maxLayers) +
                 " floors above each other; the top " + std::to_string(tile.droppedLayers) +
                 " are left out");
  bool added = false;
  for (std::vector<uint8_t>& layer : tile.layers) {
    // Moving a vector hands over its buffer, so the address given to the tile cache stays valid
    // even when layers_ grows.
    layers_.push_back(std::move(layer));
    std::vector<uint8_t>& kept = layers_.back();
    // The tile cache reads the layer where it lies; layers_ keeps it alive (flags 0: not freed
    // by the cache).
    if (dtStatusFailed(
            tileCache_->addTile(kept.data(), static_cast<int>(kept.size()), 0, nullptr))) {
      Log::error(where + ": the tile cache refused a layer");
      layers_.pop_back();
      continue;
    }
    stats_.layerBytes += kept.size();
    ++stats_.layers;
    added = true;
  }
  // Runs once after the loop because it builds all layers at this tile position together.
  if (added && dtStatusFailed(tileCache_->buildNavMeshTilesAt(tile.tx, tile.tz, mesh_.get())))
    Log::error(where + ": could not be made into mesh polygons");
  const double ms = msSince(start);
  stats_.integrateMs += ms;
  stats_.maxTileIntegrateMs = std::max(stats_.maxTileIntegrateMs, ms);
}

// The worker goes before the input, as in dropMesh(). The mesh counts as ready only if at least
// one polygon came out.
void NavWorld::completeBuild() {
  worker_.reset();
  input_.reset();
  const dtNavMesh* mesh = mesh_.get();
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh->getTile(i);
    // getMaxTiles() counts slots, not tiles in use; an unused slot has no header.
    if (t && t->header) stats_.polygons += t->header->polyCount;
  }
  stats_.wallMs = msSince(buildStart_);
  // Possible even though startBuild() found walkable area: a surface can be flat enough and still
  // too narrow or too low for the agent.
  if (stats_.polygons == 0) {
    dropMesh();
    state_ = NavMeshState::Empty;
    Log::warning(
        "navigation: no walkable geometry: no surface is flat enough and roomy enough to stand on" +
        std::string(agents_.empty() ? "" : "; the agents stay off the mesh"));
    return;
  }
  state_ = NavMeshState::Ready;
  Log::info("navigation: mesh ready: " + std::to_string(stats_.tiles) + " tiles, " +
            std::to_string(stats_.polygons) + " polygons, " +
            std::to_string(static_cast<long>(stats_.wallMs)) + " ms");
  // Agents are placed only now, when all tiles are in, since dropMesh() took them off the previous
  // crowd.
  for (NavMeshAgent* a : agents_) placeAgent(*a);
}

}  // namespace eng
