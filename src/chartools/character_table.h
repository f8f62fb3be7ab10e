// The decimal and the hexadecimal character table, two pages of 128 codes each.
#pragma once

#include <cstdint>

#include "toolkit/text.h"

namespace zifra::chartools {

// Runs until Esc; the window stays on the screen for the caller to restore.
void ShowCharacterTable(bool hexadecimal);

// A value 0-255 as two hexadecimal digits.
toolkit::Text HexByte(std::uint8_t value);

}  // namespace zifra::chartools
