// How much of an image a fill shows, and which part.
#include "frontend/fill_shape.h"

#include <gtest/gtest.h>

namespace {

using eng::FillMethod;
using eng::ImageType;

// Cuts the unit square into the triangles an image fill shows and checks them by area and by
// sample points. fillTriangles returns a flat list, three corners to a triangle, with y up;
// triangleArea tells how much is shown, and covers() tells whether a point is in the part shown.
// Area alone cannot tell a fill from its mirror image, so the second test pairs a point that must
// be shown with one that must not.
bool covers(const std::vector<eng::Vec2>& t, eng::Vec2 p) {
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    auto side = [](eng::Vec2 a, eng::Vec2 b, eng::Vec2 q) {
      return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    };
    const float d1 = side(t[i], t[i + 1], p), d2 = side(t[i + 1], t[i + 2], p),
                d3 = side(t[i + 2], t[i], p);
    // A point is inside when the three signs do not mix, which works for either winding. A zero
    // counts for neither side, so a point on an edge is covered.
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

TEST(FillShape, TheAreaShownIsTheFillAmount) {
  for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90,
                       FillMethod::Radial180, FillMethod::Radial360})
    for (int origin = 0; origin < 4; ++origin)
      for (bool cw : {true, false})
        for (float amount : {0.0f, 0.1f, 0.25f, 0.5f, 0.7f, 1.0f}) {
          const auto t = fe::fillTriangles(ImageType::Filled, m, origin, cw, amount);
          // Radial fills sweep evenly in angle, not in area; quarter turns are exact quadrants.
          const bool exact = m == FillMethod::Horizontal || m == FillMethod::Vertical ||
                             amount == 0 || amount == 1 ||
                             (m == FillMethod::Radial360 && (amount == 0.25f || amount == 0.5f)) ||
                             (m == FillMethod::Radial180 && amount == 0.5f);
          // Angle and area part ways in between: Radial180 at 0.25 sweeps 45 degrees from the
          // middle of an edge, a triangle with two sides of 0.5 and an area of 0.125. Those cases
          // are held only to the upper bound below.
          if (exact) {
            EXPECT_NEAR(fe::triangleArea(t), amount, 1e-4)
                << static_cast<int>(m) << " origin " << origin << " cw " << cw << " " << amount;
          }
          EXPECT_LE(fe::triangleArea(t), 1 + 1e-4);
        }
}

TEST(FillShape, FillsStartAtTheirOriginAndTurnTheirWay) {
  // Each case has a point that must be shown and one that must not. Horizontal at 0.3 covers x
  // from 0 to 0.3 from origin 0 and from 0.7 to 1 from origin 1, so 0.5 is outside both. Radial90
  // at 0.5 stops on the diagonal, and the turning direction decides which side of it is shown.
  const struct {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    eng::Vec2 in, out;
  } cases[] = {
      {FillMethod::Horizontal, 0, true, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
      {FillMethod::Horizontal, 1, true, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
      {FillMethod::Vertical, 0, true, 0.3f, {0.5f, 0.1f}, {0.5f, 0.5f}},
      {FillMethod::Vertical, 1, true, 0.3f, {0.5f, 0.9f}, {0.5f, 0.5f}},
      // A clock from the top: a quarter is the upper right.
      {FillMethod::Radial360, 2, true, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
      {FillMethod::Radial360, 2, false, 0.25f, {0.25f, 0.75f}, {0.75f, 0.75f}},
      {FillMethod::Radial360, 0, true, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
      // A gauge on the bottom edge: half is one side.
      {FillMethod::Radial180, 0, true, 0.5f, {0.1f, 0.5f}, {0.9f, 0.5f}},
      {FillMethod::Radial180, 0, false, 0.5f, {0.9f, 0.5f}, {0.1f, 0.5f}},
      {FillMethod::Radial90, 0, true, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
      {FillMethod::Radial90, 0, false, 0.5f, {0.8f, 0.2f}, {0.2f, 0.8f}},
  };
  for (const auto& c : cases) {
    const auto t = fe::fillTriangles(ImageType::Filled, c.method, c.origin, c.clockwise, c.amount);
    EXPECT_TRUE(covers(t, c.in)) << static_cast<int>(c.method) << " origin " << c.origin;
    EXPECT_FALSE(covers(t, c.out)) << static_cast<int>(c.method) << " origin " << c.origin;
  }
}

TEST(FillShape, OnlyFilledImagesAreCutAndBadAmountsShowNothingOrAll) {
  EXPECT_NEAR(
      fe::triangleArea(fe::fillTriangles(ImageType::Simple, FillMethod::Radial360, 0, true, 0.1f)),
      1, 1e-5);
  // NaN fails every comparison, so an ordinary clamp to 0 and 1 would pass it through; it has to
  // end as an empty list.
  EXPECT_TRUE(
      fe::fillTriangles(ImageType::Filled, FillMethod::Radial360, 0, true, std::nanf("")).empty());
  // An amount of 5 acts as 1, which fills the square from any origin, so the area shows that
  // origin 7 is accepted but not which side it stands for.
  EXPECT_NEAR(
      fe::triangleArea(fe::fillTriangles(ImageType::Filled, FillMethod::Radial360, 7, true, 5)), 1,
      1e-4)
      << "amounts are clamped and origins wrap";
}

}  // namespace
