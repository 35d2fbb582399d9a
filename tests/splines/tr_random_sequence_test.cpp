// The shuffled deck behind "random, no repeat" branching.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/random.h"
#include "splines/tr_random_sequence.h"

namespace TrelvoPro {
namespace {

TEST(RandomSequence, EveryCycleIsAPermutationAndNoValueRepeatsAcrossReshuffles) {
  struct Case {
    int min, max;
    uint64_t seed;
  } cases[] = {{0, 2, 1}, {0, 3, 2}, {0, 3, 99}, {5, 9, 7}, {-2, 3, 3}};
  for (const Case& c : cases) {
    eng::random().seed(c.seed);
    TRRandomSequence seq(c.min, c.max);
    const int n = c.max - c.min;
    EXPECT_EQ(seq.Count(), n);
    std::vector<int> expectedCycle;
    for (int v = c.min; v < c.max; ++v) expectedCycle.push_back(v);
    int previous = c.min - 1;
    for (int cycle = 0; cycle < 300; ++cycle) {
      std::vector<int> got;
      for (int k = 0; k < n; ++k) {
        const int v = seq.GetNext();
        EXPECT_NE(v, previous) << "range [" << c.min << ", " << c.max << ") cycle " << cycle;
        previous = v;
        got.push_back(v);
      }
      std::sort(got.begin(), got.end());
      ASSERT_EQ(got, expectedCycle) << "range [" << c.min << ", " << c.max << ") cycle " << cycle;
    }
  }
}

TEST(RandomSequence, FirstValueOfACycleVaries) {
  // The no-repeat rule must not freeze the order: over many cycles of three, each value opens
  // some cycle.
  eng::random().seed(5);
  TRRandomSequence seq(0, 3);
  std::vector<int> openers(3, 0);
  for (int cycle = 0; cycle < 300; ++cycle) {
    ++openers[static_cast<size_t>(seq.GetNext())];
    seq.GetNext();
    seq.GetNext();
  }
  for (int count : openers) EXPECT_GT(count, 50);
}

TEST(RandomSequence, DegenerateRanges) {
  TRRandomSequence single(0, 1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(single.GetNext(), 0);
  TRRandomSequence empty(4, 4);
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(empty.GetNext(), 4);  // no value to give: the lower end, never an out-of-range read
  EXPECT_TRUE(empty.Sequence().empty());
}

}  // namespace
}  // namespace TrelvoPro
