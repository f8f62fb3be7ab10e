// Digit texts and values in bases 2 to 16: parsing gives the value the digits stand for (an
// unknown character counting 0), and a whole value written in a base reads back as itself.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "chartools/number_bases.h"
#include "chartools/real6.h"
#include "platform/console.h"
#include "platform/virtual/virtual_devices.h"

namespace {

using zifra::chartools::FormatInBase;
using zifra::chartools::kReal6Largest;
using zifra::chartools::ParseInBase;

// Every whole number below this is exact in the program's six-byte real.
constexpr long double kExactLimit = 0x1p40L;
// Every base writes every whole number below this in full.
constexpr long double kWrittenInFull = 0x1p31L;

void Require(bool condition, const char* what, const std::string& text, int base,
             long double value = 0) {
  if (condition) return;
  std::fprintf(stderr, "base %d, %zu characters, value %Lg: %s\n", base, text.size(), value, what);
  for (char c : text) std::fprintf(stderr, "%02X ", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\n");
  std::abort();
}

long double DigitWorth(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return 0;
}

// What the digits stand for, least significant last, each weighed exactly.
long double Expected(const std::string& text, int base) {
  long double sum = 0;
  for (char digit : text) sum = sum * base + DigitWorth(digit);
  return sum;
}

bool TooLong(const std::string& text, int base) {
  return (base == 2 && text.size() > 35) || (base > 10 && text.size() > 29);
}

void CheckParse(const std::string& text, int base) {
  long double value = ParseInBase(text, base);
  Require(!std::isnan(value) && value >= 0, "not a non-negative value", text, base);
  if (base < 2 || base > 16 || TooLong(text, base)) {
    Require(value == 0, "a rejected text has a value", text, base);
    return;
  }
  long double expected = Expected(text, base);
  if (expected < kExactLimit) {
    Require(value == expected, "parsed value differs", text, base, value);
    return;
  }
  // Each step rounds, so the sum drifts a little; past the real's range it becomes infinite.
  bool near = std::fabs(value - expected) <= expected * 0x1p-30L;
  bool overflowed = std::isinf(value) && expected > kReal6Largest / 2;
  Require(near || overflowed, "parsed value is far off", text, base, value);
}

void CheckRoundTrip(std::uint64_t whole, int base) {
  auto value = static_cast<long double>(whole);
  std::string digits = FormatInBase(value, base);
  Require(!digits.empty() && digits.size() <= 55, "no digits or too many", digits, base);
  if (value >= kWrittenInFull) return;
  Require(digits.size() == 1 || digits[0] != '0', "a leading zero", digits, base);
  Require(ParseInBase(digits, base) == value, "does not read back", digits, base);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static zifra::platform::VirtualDevices devices;
  static bool installed = [] {
    devices.Install();
    zifra::platform::console::Reset();
    return true;
  }();
  (void)installed;
  FuzzedDataProvider input(data, size);
  int base = input.ConsumeIntegralInRange(0, 18);
  std::uint64_t whole = input.ConsumeIntegralInRange<std::uint64_t>(0, (1ULL << 40) - 1);
  CheckRoundTrip(whole >> input.ConsumeIntegralInRange(0, 39), base < 2 || base > 16 ? 16 : base);
  // Callers take at most 40 digits; longer texts only test the overflow that 64 already reaches.
  CheckParse(input.ConsumeRandomLengthString(64), base);
  return 0;
}
