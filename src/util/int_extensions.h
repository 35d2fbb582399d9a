#pragma once
// Bits of an int, counted from the lowest (0) to the sign bit (31).
#include <array>

struct IntExtensions {
  // Entry i is 1 shifted left by i; entry 31 is the sign bit alone.
  static const std::array<int, 32> POWERS_OF_2;

  // The lowest set bit's index, or -1 for 0.
  static int indexOfFirstTrueBit(int value);
  // The lowest clear bit's index, or -1 when all 32 bits are set.
  static int indexOfFirstFalseBit(int value);
};
