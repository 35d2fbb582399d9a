/*
 * Turns collected geometry into packed walkable layers, one tile at a time, with Recast.
 * assignTrianglesToTiles() must run first, because rasteriseTile() finds its work in the per-tile
 * lists that it fills. A tile is then voxelised, filtered, blocked inside closed volumes, shrunk
 * by the agent radius, split into layers and packed. NavLayerCompressor joins the run-length
 * packer to Detour's tile cache interface, for packing and unpacking alike.
 */
#include "platform/nav/nav_tile_builder.h"

#include <DetourAlloc.h>
#include <DetourTileCache.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/nav/nav_rle.h"

namespace eng {

namespace {

int clampInt(int v, int lo, int hi) {
  return std::max(lo, std::min(hi, v));
}

// Recast's area id for a triangle: our area + 1 where the face can be stood on, else none. The
// tile cache keeps 0 for "not walkable", so walkable ids start at 1 and poly flags are
// 1 << (id - 1): bit n for area n.
uint8_t recastArea(const NavGeometry& g, int t, float slopeCos) {
  const int area = g.areas[t];
  if (area == kNavAreaNotWalkable) return RC_NULL_AREA;
  const float* v = g.verts.data();
  const int* tri = &g.tris[3 * t];
  const Vec3 a(v[3 * tri[0]], v[3 * tri[0] + 1], v[3 * tri[0] + 2]);
  const Vec3 b(v[3 * tri[1]], v[3 * tri[1] + 1], v[3 * tri[1] + 2]);
  const Vec3 c(v[3 * tri[2]], v[3 * tri[2] + 1], v[3 * tri[2] + 2]);
  // The normal is left unnormalised, so the slope test scales the cosine by its length instead.
  // With slopeCos 0.7, a normal of (3, 4, 0) has length 5 and passes, as 4 is at least 3.5; (4, 3,
  // 0) fails.
  const Vec3 n = glm::cross(b - a, c - a);
  const float len = glm::length(n);
  // Triangles with no area have no usable normal and count as not walkable. Winding matters: a
  // face whose normal points down fails for a positive slopeCos.
  if (!(len > 0) || n.y < slopeCos * len) return RC_NULL_AREA;
  return static_cast<uint8_t>(area + 1);
}

}  // namespace

void assignTrianglesToTiles(NavBuildInput& in) {
  const NavTileConfig& c = in.config;
  const size_t tiles = static_cast<size_t>(c.tilesX) * static_cast<size_t>(c.tilesZ);
  // Both lists are rebuilt from nothing, so calling this again leaves no old entries. They are
  // indexed by z * tilesX + x, and rasteriseTile() must use the same order.
  in.trisByTile.assign(tiles, {});
  in.volumesByTile.assign(tiles, {});
  const float border = static_cast<float>(c.borderSize) * c.cs;
  // Every tile whose rasterised square (the tile and its border) meets the bounds gets `item`.
  auto spread = [&](std::vector<std::vector<int>>& byTile, int item, float minX, float maxX,
                    float minZ, float maxZ) {
    auto cell = [&](float w, float o, int count) {
      // Clamping keeps the index valid by giving anything beyond the grid to the nearest edge
      // tile. With 32 m tiles and a 2 m border, a triangle starting at 33 m is widened to 31 m, so
      // tile 0 receives it as well as tile 1.
      return clampInt(static_cast<int>(std::floor((w - o) / c.tileWorld)), 0, count - 1);
    };
    const int x0 = cell(minX - border, c.orig.x, c.tilesX);
    const int x1 = cell(maxX + border, c.orig.x, c.tilesX);
    const int z0 = cell(minZ - border, c.orig.z, c.tilesZ);
    const int z1 = cell(maxZ + border, c.orig.z, c.tilesZ);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) byTile[static_cast<size_t>(z * c.tilesX + x)].push_back(item);
  };
  const float* v = in.geometry.verts.data();
  for (int t = 0; t < in.geometry.triangleCount(); ++t) {
    float minX = INFINITY, maxX = -INFINITY, minZ = INFINITY, maxZ = -INFINITY;
    for (int k = 0; k < 3; ++k) {
      const int i = in.geometry.tris[3 * static_cast<size_t>(t) + static_cast<size_t>(k)];
      minX = std::min(minX, v[3 * i]);
      maxX = std::max(maxX, v[3 * i]);
      minZ = std::min(minZ, v[3 * i + 2]);
      maxZ = std::max(maxZ, v[3 * i + 2]);
    }
    spread(in.trisByTile, t, minX, maxX, minZ, maxZ);
  }
  for (size_t i = 0; i < in.geometry.volumes.size(); ++i) {
    const NavVolume& vol = in.geometry.volumes[i];
    // A volume's bounds are two-dimensional: their y is the world's z.
    spread(in.volumesByTile, static_cast<int>(i), vol.min.x, vol.max.x, vol.min.y, vol.max.y);
  }
}

NavTileLayers rasteriseTile(const NavBuildInput& in, int tx, int tz) {
  const auto start = std::chrono::steady_clock::now();
  const NavTileConfig& c = in.config;
  NavTileLayers out;
  out.tx = tx;
  out.tz = tz;
  auto finish = [&](std::string error) {
    out.error = std::move(error);
    out.millis =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The move is needed because out is captured by reference and would otherwise be copied. It
    // leaves out emptied, so finish() may only be called as the function returns.
    return std::move(out);
  };

  const std::vector<int>& mine = in.trisByTile[static_cast<size_t>(tz * c.tilesX + tx)];
  // A tile without triangles is a success with no layers. Volumes only block floor, so they can't
  // matter here.
  if (mine.empty()) return finish("");

  // The border is added on both sides: 48 cells with a border of 8 make a grid of 64. It lets
  // filtering and erosion see the geometry just past the tile's edge.
  const int size = c.tileSize + 2 * c.borderSize;
  const float border = static_cast<float>(c.borderSize) * c.cs;
  float bmin[3] = {c.orig.x + static_cast<float>(tx) * c.tileWorld - border, c.orig.y,
                   c.orig.z + static_cast<float>(tz) * c.tileWorld - border};
  float bmax[3] = {c.orig.x + static_cast<float>(tx + 1) * c.tileWorld + border, c.top,
                   c.orig.z + static_cast<float>(tz + 1) * c.tileWorld + border};

  rcContext ctx(false);
  NavOwned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, size, size, bmin, bmax, c.cs, c.ch))
    return finish("out of memory for the heightfield");

  // Where two spans of one column merge, Recast keeps the walkable area whenever the span added
  // later is the lower one, so ground rasterised after the building standing on it would stay
  // walkable under the building. Solid triangles therefore go in after every walkable one.
  std::vector<int> tris;
  // Holds one area per triangle, in the same order as tris.
  std::vector<uint8_t> areas;
  tris.reserve(mine.size() * 3);
  areas.reserve(mine.size());
  for (int pass = 0; pass < 2; ++pass) {
    for (int t : mine) {
      const uint8_t area = recastArea(in.geometry, t, c.walkableSlopeCos);
      // The first pass takes walkable triangles and the second the rest, including faces of a
      // walkable area that are too steep.
      if ((area == RC_NULL_AREA) != (pass == 1)) continue;
      tris.insert(tris.end(), &in.geometry.tris[3 * t], &in.geometry.tris[3 * t] + 3);
      areas.push_back(area);
    }
  }
  if (!rcRasterizeTriangles(&ctx, in.geometry.verts.data(),
                            static_cast<int>(in.geometry.verts.size() / 3), tris.data(),
                            areas.data(), static_cast<int>(areas.size()), *solid, c.walkableClimb))
    return finish("could not rasterise the triangles");

  // This filter can make low steps such as kerbs walkable, so it runs before the two that take
  // floor away at ledges and under low ceilings.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

  NavOwned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf))
    return finish("out of memory for the compact heightfield");
  // The compact form replaces the heightfield from here on, so its memory is released early.
  solid.reset();
  // Floors inside closed shapes (the ground under a building) are blocked before the walkable
  // area is shrunk by the agent radius, so the radius is kept from their sides as from walls.
  for (int vi : in.volumesByTile[static_cast<size_t>(tz * c.tilesX + tx)]) {
    const NavVolume& vol = in.geometry.volumes[static_cast<size_t>(vi)];
    // A walkable top is spared by stopping one cell below it; otherwise the marking goes one cell
    // above, to block the top too. For a top at 3 and ch 0.2 the limits are 2.8 and 3.2.
    const float hmax = vol.walkableTop ? vol.top - c.ch : vol.top + c.ch;
    rcMarkConvexPolyArea(&ctx, &in.geometry.hull[3 * static_cast<size_t>(vol.first)], vol.count,
                         vol.bottom - c.agentHeight, hmax, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf))
    return finish("could not keep the agent radius from the walls");

  NavOwned<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet> lset(rcAllocHeightfieldLayerSet());
  if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, c.borderSize, c.walkableHeight, *lset))
    return finish("could not split the tile into layers");

  NavLayerCompressor comp;
  // Layers beyond maxLayers are left out and counted, not treated as an error: 5 layers with a
  // limit of 4 keep 4 and report 1 dropped.
  const int keep = std::min(lset->nlayers, c.maxLayers);
  out.droppedLayers = lset->nlayers - keep;
  for (int i = 0; i < keep; ++i) {
    const rcHeightfieldLayer& layer = lset->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // The tile cache calls its second grid axis y, which is z in the world. The same goes for miny
    // and maxy below.
    header.ty = tz;
    header.tlayer = i;
    std::memcpy(header.bmin, layer.bmin, sizeof header.bmin);
    std::memcpy(header.bmax, layer.bmax, sizeof header.bmax);
    // The header stores cell counts in single bytes, so a layer can be at most 255 cells along a
    // side.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int dataSize = 0;
    // On failure the layers already packed stay in the result beside the error, so callers should
    // check the error first.
    if (dtStatusFailed(dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons,
                                             &data, &dataSize)))
      return finish("could not pack a layer");
    out.layers.emplace_back(data, data + dataSize);
    // Detour allocated this buffer, so it goes back through dtFree once its bytes have been
    // copied.
    dtFree(data);
  }
  return finish("");
}

// The tile cache sizes its output buffer by this, so it must not fall below the packer's worst
// case. For 1000 bytes it is 1000 + 7 + 2 = 1009.
int NavLayerCompressor::maxCompressedSize(const int bufferSize) {
  return static_cast<int>(navRleBound(static_cast<size_t>(bufferSize)));
}

dtStatus NavLayerCompressor::compress(const unsigned char* buffer, const int bufferSize,
                                      unsigned char* compressed, const int maxCompressedSize,
                                      int* compressedSize) {
  const size_t n = navRlePack(buffer, static_cast<size_t>(bufferSize), compressed,
                              static_cast<size_t>(maxCompressedSize));
  // The packer returns 0 both for empty input and for lack of room; the input size tells the two
  // apart.
  if (n == 0 && bufferSize > 0) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
  *compressedSize = static_cast<int>(n);
  return DT_SUCCESS;
}

dtStatus NavLayerCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                        unsigned char* buffer, const int maxBufferSize,
                                        int* bufferSize) {
  const size_t n = navRleUnpack(compressed, static_cast<size_t>(compressedSize), buffer,
                                static_cast<size_t>(maxBufferSize));
  // Truncated or oversized data is reported as a failure, and bufferSize is left unset.
  if (n == SIZE_MAX) return DT_FAILURE | DT_INVALID_PARAM;
  *bufferSize = static_cast<int>(n);
  return DT_SUCCESS;
}

}  // namespace eng
