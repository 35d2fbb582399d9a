#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> draws(eng::Random& r, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(r.range(0, 1000000));
  return out;
}

TEST(RandomStream, ReplaysFromEachSeedOfTheSharedSource) {
  eng::random().seed(7);
  const std::vector<int> first = draws(eng::randomStream(11), 20);
  eng::random().seed(7);
  EXPECT_EQ(draws(eng::randomStream(11), 20), first);
  eng::random().seed(8);
  EXPECT_NE(draws(eng::randomStream(11), 20), first);
}

TEST(RandomStream, DrawsOfAStreamLeaveTheSharedSequenceAsItWas) {
  eng::random().seed(3);
  const std::vector<int> plain = draws(eng::random(), 10);
  eng::random().seed(3);
  std::vector<int> interleaved;
  for (int i = 0; i < 10; ++i) {
    draws(eng::randomStream(5), 3);
    interleaved.push_back(eng::random().range(0, 1000000));
  }
  EXPECT_EQ(interleaved, plain);
}

TEST(RandomStream, DistinctSaltsAreDistinctStreams) {
  eng::random().seed(1);
  const std::vector<int> a = draws(eng::randomStream(1), 20);
  eng::random().seed(1);
  const std::vector<int> b = draws(eng::randomStream(2), 20);
  EXPECT_NE(a, b);
  // A stream goes on where it was between seedings, whatever the others did.
  eng::random().seed(1);
  const std::vector<int> a1 = draws(eng::randomStream(1), 10);
  draws(eng::randomStream(2), 10);
  const std::vector<int> a2 = draws(eng::randomStream(1), 10);
  std::vector<int> joined = a1;
  joined.insert(joined.end(), a2.begin(), a2.end());
  EXPECT_EQ(joined, a);
}

}  // namespace
