/*
 * Converts between display text and stored reals, rounding to the six-byte real in both
 * directions. Whether a result fits is judged by the length of its formatted text.
 */
#include "calculator/calculator_numbers.h"

#include <charconv>
#include <cmath>

#include "chartools/real6.h"

namespace zifra::calculator {
namespace {

constexpr int kResultDecimals = 10;
// "999999999999999.9999999999" is the longest text below 10^15.
constexpr std::size_t kLongestResult = 26;

// Needs a text with decimals: "100.0000000000" stops at the point and becomes "100", but a bare
// "100" would shrink to "1".
void DropTrailingZeros(toolkit::Text& text) {
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
}

}  // namespace

long double ReadDisplayValue(std::string_view text) {
  bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == ' ')) text.remove_prefix(1);
  long double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return chartools::RoundToReal6(negative ? -value : value);
}

std::optional<ShownNumber> ShowAsResult(long double result) {
  long double stored = chartools::RoundToReal6(result);
  if (!std::isfinite(stored)) return std::nullopt;
  toolkit::Text text = toolkit::RealToStr(stored, 0, kResultDecimals);
  ShownNumber shown{' ', {}};
  if (!text.empty() && text.front() == '-') {
    text.erase(0, 1);
    shown.sign = '-';
  }
  if (text.size() > kLongestResult) return std::nullopt;
  DropTrailingZeros(text);
  // At most 15 digits stand before the point here, so the cut takes decimals only.
  shown.entry = toolkit::Cut(text, kEntryLength);
  return shown;
}

}  // namespace zifra::calculator
