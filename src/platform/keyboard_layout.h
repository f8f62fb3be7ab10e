// Which key of the PC keyboard gives a character: the scan codes of the German layout (KEYB GR),
// or of the US layout on request.
#pragma once

#include <cstdint>

namespace zifra::platform {

enum class Layout { kGerman, kUs };

// The BIOS code (scan code in the high byte) of a typed CP437 character, with the scan code 0
// when no key of the layout gives it. Codes 1 to 26 are Ctrl with a letter.
std::uint16_t BiosCodeForChar(std::uint8_t character, Layout layout);

}  // namespace zifra::platform
