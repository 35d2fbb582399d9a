// The layer packer: whatever goes in comes out, it never needs more than its bound, and broken
// packed data is refused rather than read past its end.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/nav/nav_rle.h"

namespace {

std::vector<uint8_t> pack(const std::vector<uint8_t>& in) {
  std::vector<uint8_t> out(eng::navRleBound(in.size()));
  const size_t n = eng::navRlePack(in.data(), in.size(), out.data(), out.size());
  EXPECT_TRUE(n > 0 || in.empty());
  out.resize(n);
  return out;
}

std::vector<uint8_t> repeat(uint8_t v, size_t n) {
  return std::vector<uint8_t>(n, v);
}

std::vector<uint8_t> join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(NavRle, RoundTripsRunsLiteralsAndTheirBoundaries) {
  std::vector<uint8_t> noise(1000);
  std::mt19937 rng(7);
  for (uint8_t& b : noise) b = static_cast<uint8_t>(rng());
  std::vector<uint8_t> pairs;  // runs of two, the packer's worst case
  for (int i = 0; i < 300; ++i) pairs.insert(pairs.end(), {uint8_t(i), uint8_t(i), uint8_t(~i)});
  const struct {
    const char* what;
    std::vector<uint8_t> data;
  } cases[] = {
      {"empty", {}},
      {"one byte", {42}},
      {"two equal", {5, 5}},
      {"a run of three", repeat(9, 3)},
      {"the longest run", repeat(0, 130)},
      {"one past the longest run", repeat(0, 131)},
      {"a long flat street", repeat(63, 20000)},
      {"the longest literal", std::vector<uint8_t>(noise.begin(), noise.begin() + 128)},
      {"literal then run then literal", join({{1, 2, 3}, repeat(7, 50), {4, 5}})},
      {"noise", noise},
      {"runs of two", pairs},
  };
  for (const auto& c : cases) {
    const std::vector<uint8_t> packed = pack(c.data);
    EXPECT_LE(packed.size(), eng::navRleBound(c.data.size())) << c.what;
    std::vector<uint8_t> back(c.data.size());
    EXPECT_EQ(eng::navRleUnpack(packed.data(), packed.size(), back.data(), back.size()),
              c.data.size())
        << c.what;
    EXPECT_EQ(back, c.data) << c.what;
  }
  EXPECT_LT(pack(repeat(63, 20000)).size(), 400u);
}

TEST(NavRle, RefusesBrokenDataAndBuffersTooSmall) {
  const std::vector<uint8_t> data = join({{1, 2, 3}, repeat(7, 50)});
  const std::vector<uint8_t> packed = pack(data);
  std::vector<uint8_t> out(data.size());
  // Cut short inside a literal, and before a run's byte.
  EXPECT_EQ(eng::navRleUnpack(packed.data(), 2, out.data(), out.size()), SIZE_MAX);
  EXPECT_EQ(eng::navRleUnpack(packed.data(), packed.size() - 1, out.data(), out.size()), SIZE_MAX);
  // More than the buffer holds.
  EXPECT_EQ(eng::navRleUnpack(packed.data(), packed.size(), out.data(), out.size() - 1), SIZE_MAX);
  // Packing into too little room fails instead of writing past it.
  std::vector<uint8_t> small(3);
  EXPECT_EQ(eng::navRlePack(data.data(), data.size(), small.data(), small.size()), 0u);
}

}  // namespace
