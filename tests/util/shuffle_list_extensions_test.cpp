/*
 * Tests shuffling, random picks and random removal on small vectors. The helpers draw from the
 * engine's shared random generator, so the tests seed it before checking results that depend on
 * chance, which makes each run repeatable. Empty lists are covered too: shuffling accepts them,
 * while picking and removing throw.
 */
#include "util/shuffle_list_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

// Seeds just before shuffling 0 to 9, so the result depends on the seed alone and not on earlier
// draws.
std::vector<int> shuffledWithSeed(uint64_t seed) {
  std::vector<int> v(10);
  std::iota(v.begin(), v.end(), 0);
  eng::random().seed(seed);
  ShuffleListExtensions::Shuffle(v);
  return v;
}

TEST(ShuffleListExtensions, ShuffleReordersRepeatablyFromTheEnginesSeed) {
  const std::vector<int> a = shuffledWithSeed(5);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> identity(10);
  std::iota(identity.begin(), identity.end(), 0);
  EXPECT_EQ(sorted, identity);  // a permutation
  EXPECT_EQ(shuffledWithSeed(5), a);
  std::set<std::vector<int>> orders;
  for (uint64_t s = 1; s <= 20; ++s) orders.insert(shuffledWithSeed(s));
  // Twenty seeds may collide now and then, so up to four repeated orders are tolerated.
  EXPECT_GT(orders.size(), 15u);

  std::vector<std::string> one{"x"}, none;
  ShuffleListExtensions::Shuffle(one);
  ShuffleListExtensions::Shuffle(none);
  EXPECT_EQ(one, std::vector<std::string>{"x"});
}

TEST(ShuffleListExtensions, ShuffleLeavesNoElementWhereItMustBe) {
  // Fisher-Yates from the end: each value reaches every position.
  std::vector<std::set<int>> at(4);
  for (uint64_t s = 1; s <= 200; ++s) {
    std::vector<int> v{0, 1, 2, 3};
    eng::random().seed(s);
    ShuffleListExtensions::Shuffle(v);
    // Set i gathers the values seen at position i. If an element could never stay in place, set 0
    // would lack 0 and end with three values instead of four.
    for (size_t i = 0; i < v.size(); ++i) at[i].insert(v[i]);
  }
  for (const auto& values : at) EXPECT_EQ(values.size(), 4u);
}

TEST(ShuffleListExtensions, RandomItemAndRemoveRandomTakeUniformly) {
  eng::random().seed(11);
  const std::vector<int> v{1, 2, 3};
  std::set<int> picked;
  for (int i = 0; i < 60; ++i) picked.insert(ShuffleListExtensions::RandomItem(v));
  EXPECT_EQ(picked, (std::set<int>{1, 2, 3}));

  std::vector<int> bag{1, 2, 3, 4};
  std::vector<int> taken;
  while (!bag.empty()) taken.push_back(ShuffleListExtensions::RemoveRandom(bag));
  // Removal order is random, so sorting leaves just the question of whether each element came out
  // exactly once.
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(taken, (std::vector<int>{1, 2, 3, 4}));
}

TEST(ShuffleListExtensions, AnEmptyListIsReportedToTheCaller) {
  std::vector<int> empty;
  try {
    ShuffleListExtensions::RandomItem(empty);
    // Reached only when nothing was thrown; FAIL then returns from the test.
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Cannot select a random item from an empty list");
  }
  try {
    ShuffleListExtensions::RemoveRandom(empty);
    FAIL() << "no error";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Cannot remove a random item from an empty list");
  }
  EXPECT_TRUE(empty.empty());
}

}  // namespace
