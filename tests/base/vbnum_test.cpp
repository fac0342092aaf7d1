/*
 * Checks the numeric helpers: rounding half to even, conversion to a 32-bit integer that fails on
 * overflow, integer division, the lenient Val reader and the shortest round-trip number text.
 */
#include "base/vbnum.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/error.h"

namespace tarnwick {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    double in, out;
  } cases[] = {{2.5, 2},    {3.5, 4},    {-2.5, -2}, {-3.5, -4},         {0.5, 0}, {1.5, 2},
               {2.4999, 2}, {2.5001, 3}, {-0.5, 0},  {1e15 + 0.5, 1e15}, {7, 7}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(ToInt32, RoundsAndRejectsOverflow) {
  // -7.5 lies between -7 and -8; -8 is even.
  EXPECT_EQ(ToInt32(-7.5), -8);
  EXPECT_EQ(ToInt32(2147483647.4), 2147483647);
  // .5 rounds half-even up to 2147483648, one past the int32 maximum, so the conversion throws.
  EXPECT_THROW(ToInt32(2147483647.5), PlatformError);
  EXPECT_THROW(ToInt32(std::nan("")), PlatformError);
}

TEST(IntDiv, RoundsOperandsThenTruncatesTowardZero) {
  EXPECT_EQ(IntDiv(7, 2), 3);
  EXPECT_EQ(IntDiv(-7, 2), -3);
  EXPECT_EQ(IntDiv(7.5, 2), 4);    // 8 \ 2
  EXPECT_EQ(IntDiv(6.5, 2.5), 3);  // 6 \ 2
  // The divisor 0.4 rounds to 0 before dividing, so this is a division by zero.
  EXPECT_THROW(IntDiv(1, 0.4), PlatformError);
}

TEST(Val, ReadsLeniently) {
  const struct {
    const char16_t* in;
    double out;
  } cases[] = {
      {u"12abc", 12}, {u"  1 2 3", 123}, {u"-3.5e2x", -350}, {u"3.5D1", 35},  {u"abc", 0},
      {u"", 0},       {u".5", 0.5},      {u"&HFF", 255},     {u"&HFFFF", -1}, {u"&O17", 15},
      {u"1e", 1},     {u"+4", 4},        {u"1.2.3", 1.2},    {u"２", 0},      {u"\t7\n", 7},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.in), c.out);
}

TEST(NumberText, ShortestRoundTrip) {
  const struct {
    double in;
    const char16_t* out;
  } cases[] = {{0, u"0"},
               {0.1, u"0.1"},
               {-3, u"-3"},
               {1e20, u"1E+20"},
               {1.5e-7, u"1.5E-07"},
               {123456789012345, u"123456789012345"},
               {1e15, u"1E+15"},
               {0.00001, u"0.00001"},
               {2.5, u"2.5"},
               {1.0 / 3, u"0.3333333333333333"}};
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tarnwick
