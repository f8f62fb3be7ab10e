/*
 * Packs a long double into the 48-bit form and unpacks it again. RoundToReal6 does both in turn,
 * which leaves exactly the value that storage would keep.
 */
#include "chartools/real6.h"

#include <cmath>

namespace zifra::chartools {
namespace {

constexpr int kSignBit = 47;
constexpr int kExponentBits = 8;
constexpr int kMaxBiasedExponent = 255;

}  // namespace

std::optional<Real6Bits> EncodeReal6(long double value) {
  if (std::isnan(value) || std::isinf(value)) return std::nullopt;
  if (value == 0) return Real6Bits{0};
  int exponent = 0;
  // |fraction| in [0.5, 1): the leading 1 and 39 more bits make a 40-bit whole number.
  long double fraction = std::frexp(std::fabs(value), &exponent);
  auto significand = static_cast<std::uint64_t>(
      std::round(std::ldexp(fraction, kReal6SignificandBits + 1)));  // ties away from zero
  // Rounding can carry up to exactly 2^40, one bit too many; halving it and raising the exponent
  // keeps the value.
  if (significand >> (kReal6SignificandBits + 1)) {
    significand >>= 1;
    ++exponent;
  }
  // frexp puts the leading bit just below the point, this form just above it, hence the - 1: the
  // value 1 is 0.5 * 2^1 and gets exponent byte 129.
  int biased = exponent - 1 + kReal6Bias;
  // Tested after the carry, so a value just under the smallest may still round up to it. The zero
  // returned has no sign.
  if (biased < 1) return Real6Bits{0};
  if (biased > kMaxBiasedExponent) return std::nullopt;
  Real6Bits stored = significand & ((Real6Bits{1} << kReal6SignificandBits) - 1);
  Real6Bits sign = std::signbit(value) ? Real6Bits{1} << kSignBit : 0;
  return sign | (stored << kExponentBits) | static_cast<Real6Bits>(biased);
}

long double DecodeReal6(Real6Bits bits) {
  int biased = static_cast<int>(bits & 0xFF);
  if (biased == 0) return 0;
  Real6Bits stored = (bits >> kExponentBits) & ((Real6Bits{1} << kReal6SignificandBits) - 1);
  long double significand =
      static_cast<long double>(stored | (Real6Bits{1} << kReal6SignificandBits));
  long double magnitude = std::ldexp(significand, biased - kReal6Bias - kReal6SignificandBits);
  return (bits >> kSignBit) & 1 ? -magnitude : magnitude;
}

long double RoundToReal6(long double value) {
  if (std::isnan(value)) return value;
  std::optional<Real6Bits> bits = EncodeReal6(value);
  // NaN has already returned, so an empty result here means an infinity or too large a magnitude.
  if (!bits) return std::copysign(HUGE_VALL, value);
  return DecodeReal6(*bits);
}

}  // namespace zifra::chartools
