/*
 * Compares the bit searches and the power-of-two table of IntExtensions with known answers, among
 * them zero, all bits set and the sign bit.
 */
#include "util/int_extensions.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct BitCase {
  int value;
  // -1 stands for no such bit; 12 is binary 1100, so its answers are 2 and 0.
  int firstTrue;
  int firstFalse;
};

TEST(IntExtensions, LowestSetAndClearBits) {
  const BitCase cases[] = {
      {12, 2, 0},       {0, -1, 0},       {-1, 0, -1}, {1, 0, 1},           {7, 0, 3},
      {INT_MIN, 31, 0}, {INT_MAX, 0, 31}, {-2, 1, 0},  {0x7FFF0000, 16, 0},
  };
  for (const BitCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(IntExtensions::indexOfFirstTrueBit(c.value), c.firstTrue);
    EXPECT_EQ(IntExtensions::indexOfFirstFalseBit(c.value), c.firstFalse);
  }
}

TEST(IntExtensions, PowersOfTwoEndAtTheSignBit) {
  for (int i = 0; i < 31; ++i) EXPECT_EQ(IntExtensions::POWERS_OF_2[i], 1 << i) << i;
  EXPECT_EQ(IntExtensions::POWERS_OF_2[31], INT_MIN);
}

}  // namespace
