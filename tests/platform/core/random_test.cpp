#include "platform/core/random.h"

#include <gtest/gtest.h>

#include <random>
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

namespace {

// The draw is the desktop library's own, so seeded runs play out as they did before it was ours;
// the browser build's library draws otherwise and is not asked.
TEST(UniformBelow, DrawsAsTheDesktopLibraryDoesOverSmallAndHugeRanges) {
#if defined(__GLIBCXX__)
  const uint64_t spans[] = {
      1, 2, 3, 10, 1000, 0x7fffffffu, 0x100000000ull, (1ull << 63) + 12345, ~0ull - 1};
  for (uint64_t n : spans) {
    std::mt19937_64 ours(n), theirs(n);
    std::uniform_int_distribution<uint64_t> d(0, n - 1);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(eng::uniformBelow(ours, n), d(theirs)) << n;
  }
  std::mt19937_64 gen(99);
  eng::Random r(99);
  for (int i = 0; i < 2000; ++i) {
    std::uniform_int_distribution<int> d(-7, 12);
    ASSERT_EQ(r.range(-7, 13), d(gen));
  }
#endif
  // The same numbers on every build: the scenarios' expected picks depend on them.
  std::mt19937_64 gen7(7);
  std::vector<uint64_t> got;
  for (int i = 0; i < 8; ++i) got.push_back(eng::uniformBelow(gen7, 10));
  EXPECT_EQ(got, (std::vector<uint64_t>{7, 9, 1, 8, 1, 0, 8, 9}));
}

}  // namespace
