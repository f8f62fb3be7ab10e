// The program's stored real number: 6 bytes with 1 sign bit, an 8-bit exponent with bias 129
// and 39 significand bits behind an implicit leading 1. Computation runs in extended precision
// (long double); results are rounded to this form before they are kept.
#pragma once

#include <cstdint>
#include <optional>

namespace zifra::chartools {

// The 48 bits as the 6 bytes lie in memory, lowest byte first: byte 0 the biased exponent (0
// for the value 0), then the significand without its leading 1, the sign in the top bit.
using Real6Bits = std::uint64_t;

inline constexpr int kReal6Bias = 129;
inline constexpr int kReal6SignificandBits = 39;
// 2^-128 and (2 - 2^-39) * 2^126.
inline constexpr long double kReal6Smallest = 0x1p-128L;
inline constexpr long double kReal6Largest = 0x1.fffffffffep126L;

// Rounds to nearest with ties away from zero; a magnitude below the smallest becomes 0. Empty
// when the rounded magnitude is above the largest, or for a value that is not a number.
std::optional<Real6Bits> EncodeReal6(long double value);
long double DecodeReal6(Real6Bits bits);

// The value as it is stored; too large a magnitude gives an infinity of its sign.
long double RoundToReal6(long double value);

}  // namespace zifra::chartools
