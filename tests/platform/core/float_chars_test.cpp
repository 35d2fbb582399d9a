// Shortest float and double text and its reading back. The expected texts are what the full
// standard library (libstdc++) writes for each value; the browser build writes through our own
// formatting, and saved data and JSON must come out the same on both.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <system_error>

#include "platform/core/float_chars.h"

namespace {

// Values are given as bits, so the test does not depend on how the compiler rounds a decimal
// literal.
struct FloatCharsFloatRow {
  uint32_t bits;
  const char* text;
};
// The shorter of fixed and scientific notation is used, and fixed wins a tie: 0.001 and 1e-03 both
// take five characters, so the row says 0.001, while 1e-07 beats 0.0000001. Large whole numbers in
// fixed notation show their exact digits: 123456792 rather than 123456790, although eight digits
// would identify the float.
const FloatCharsFloatRow kFloatCharsFloats[] = {
    {0x3dcccccdu, "0.1"},           {0x3eaaaaabu, "0.33333334"},    {0x42c80000u, "100"},
    {0x4ceb79a3u, "123456792"},     {0x60ad78ecu, "1e+20"},         {0x33d6bf95u, "1e-07"},
    {0x7f7fffffu, "3.4028235e+38"}, {0x00800000u, "1.1754944e-38"}, {0x00000001u, "1e-45"},
    {0x4b800000u, "16777216"},      {0x3f000000u, "0.5"},           {0x42700000u, "60"},
    {0x3fa00000u, "1.25"},          {0xc0300000u, "-2.75"},         {0x3a83126fu, "0.001"},
    {0x50000026u, "8589973504"},    {0x5f000000u, "9.223372e+18"},  {0x3a800000u, "0.0009765625"},
    {0x15ae43fdu, "7.038531e-26"},  {0x449a522bu, "1234.5677"},     {0x80000000u, "-0"},
    {0x477fe000u, "65504"},         {0x2f800000u, "2.3283064e-10"}, {0x501502f9u, "1e+10"},
    {0x4c000000u, "33554432"},
};

struct FloatCharsDoubleRow {
  uint64_t bits;
  const char* text;
};
// The first row and 0.30000000000000004 are neighbouring doubles, one bit apart: the first needs a
// single digit, the other all 17 to be told from it.
const FloatCharsDoubleRow kFloatCharsDoubles[] = {
    {0x3fd3333333333333ull, "0.3"},
    {0x44b52d02c7e14af6ull, "1e+23"},
    {0x0000000000000001ull, "5e-324"},
    {0x7fefffffffffffffull, "1.7976931348623157e+308"},
    {0x430c6bf526340000ull, "1e+15"},
    {0x4341c37937e08000ull, "1e+16"},
    {0x405edd2f1a9fbe77ull, "123.456"},
    {0xc004000000000000ull, "-2.5"},
    {0x3f50624dd2f1a9fcull, "0.001"},
    {0x3ee4f8b588e368f1ull, "1e-05"},
    {0x43e56a95319d63e1ull, "12345678901234567168"},
    {0x0010000000000000ull, "2.2250738585072014e-308"},
    {0x4340000000000000ull, "9007199254740992"},
    {0x3fd3333333333334ull, "0.30000000000000004"},
    {0x3fd5555555555555ull, "0.3333333333333333"},
    {0x4011666666666666ull, "4.35"},
    {0x4059000000000000ull, "100"},
    {0x3eb0000000000000ull, "9.5367431640625e-07"},
    {0x3e60000000000000ull, "2.9802322387695312e-08"},
    {0x8000000000000000ull, "-0"},
    {0x444b1ae4d6e2ef50ull, "1e+21"},
    {0x4480f0cf064dd592ull, "1e+22"},
    {0x42dc12218377de66ull, "123456789012345.6"},
    {0x00005c0ab9347ed7ull, "5e-310"},
};

// The buffer is far larger than needed, as the longest shortest form of a double has 24
// characters. The text has no terminator, so the string is built from the returned end.
template <class T>
std::string floatCharsOurs(T v) {
  char buf[400];
  const auto r = eng::shortestChars(buf, buf + sizeof buf, v);
  EXPECT_EQ(r.ec, std::errc{});
  return std::string(buf, r.ptr);
}

template <class T>
std::string floatCharsLibrary(T v) {
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  EXPECT_EQ(r.ec, std::errc{});
  return std::string(buf, r.ptr);
}

TEST(FloatChars, WritesTheTableAsTheFullLibraryDoes) {
  // The library is held to the table as well, so a wrong row shows up as two failures and an error
  // in our own formatting as one.
  for (const auto& row : kFloatCharsFloats) {
    const auto v = std::bit_cast<float>(row.bits);
    EXPECT_EQ(floatCharsOurs(v), row.text) << "float bits " << std::hex << row.bits;
    EXPECT_EQ(floatCharsLibrary(v), row.text) << "float bits " << std::hex << row.bits;
  }
  for (const auto& row : kFloatCharsDoubles) {
    const auto v = std::bit_cast<double>(row.bits);
    EXPECT_EQ(floatCharsOurs(v), row.text) << "double bits " << std::hex << row.bits;
    EXPECT_EQ(floatCharsLibrary(v), row.text) << "double bits " << std::hex << row.bits;
  }
}

TEST(FloatChars, WritesSpecialValuesAndSaysWhenTheBufferIsShort) {
  EXPECT_EQ(floatCharsOurs(INFINITY), "inf");
  // INFINITY is a float, so the cast is what selects the double version; the line above covers
  // float. The two NaN lines are split the same way, and show that the sign of a NaN is written.
  EXPECT_EQ(floatCharsOurs(-static_cast<double>(INFINITY)), "-inf");
  EXPECT_EQ(floatCharsOurs(std::nanf("")), "nan");
  EXPECT_EQ(floatCharsOurs(-std::nan("")), "-nan");
  // 0.125 needs five characters and only three fit. The error comes with the pointer at the
  // buffer's end, as std::to_chars does it.
  char small[3];
  const auto r = eng::shortestChars(small, small + sizeof small, 0.125);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, small + sizeof small);
}

// Random bit patterns reach the corners a table misses: every exponent, values beside powers of
// two, subnormals. Each must also read back to itself.
TEST(FloatChars, AgreesWithTheLibraryOnRandomValuesAndReadsThemBack) {
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 rng(20270104);
  for (int i = 0; i < 20000; ++i) {
    const auto f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
    // Many bit patterns share the text of a NaN, so one could not be expected to read back to its
    // own bits. Infinities are not skipped and do make the round trip.
    if (std::isnan(f)) continue;
    const std::string text = floatCharsOurs(f);
    ASSERT_EQ(text, floatCharsLibrary(f))
        << "float bits " << std::hex << std::bit_cast<uint32_t>(f);
    float back = 0;
    const auto r = eng::readFloating(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(r.ec, std::errc{}) << text;
    // Bits are compared because == would take -0 and 0 for equal.
    ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(f)) << text;
  }
  for (int i = 0; i < 20000; ++i) {
    // Doubles use the whole draw. An exponent field of zero, which marks subnormals, comes up
    // about once in 2048 draws, so roughly 10 of the 20000 values are subnormal; for floats it is
    // once in 256, roughly 78.
    const auto d = std::bit_cast<double>(rng());
    if (std::isnan(d)) continue;
    const std::string text = floatCharsOurs(d);
    ASSERT_EQ(text, floatCharsLibrary(d))
        << "double bits " << std::hex << std::bit_cast<uint64_t>(d);
    double back = 0;
    const auto r = eng::readFloating(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(r.ec, std::errc{}) << text;
    ASSERT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(d)) << text;
  }
}

struct FloatCharsReadRow {
  const char* text;
  std::errc ec;
  int consumed;  // characters read
  double value;  // when read; the value is left as it was (7) otherwise
};
// Reading takes the longest valid start of the text. "-0.25e2x" stops at the x after seven
// characters, "12e+" gives back the exponent that has no digits and consumes two, and "0x10" is
// just the 0. An out-of-range number is still consumed whole, five characters for "1e400", but
// stores nothing. A leading plus sign or space is refused.
const FloatCharsReadRow kFloatCharsReads[] = {
    {"1.5", std::errc{}, 3, 1.5},
    {"-0.25e2x", std::errc{}, 7, -25},
    {"12e", std::errc{}, 2, 12},
    {"12e+", std::errc{}, 2, 12},
    {".5", std::errc{}, 2, 0.5},
    {"5.", std::errc{}, 2, 5},
    {"0x10", std::errc{}, 1, 0},
    {"1e400", std::errc::result_out_of_range, 5, 7},
    {"1e-400", std::errc::result_out_of_range, 6, 7},
    {"inf", std::errc{}, 3, INFINITY},
    {"-Infinity!", std::errc{}, 9, -INFINITY},
    {"+1", std::errc::invalid_argument, 0, 7},
    {" 1", std::errc::invalid_argument, 0, 7},
    {"-", std::errc::invalid_argument, 0, 7},
    {".", std::errc::invalid_argument, 0, 7},
    {"", std::errc::invalid_argument, 0, 7},
    {"e5", std::errc::invalid_argument, 0, 7},
};

TEST(FloatChars, ReadsAsTheFullLibraryDoes) {
  for (const auto& row : kFloatCharsReads) {
    const std::string text = row.text;
    const char* first = text.data();
    const char* last = first + text.size();
    // No row reads as 7, so finding it afterwards proves that the reader left the value alone.
    double ours = 7, library = 7;
    const auto a = eng::readFloating(first, last, ours);
    const auto b = std::from_chars(first, last, library);
    EXPECT_EQ(a.ec, row.ec) << text;
    EXPECT_EQ(a.ptr - first, row.consumed) << text;
    EXPECT_EQ(ours, row.value) << text;
    EXPECT_EQ(b.ec, row.ec) << text;
    EXPECT_EQ(b.ptr - first, row.consumed) << text;
    EXPECT_EQ(library, row.value) << text;
  }
  // A NaN is unequal even to itself, so it cannot be a row of the table. The bracketed part
  // belongs to the number: eight characters are read, up to the z.
  const std::string nan = "nan(abc)z";
  double v = 0;
  const auto r = eng::readFloating(nan.data(), nan.data() + nan.size(), v);
  EXPECT_EQ(r.ptr - nan.data(), 8);
  EXPECT_TRUE(std::isnan(v));
  float f = 0;
  // 1e39 fits a double but exceeds the largest float, about 3.4e38, so the range has to be judged
  // by the type being read.
  const std::string big = "1e39";
  EXPECT_EQ(eng::readFloating(big.data(), big.data() + big.size(), f).ec,
            std::errc::result_out_of_range);
}

}  // namespace
