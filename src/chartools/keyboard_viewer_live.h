// The keyboard viewer's live display of the held shift keys and the lock modes, read from the
// BIOS keyboard status bytes.
#pragma once

#include <cstdint>

#include "toolkit/text.h"

namespace zifra::chartools {

// What the live display shows at the moment; a fresh value has drawn nothing yet.
struct ShiftDisplay {
  int drawn_flags = -1;
  toolkit::Text first_line;
  toolkit::Text second_line;
};

// Brings the display up to the status bytes 0040:0017 (flags) and 0040:0096 (extended).
// Pre: the viewer's window is the output window.
void DrawShiftState(ShiftDisplay& shown, std::uint8_t flags, std::uint8_t extended);

}  // namespace zifra::chartools
