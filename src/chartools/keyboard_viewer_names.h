// The descriptions of keys that the keyboard viewer shows, in the language spoken, by the code it
// derives from the keyboard code: the character code, or the scan code for keys without one.
#pragma once

#include <cstdint>

#include "toolkit/text.h"

namespace zifra::chartools {

// Keys without a character, and Ctrl-C; empty for a code without a description.
toolkit::Text DescribeSpecialKey(int code);

// Keys with a character; key_code tells the grey keys of the numeric pad from their twins.
toolkit::Text DescribeNormalKey(int character, std::uint16_t key_code);

}  // namespace zifra::chartools
