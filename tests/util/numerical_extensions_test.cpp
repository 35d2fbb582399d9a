#include "util/numerical_extensions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/core/random.h"

namespace {

TEST(NumericalExtensions, LinearRemapMapsWithoutClamping) {
  const struct {
    float v, a, b, c, d, out;
  } cases[] = {{5, 0, 10, 0, 100, 50}, {15, 0, 10, 0, 100, 150}, {-5, 0, 10, 0, 100, -50},
               {2, 0, 4, 10, 0, 5},    {0, -1, 1, 0, 1, 0.5f},   {3, 3, 5, -2, 2, -2}};
  for (const auto& k : cases)
    EXPECT_FLOAT_EQ(NumericalExtensions::LinearRemap(k.v, k.a, k.b, k.c, k.d), k.out) << k.v;
  // An empty source range divides by zero; nothing is made up.
  EXPECT_FALSE(std::isfinite(NumericalExtensions::LinearRemap(1, 2, 2, 0, 1)));
}

TEST(NumericalExtensions, WithRandomSignFollowsTheProbability) {
  eng::random().seed(7);
  int negative = 0;
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(NumericalExtensions::WithRandomSign(3, 0.0f), 3);
    EXPECT_EQ(NumericalExtensions::WithRandomSign(2.5f, -1.0f), 2.5f);
    EXPECT_EQ(NumericalExtensions::WithRandomSign(4, 1.5f), -4);
    if (NumericalExtensions::WithRandomSign(1.0f, 0.25f) < 0) ++negative;
  }
  EXPECT_GT(negative, 200);
  EXPECT_LT(negative, 300);
  // The lowest int has no positive counterpart: it stays as it is, without overflow.
  EXPECT_EQ(NumericalExtensions::WithRandomSign(INT_MIN, 2.0f), INT_MIN);
}

}  // namespace
