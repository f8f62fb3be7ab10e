// Numbers as digit texts in the positional systems from base 2 to base 16, shared by every
// tool that shows codes, attributes or registers in another base.
#pragma once

#include <cstdint>

#include "toolkit/text.h"

namespace zifra::chartools {

// The digits of a whole, non-negative value, most significant first, without leading zeros;
// "0" for 0. Exact for every value the base's top digit position can hold.
toolkit::Text FormatInBase(long double value, int base);

// The value of a text of digits; 0 for a rejected text. Messages go to the console at the
// cursor. Digits are not checked against the base.
long double ParseInBase(std::string_view text, int base);

// The value of "0"-"9" or "A"-"F"; any other character writes a message at the cursor and
// counts 0.
int DigitValue(char digit);

// Exactly count hexadecimal digits of value, leading zeros included.
toolkit::Text HexDigits(std::uint16_t value, int count);

}  // namespace zifra::chartools
