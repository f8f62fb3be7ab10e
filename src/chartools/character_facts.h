// What the character overview tells about a code beyond its numbers.
#pragma once

#include <cstdint>

namespace zifra::chartools {

// The printable codes, and the few others that a German keyboard types.
bool OnGermanKeyboard(std::uint8_t code);
// Codes that act on the screen or the printer when written: bell, backspace, line and form
// feed, carriage return.
bool IsCriticalCode(std::uint8_t code);

}  // namespace zifra::chartools
