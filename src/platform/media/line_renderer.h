#pragma once
// A line through a list of points (a route, a spline), drawn with the renderer's materials and
// a width and colour running from its start to its end.
// Scene fields: those of Renderer, startColor, endColor, startWidth and endWidth (0.1, at least
// 0), useWorldSpace (true), alignment (View: the ribbon turned towards the camera; Flat: lying
// flat, facing up, as a route on the ground), positions (list of points).
#include <span>
#include <vector>

#include "platform/core/value_type.h"
#include "platform/media/renderer.h"

namespace eng {

enum class LineAlignment { View = 0, Flat = 1 };
inline EnumInfo describeEnum(LineAlignment) {
  static constexpr EnumValue values[] = {{"View", 0}, {"Flat", 1}};
  return {"LineAlignment", values};
}

class LineRenderer : public Renderer {
 public:
  static void describe(TypeBuilder& t);
  Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
  float startWidth = 0.1f, endWidth = 0.1f;
  bool useWorldSpace = true;
  LineAlignment alignment = LineAlignment::View;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // New vertices start at the origin; kept ones stay. A negative count is taken as 0.
  void setPositionCount(int n);
  // An index outside [0, positionCount) is logged as an error and changes nothing.
  void setPosition(int i, const Vec3& p);
  Vec3 getPosition(int i) const;  // the origin (and an error) outside the range
  void setPositions(std::vector<Vec3> ps) { positions_ = std::move(ps); }
  // The same as a copy into the room the line has: a line redrawn often allocates nothing.
  void assignPositions(std::span<const Vec3> ps) { positions_.assign(ps.begin(), ps.end()); }
  const std::vector<Vec3>& positions() const { return positions_; }

 private:
  std::vector<Vec3> positions_;
};

}  // namespace eng
