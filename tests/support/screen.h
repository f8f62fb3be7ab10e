// Reading the 80x25 screen buffer in tests: text as UTF-8 and attributes at 1-based cells.
#pragma once

#include <cstdint>
#include <string>

#include "platform/devices.h"

namespace zifra::testing {

// The glyphs of cells column..column+length-1 of a row.
std::string TextAt(int column, int row, int length);
std::string ScreenRow(int row);
std::uint8_t AttrAt(int column, int row);
std::uint8_t CharAt(int column, int row);
// True when every cell of the range has the attribute.
bool RangeHasAttr(int column, int row, int length, std::uint8_t attribute);
// The whole screen as 25 numbered lines, for failure messages.
std::string ScreenDump();
std::string ScreenDump(const platform::ScreenBuffer& screen);

}  // namespace zifra::testing
