// Reading the 80x25 screen buffer in tests: text as UTF-8 and attributes at 1-based cells.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/devices.h"

namespace zifra::test {

// The glyphs of cells column..column+length-1 of a row.
std::string TextAt(int column, int row, int length);
std::string ScreenRow(int row);
std::uint8_t AttrAt(int column, int row);
std::uint8_t CharAt(int column, int row);
// True when every cell of the range has the attribute.
bool RangeHasAttr(int column, int row, int length, std::uint8_t attribute);
// A region of width by height cells as text lines, each ended by a newline, so that a check of a
// window reads like the window and a failure shows both pictures.
std::string Picture(int column, int row, int width, int height);
// The attributes of the same region, each cell as the letter the legend gives its attribute; an
// attribute the legend does not name shows as '?'.
using AttrLegend = std::map<std::uint8_t, char>;
std::string AttrPicture(int column, int row, int width, int height, const AttrLegend& legend);
// The whole screen as 25 numbered lines, for failure messages.
std::string ScreenDump();
std::string ScreenDump(const platform::ScreenBuffer& screen);

}  // namespace zifra::test
