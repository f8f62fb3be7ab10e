// What the program leaves on its screen, written into the terminal's normal screen at the end so
// that it stays visible and the shell prompt continues at the cursor, as on the PC.
#pragma once

#include <string>

#include "platform/devices.h"
#include "platform/host/terminal/capabilities.h"

namespace zifra::platform::host {

// Rows 1 to the cursor's row - 1 as lines in their colours, then the cursor row's cells left of
// the cursor. Trailing blanks in the normal attribute 07h are left out, and 07h itself is shown
// in the terminal's default colours. Every line ends with the pen reset.
std::string ExitScreenText(const ScreenBuffer& screen, const HardwareCursor& cursor,
                           ColorDepth depth);

}  // namespace zifra::platform::host
