#include "chartools/real6.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zifra::chartools {
namespace {

struct PatternCase {
  const char* name;
  long double value;
  Real6Bits bits;
};

// Patterns worked out by hand: byte 0 the exponent (bias 129), the sign in bit 47.
const PatternCase kPatterns[] = {
    {"one", 1.0L, 0x000000000081},
    {"minus one", -1.0L, 0x800000000081},
    {"half", 0.5L, 0x000000000080},
    {"three", 3.0L, 0x400000000082},
    {"ten", 10.0L, 0x200000000084},
    {"a tenth rounds up in its last bit", 0.1L, 0x4CCCCCCCCD7D},
    {"zero", 0.0L, 0x000000000000},
    {"smallest magnitude", 0x1p-128L, 0x000000000001},
    {"largest magnitude", 0x1.fffffffffep126L, 0x7FFFFFFFFFFF},
    {"half of the smallest is too small", 0x1p-129L, 0x000000000000},
    {"just below the smallest rounds up to it", 0x1p-128L - 0x1p-169L, 0x000000000001},
    {"tie above one goes away from zero", 1.0L + 0x1p-40L, 0x000000000181},
    {"negative tie goes away from zero", -(1.0L + 0x1p-40L), 0x800000000181},
    {"just below the tie goes down", 1.0L + 0x1p-40L - 0x1p-60L, 0x000000000081},
    {"largest below two is kept", 2.0L - 0x1p-39L, 0x7FFFFFFFFF81},
    {"tie below two carries into the exponent", 2.0L - 0x1p-40L, 0x000000000082},
    {"just below two rounds up to two", 2.0L - 0x1p-41L, 0x000000000082},
    {"whole numbers up to 2^40 are exact", 999999999.0L, 0x6E6B27FC009E},
};

TEST(Real6Test, EncodesHandComputedPatterns) {
  for (const PatternCase& c : kPatterns) {
    std::optional<Real6Bits> bits = EncodeReal6(c.value);
    ASSERT_TRUE(bits.has_value()) << c.name;
    EXPECT_EQ(*bits, c.bits) << c.name << std::hex << " got 0x" << *bits;
  }
}

TEST(Real6Test, RoundingIsDecodingTheEncodedPattern) {
  for (const PatternCase& c : kPatterns) {
    EXPECT_EQ(RoundToReal6(c.value), DecodeReal6(c.bits)) << c.name;
  }
  EXPECT_EQ(RoundToReal6(1.0L + 0x1p-40L), 1.0L + 0x1p-39L);
  EXPECT_EQ(RoundToReal6(2.0L - 0x1p-41L), 2.0L);
}

TEST(Real6Test, MagnitudesAboveTheLargestOverflow) {
  // Half a unit in the last place above the largest is a tie and rounds away to 2^128.
  long double tie = 0x1.fffffffffep126L + 0x1p86L;
  EXPECT_FALSE(EncodeReal6(tie).has_value());
  EXPECT_EQ(EncodeReal6(tie - 0x1p70L), Real6Bits{0x7FFFFFFFFFFF});
  EXPECT_EQ(RoundToReal6(tie), HUGE_VALL);
  EXPECT_EQ(RoundToReal6(-tie), -HUGE_VALL);
  EXPECT_FALSE(EncodeReal6(HUGE_VALL).has_value());
  EXPECT_TRUE(std::isnan(RoundToReal6(NAN)));
}

TEST(Real6Test, KeepsFortyBitsOfWholeNumbers) {
  long double exact = 0x1p40L - 1;  // forty one-bits fit
  EXPECT_EQ(RoundToReal6(exact), exact);
  // Above 2^40 the step is 2: an odd number is a tie and goes away from zero.
  EXPECT_EQ(RoundToReal6(0x1p40L + 1), 0x1p40L + 2);
  EXPECT_EQ(RoundToReal6(0x1p40L + 0.5L), 0x1p40L);
}

}  // namespace
}  // namespace zifra::chartools
