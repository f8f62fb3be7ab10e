// The numbers of the calculator: the value of its display and the display form of a result.
// Values are kept as the program's 6-byte reals; results come in extended precision.
#pragma once

#include <optional>
#include <string_view>

#include "toolkit/text.h"

namespace zifra::calculator {

// The longest number the display holds, without its sign.
inline constexpr std::size_t kEntryLength = 15;

// A decimal text of digits with at most one point (a trailing point means no fraction) and an
// optional leading blank or "-", read as a stored real.
long double ReadDisplayValue(std::string_view text);

struct ShownNumber {
  char sign;  // ' ' or '-'
  toolkit::Text entry;
};

// The stored real of result with ten decimals, trailing zeros and point dropped and cut to the
// entry length; empty when its magnitude reaches 10^15 after rounding.
std::optional<ShownNumber> ShowAsResult(long double result);

}  // namespace zifra::calculator
