/*
 * Answers bit questions about an int through its unsigned 32-bit pattern, where the standard bit
 * counts are defined and the sign bit is plain bit 31.
 */
#include "util/int_extensions.h"

#include <bit>
#include <cstdint>

namespace {

std::array<int, 32> powersOf2() {
  std::array<int, 32> p{};
  for (unsigned i = 0; i < 32; ++i) p[i] = static_cast<int>(std::uint32_t{1} << i);
  return p;
}

}  // namespace

const std::array<int, 32> IntExtensions::POWERS_OF_2 = powersOf2();

int IntExtensions::indexOfFirstTrueBit(int value) {
  const int i = std::countr_zero(static_cast<std::uint32_t>(value));
  return i == 32 ? -1 : i;
}

int IntExtensions::indexOfFirstFalseBit(int value) {
  // For binary 0111 three ones are counted, so the answer is bit 3.
  const int i = std::countr_one(static_cast<std::uint32_t>(value));
  return i == 32 ? -1 : i;
}
