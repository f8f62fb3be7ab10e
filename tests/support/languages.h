// Running the program in English on the virtual platform, and comparing an English screen with
// the German one: the texts change, the frames, fields and shadows must not.
#pragma once

#include <string>

#include "platform/devices.h"

namespace zifra::test {

// Speaks English with the catalogue the build made; fails the test when it cannot be read.
void SpeakEnglish();

// A copy of the console's screen now.
platform::ScreenBuffer ScreenNow();

// Every cell where the English screen leaves the German screen's frame: a box, shadow or block
// glyph that moved or changed colour, or a cell whose background differs. Empty when none.
std::string FrameDifferences(const platform::ScreenBuffer& german,
                             const platform::ScreenBuffer& english);

}  // namespace zifra::test
