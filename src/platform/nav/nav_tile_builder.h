#pragma once
// One tile's share of a navigation build: the geometry rasterised into walkable layers, packed
// for the tile cache. A pure function of its input, so it runs on the worker thread or the main
// thread alike. Platform-internal: includes Detour's tile cache header.
#include <DetourTileCacheBuilder.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/nav/nav_geometry.h"

namespace eng {

// Owns an object Recast or Detour made, and frees it with the library's own function.
template <class T, void (*Free)(T*)>
struct NavFree {
  void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using NavOwned = std::unique_ptr<T, NavFree<T, Free>>;

// The build settings in cells, and the tile grid over the geometry.
struct NavTileConfig {
  float cs = 0.25f, ch = 0.2f;
  float walkableSlopeCos = 0.7071f;
  int walkableHeight = 10, walkableClimb = 2, walkableRadius = 2;  // in cells
  int tileSize = 128;                                              // cells along a side
  int borderSize = 5;                                              // cells around each tile
  float tileWorld = 32;                                            // metres along a side
  Vec3 orig{0};   // corner of tile (0, 0), at the geometry's lowest height
  float top = 0;  // highest height of the geometry
  int tilesX = 0, tilesZ = 0;
  int maxLayers = 4;      // walkable layers kept per tile (floors above each other)
  float agentHeight = 2;  // metres: floors this far under a volume are blocked too
};

struct NavBuildInput {
  NavGeometry geometry;
  NavTileConfig config;
  std::vector<std::vector<int>> trisByTile;  // tz * tilesX + tx -> triangles touching the tile
  std::vector<std::vector<int>> volumesByTile;
};

struct NavTileLayers {
  int tx = 0, tz = 0;
  std::vector<std::vector<uint8_t>> layers;  // tile cache layers: header and packed grids
  int droppedLayers = 0;                     // layers beyond maxLayers
  std::string error;                         // what Recast could not do, if anything
  double millis = 0;
};

// Fills trisByTile and volumesByTile from the geometry and the grid.
void assignTrianglesToTiles(NavBuildInput& in);
NavTileLayers rasteriseTile(const NavBuildInput& in, int tx, int tz);

// The tile cache's packer: navRlePack / navRleUnpack. Stateless, so one may serve any thread.
struct NavLayerCompressor : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override;
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                      unsigned char* buffer, const int maxBufferSize, int* bufferSize) override;
};

}  // namespace eng
