/*
 * Converts between numbers and digit texts. FormatInBase picks a top digit position with
 * TopExponent and takes off one digit per position; ParseInBase adds up digit values from the last
 * character to the first. Both round intermediate results with RoundToReal6, so they carry 40
 * significant bits. HexDigits works on integers alone and takes no part in this.
 */
#include "chartools/number_bases.h"

#include <array>
#include <cmath>

#include "chartools/real6.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/messages.h"

namespace zifra::chartools {
namespace {

constexpr std::string_view kDigits = "0123456789ABCDEF";
constexpr std::size_t kMaxFormatted = 55;
constexpr long double kSmallValue = 256;
constexpr int kSmallTopExponent = 8;

// The highest digit position tried for bases 2 to 10, indexed by the base.
constexpr std::array<int, 11> kTopExponent = {0, 0, 30, 19, 15, 13, 12, 11, 10, 10, 10};

long double Power(int base, int exponent) {
  long double power = 1;
  for (int e = 0; e < exponent; ++e) power *= base;
  return power;
}

int TopExponent(long double value, int base) {
  // A value with n decimal digits is below 10^n and so below base^n, which makes position n high
  // enough; the extra leading zeros are skipped by FormatInBase.
  if (base > 10) return static_cast<int>(toolkit::RealToStr(value, 0, 0).size());
  if (base < 10 && value < kSmallValue) return kSmallTopExponent;
  return kTopExponent[static_cast<std::size_t>(base)];
}

// Below 10 the decimal text; from 10 on one character, which goes past "F" when the top digit
// position overflows.
toolkit::Text DigitText(long double quotient) {
  if (quotient < 10) return toolkit::IntToStr(static_cast<long long>(quotient));
  // The remainder is taken before the conversion to int, so a huge quotient cannot leave the range
  // of int; 12 gives 67, the letter C.
  long double code = std::fmod(55 + quotient, 256.0L);
  return toolkit::Text(1, static_cast<char>(static_cast<int>(code)));
}

void WriteMessage(std::string_view message) {
  platform::console::Write(message);
}

}  // namespace

toolkit::Text FormatInBase(long double value, int base) {
  if (value == 0) return "0";
  toolkit::Text digits;
  long double rest = value;
  // 300 in base 16 starts at position 3: 4096 gives 0 and is skipped, 256 gives 1 with rest 44, 16
  // gives 2 with rest 12, and 1 gives C, so "12C".
  for (int e = TopExponent(value, base); e >= 0; --e) {
    long double power = Power(base, e);
    // Rounding first keeps an exact quotient k from becoming k - 1 when the power is a little
    // too large.
    long double quotient = std::trunc(RoundToReal6(rest / power));
    rest = RoundToReal6(rest - quotient * power);
    if (quotient != 0 || !digits.empty()) digits += DigitText(quotient);
  }
  return toolkit::Cut(digits, kMaxFormatted);
}

long double ParseInBase(std::string_view text, int base) {
  if (text.empty() || text == "0") return 0;
  if (base < 2 || base > 16) {
    WriteMessage(Tr("Nur zw. 2 und 16 !"));
    return 0;
  }
  std::size_t length = text.size();
  if (base == 2 && length > 35) {
    WriteMessage(Tr("Max. 35 Stellen !!!"));
    return 0;
  }
  if (base > 10 && length > 29) {
    WriteMessage(Tr("Max. 29 Stellen !!!"));
    return 0;
  }
  long double sum = 0;
  for (std::size_t k = 0; k < length; ++k) {
    int digit = DigitValue(text[length - 1 - k]);
    // "2F" in base 16 adds 15 * 1 and then 2 * 16, which is 47. A rejected character counts 0 but
    // still takes up its position.
    sum = RoundToReal6(sum + digit * Power(base, static_cast<int>(k)));
  }
  return sum;
}

int DigitValue(char digit) {
  auto code = static_cast<std::uint8_t>(digit);
  if (code >= '0' && code <= '9') return code - '0';
  int value = code - 55;
  // The lower bound is needed for the characters between "9" and "A": the colon, code 58, gives 3.
  // Small letters give 42 and more and are rejected too.
  if (value >= 10 && value <= 15) return value;
  WriteMessage(Tr("Unzulässig !"_cp));
  return 0;
}

// With too small a count the high digits are dropped: 0x1234 with count 2 gives "34".
toolkit::Text HexDigits(std::uint16_t value, int count) {
  toolkit::Text digits;
  for (int k = 0; k < count; ++k) {
    digits.insert(digits.begin(), kDigits[value % 16]);
    value = static_cast<std::uint16_t>(value >> 4);
  }
  return digits;
}

}  // namespace zifra::chartools
