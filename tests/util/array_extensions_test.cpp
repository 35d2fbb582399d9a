/*
 * Checks the helpers that count, visit and randomly pick elements of arrays and vectors. Visiting
 * must keep the order and pass dead component references on as null, and picking returns a pointer
 * into the container, or null when it is empty. Random picks draw on the engine's shared
 * generator, so the tests seed it first.
 */
#include "util/array_extensions.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/core/engine.h"
#include "platform/media/audio.h"
#include "platform/platform_types.h"

namespace {

TEST(ArrayExtensions, CountAndForEachVisitEveryElementInOrder) {
  const std::array<int, 6> a{1, 2, 3, 4, 5, 6};
  EXPECT_EQ(ArrayExtensions::Count(a, [](int x) { return x % 2 == 0; }), 3);
  // The predicate accepts everything, so the 0 comes from the empty vector alone.
  EXPECT_EQ(ArrayExtensions::Count(std::vector<int>{}, [](int) { return true; }), 0);
  std::vector<int> seen;
  ArrayExtensions::ForEach(a, [&](int x) { seen.push_back(x); });
  EXPECT_EQ(seen, std::vector<int>(a.begin(), a.end()));
}

TEST(ArrayExtensions, ForEachComponentPassesMissingOnesOnAsTheyAre) {
  eng::registerPlatformTypes();
  eng::Engine e;
  auto* a = e.createObject("A")->addComponent<eng::AudioSource>();
  eng::SceneObject* b = e.createObject("B");
  std::vector<eng::Ref<eng::AudioSource>> sources{a, b->addComponent<eng::AudioSource>()};
  e.destroy(b);
  // After the step the second reference reads as null, but it keeps its place in the list.
  e.step(0.02f);
  std::vector<eng::AudioSource*> seen;
  ArrayExtensions::ForEachComponent(
      sources, [&](const eng::Ref<eng::AudioSource>& s) { seen.push_back(s); });
  EXPECT_EQ(seen, (std::vector<eng::AudioSource*>{a, nullptr}));
}

TEST(ArrayExtensions, RandomPicksEveryElementAndNothingFromAnEmptyArray) {
  eng::random().seed(3);
  const std::vector<int> v{10, 20, 30, 40};
  std::array<int, 4> hits{};
  for (int i = 0; i < 400; ++i) {
    const int* pick = ArrayExtensions::random(v);
    ASSERT_NE(pick, nullptr);
    // The pick points into v, so subtracting the start gives its index.
    ++hits[static_cast<size_t>(pick - v.data())];
  }
  // 400 picks over four elements average 100 each; 60 leaves room for chance.
  for (int h : hits) EXPECT_GT(h, 60);
  std::vector<int> none;
  EXPECT_EQ(ArrayExtensions::random(none), nullptr);

  eng::random().seed(3);
  const int* again = ArrayExtensions::random(v);
  eng::random().seed(3);
  EXPECT_EQ(ArrayExtensions::random(v), again);  // seeded runs repeat
}

}  // namespace
