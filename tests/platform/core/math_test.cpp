#include <gtest/gtest.h>

#include "platform/core/math.h"

namespace {

void expectVec(const eng::Vec3& a, const eng::Vec3& b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Math, EulerAxesFollowTheConvention) {
  // Heading +90 turns forward to right; pitch +90 turns forward down; roll +90 turns right up.
  expectVec(eng::eulerToQuat({0, 90, 0}) * eng::kForward, {1, 0, 0});
  expectVec(eng::eulerToQuat({90, 0, 0}) * eng::kForward, {0, -1, 0});
  expectVec(eng::eulerToQuat({0, 0, 90}) * eng::kRight, {0, 1, 0});
}

TEST(Math, EulerRoundTripsOverATable) {
  const eng::Vec3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 190, 300}, {0, 0, 0}};
  for (const auto& c : cases) {
    const eng::Vec3 back = eng::quatToEuler(eng::eulerToQuat(c));
    // Compare rotations, not angles: several angle triples name the same rotation.
    const eng::Quat a = eng::eulerToQuat(c), b = eng::eulerToQuat(back);
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << c.x << "," << c.y << "," << c.z;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  // Away from gimbal lock the angles themselves come back.
  expectVec(eng::quatToEuler(eng::eulerToQuat({10, 20, 30})), {10, 20, 30}, 1e-3f);
}

TEST(Math, LookRotationPointsForwardAndKeepsUp) {
  const eng::Quat q = eng::lookRotation({1, 0, 1});
  expectVec(q * eng::kForward, glm::normalize(eng::Vec3(1, 0, 1)));
  expectVec(q * eng::kUp, {0, 1, 0});
  // Degenerate inputs give finite rotations.
  const eng::Quat z = eng::lookRotation({0, 0, 0});
  EXPECT_FLOAT_EQ(z.w, 1);
  const eng::Quat up = eng::lookRotation({0, 1, 0});
  expectVec(up * eng::kForward, {0, 1, 0});
}

TEST(Math, NormalizeOrZeroAndNlerp) {
  expectVec(eng::normalizeOrZero({0, 0, 1e-6f}), {0, 0, 0});
  expectVec(eng::normalizeOrZero({0, 3, 4}), {0, 0.6f, 0.8f});
  const eng::Quat a = eng::identityQuat(), b = eng::eulerToQuat({0, 90, 0});
  expectVec(eng::nlerp(a, b, 0.5f) * eng::kForward, glm::normalize(eng::Vec3(1, 0, 1)));
  expectVec(eng::nlerp(a, b, 2.0f) * eng::kForward, {1, 0, 0});  // factor clamped
}

}  // namespace
