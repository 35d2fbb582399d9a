/*
 * Turns an image's fill settings into a plain triangle list in the unit square. Bars become one
 * rectangle; the radial fills differ only in pivot, starting angle and largest sweep, and share
 * one fan builder. That builder walks the square's outline from where the sweep starts to where it
 * ends, taking in the corners between.
 */
#include "frontend/fill_shape.h"

#include <algorithm>
#include <cmath>

namespace fe {

using eng::Vec2;

namespace {

constexpr float kPi = 3.14159265358979f;

void rect(std::vector<Vec2>& out, Vec2 lo, Vec2 hi) {
  out.insert(out.end(), {lo, Vec2(hi.x, lo.y), hi, lo, hi, Vec2(lo.x, hi.y)});
}

Vec2 direction(float degrees) {
  Vec2 d(std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180));
  // Exact zeros keep a ray along an edge on that edge.
  if (std::abs(d.x) < 1e-6f) d.x = 0;
  if (std::abs(d.y) < 1e-6f) d.y = 0;
  return d;
}

// Where a ray from p (inside or on the unit square) leaves the square.
Vec2 exitPoint(Vec2 p, Vec2 d) {
  // The nearest side ahead wins. From (0.5, 0.5) along (1, 0) only x counts, t is 0.5 and the exit
  // is (1, 0.5). An axis with no movement is skipped, which also avoids dividing by zero.
  float t = 1e9f;
  for (int a = 0; a < 2; ++a) {
    if (d[a] > 0) t = std::min(t, (1 - p[a]) / d[a]);
    if (d[a] < 0) t = std::min(t, -p[a] / d[a]);
  }
  return p + d * t;
}

// A pie from `pivot`, starting at `start` degrees and sweeping `sweep` degrees (negative:
// clockwise), cut to the square: a fan through the corners the sweep passes.
void pie(std::vector<Vec2>& out, Vec2 pivot, float start, float sweep) {
  if (std::abs(sweep) < 1e-4f) return;
  struct Corner {
    float along;
    Vec2 at;
  };
  std::vector<Corner> corners;
  for (Vec2 c : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
    const Vec2 d = c - pivot;
    // A pivot on a corner has no direction to that corner.
    if (glm::length(d) < 1e-6f) continue;
    float angle = std::atan2(d.y, d.x) * 180 / kPi;
    // Degrees from the start, measured the way the sweep turns. With start 270 and sweep -90,
    // corner (0, 0) seen from the centre is at -135, so (-135 - 270) * -1 = 405 wraps to 45 and
    // lies within the sweep.
    float along = std::fmod((angle - start) * (sweep < 0 ? -1.0f : 1.0f), 360.0f);
    if (along < 0) along += 360;
    // Corners at either end are left out, as the exit points below already give them.
    if (along > 1e-3f && along < std::abs(sweep) - 1e-3f) corners.push_back({along, c});
  }
  std::sort(corners.begin(), corners.end(),
            [](const Corner& a, const Corner& b) { return a.along < b.along; });
  std::vector<Vec2> rim;
  rim.push_back(exitPoint(pivot, direction(start)));
  for (const Corner& c : corners) rim.push_back(c.at);
  rim.push_back(exitPoint(pivot, direction(start + sweep)));
  for (size_t i = 0; i + 1 < rim.size(); ++i) out.insert(out.end(), {pivot, rim[i], rim[i + 1]});
}

}  // namespace

std::vector<Vec2> fillTriangles(eng::ImageType type, eng::FillMethod method, int origin,
                                bool clockwise, float amount) {
  std::vector<Vec2> out;
  if (type != eng::ImageType::Filled) {
    rect(out, Vec2(0), Vec2(1));
    return out;
  }
  const float a = eng::clamp01(std::isnan(amount) ? 0.0f : amount);
  if (a <= 0) return out;
  // Any origin wraps into 0 to 3, negative ones too: -1 becomes 3.
  const int o = ((origin % 4) + 4) % 4;
  // Clockwise turns towards smaller angles, the y axis pointing up.
  const float turn = clockwise ? -1.0f : 1.0f;
  switch (method) {
    case eng::FillMethod::Horizontal:
      (o % 2) == 0 ? rect(out, Vec2(0), Vec2(a, 1)) : rect(out, Vec2(1 - a, 0), Vec2(1));
      break;
    case eng::FillMethod::Vertical:
      (o % 2) == 0 ? rect(out, Vec2(0), Vec2(1, a)) : rect(out, Vec2(0, 1 - a), Vec2(1));
      break;
    case eng::FillMethod::Radial90: {
      static const Vec2 pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      // The middle of each corner's quadrant. Stepping back half the full sweep gives the start:
      // origin 0 clockwise starts at 45 + 45 = 90 and turns down to 0 when full.
      static const float inward[4] = {45, -45, 225, 135};
      pie(out, pivots[o], inward[o] - 45 * turn, 90 * a * turn);
      break;
    }
    case eng::FillMethod::Radial180: {
      static const Vec2 pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const float inward[4] = {90, 0, 270, 180};
      pie(out, pivots[o], inward[o] - 90 * turn, 180 * a * turn);
      break;
    }
    case eng::FillMethod::Radial360: {
      static const float starts[4] = {270, 0, 90, 180};
      pie(out, Vec2(0.5f), starts[o], 360 * a * turn);
      break;
    }
  }
  return out;
}

float triangleArea(const std::vector<Vec2>& t) {
  float area = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const Vec2 u = t[i + 1] - t[i], v = t[i + 2] - t[i];
    // The absolute value keeps triangles of opposite winding from cancelling out; overlaps count
    // twice.
    area += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
  }
  return area;
}

}  // namespace fe
