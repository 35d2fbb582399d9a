/*
 * Builds the route line in two passes: routePoints turns a path's corners into styled points, and
 * roundedLine expands those into the positions to draw. The overloads that return a vector wrap
 * the ones that fill the caller's, which clear it first and so replace its old contents.
 */
#include "quests/route_points.h"

void RoutePoint::describe(eng::RecordBuilder<RoutePoint>& b) {
  b.field("position", &RoutePoint::position)
      .field("width", &RoutePoint::width)
      .field("color", &RoutePoint::color)
      .field("roundness", &RoutePoint::roundness);
}

std::vector<RoutePoint> routePoints(const eng::Vec3& source, float sourceOffset,
                                    const std::vector<eng::Vec3>& corners, const eng::Vec3& target,
                                    float width, int roundness) {
  std::vector<RoutePoint> out;
  routePoints(source, sourceOffset, corners, target, width, roundness, out);
  return out;
}

void routePoints(const eng::Vec3& source, float sourceOffset, const std::vector<eng::Vec3>& corners,
                 const eng::Vec3& target, float width, int roundness,
                 std::vector<RoutePoint>& out) {
  const eng::Color white{1, 1, 1, 1};
  out.clear();
  out.reserve(corners.size() + 2);
  out.push_back({source + eng::Vec3{0, sourceOffset, 0}, width, white, roundness});
  // Written as i + 1 < size because size() - 1 would wrap round on an empty path. Four corners
  // give source, two inner corners and target; with two corners or fewer only source and target
  // remain.
  for (size_t i = 1; i + 1 < corners.size(); ++i)
    out.push_back({corners[i], width, white, roundness});
  out.push_back({target, width, white, roundness});
}

std::vector<eng::Vec3> roundedLine(const std::vector<RoutePoint>& points) {
  std::vector<eng::Vec3> out;
  roundedLine(points, out);
  return out;
}

void roundedLine(const std::vector<RoutePoint>& points, std::vector<eng::Vec3>& out) {
  out.clear();
  size_t n = 0;
  // Counts with the same cases as the loop below, so the two must change together. Four points of
  // roundness 2 need 1 + 3 + 3 + 1 = 8 positions.
  for (size_t i = 0; i < points.size(); ++i)
    n += i == 0 || i + 1 == points.size() || points[i].roundness <= 0
             ? 1
             : static_cast<size_t>(points[i].roundness) + 1;
  out.reserve(n);
  for (size_t i = 0; i < points.size(); ++i) {
    const eng::Vec3 p = points[i].position;
    const int r = points[i].roundness;
    if (i == 0 || i + 1 == points.size() || r <= 0) {
      out.push_back(p);
      continue;
    }
    // A quadratic curve from a third of the way back to a third of the way on, bent by the corner.
    const eng::Vec3 from = p + (points[i - 1].position - p) / 3.0f;
    const eng::Vec3 to = p + (points[i + 1].position - p) / 3.0f;
    for (int k = 0; k <= r; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(r);
      const float u = 1 - t;
      // The corner only pulls the curve and is not itself a drawn position. With the corner at the
      // origin, neighbours at (3,0,0) and (0,0,3) and r = 2, the positions are (1,0,0),
      // (0.25,0,0.25) and (0,0,1).
      out.push_back(u * u * from + 2 * u * t * p + t * t * to);
    }
  }
}
