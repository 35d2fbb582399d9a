#pragma once
// The points of the route line and how they are drawn.
//
// The line runs from the source (raised by the source offset, so it starts clear of the ground
// under the player) through the path's inner corners to the target itself: the path's first and
// last corners are where the mesh is nearest the source and the target, and are left out. Every
// point is white, with the same width and roundness.
//
// Drawn, a point with roundness r > 0 between two others becomes r + 1 points on a curve that
// leaves the corner a third of the way along each of its segments, so the line bends instead of
// kinking; the ends stay where they are.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/value_type.h"

struct RoutePoint {
  eng::Vec3 position{0};
  float width = 2;
  eng::Color color{1, 1, 1, 1};
  int roundness = 2;
  static void describe(eng::RecordBuilder<RoutePoint>& b);
};

std::vector<RoutePoint> routePoints(const eng::Vec3& source, float sourceOffset,
                                    const std::vector<eng::Vec3>& corners, const eng::Vec3& target,
                                    float width, int roundness);
// The same into `out`, whose room is used again: a line refreshed every few seconds allocates
// nothing once it has been drawn at its longest.
void routePoints(const eng::Vec3& source, float sourceOffset, const std::vector<eng::Vec3>& corners,
                 const eng::Vec3& target, float width, int roundness, std::vector<RoutePoint>& out);

// The positions a line renderer draws for the points.
std::vector<eng::Vec3> roundedLine(const std::vector<RoutePoint>& points);
void roundedLine(const std::vector<RoutePoint>& points, std::vector<eng::Vec3>& out);
