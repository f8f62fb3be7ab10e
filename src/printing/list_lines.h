// The bytes of the printed lists, line by line. A line is the pieces that go to the printer
// one write each, so that a failing printer leaves a line unfinished where it failed.
#pragma once

#include <string_view>
#include <vector>

#include "toolkit/text.h"

namespace zifra::printing {

using Pieces = std::vector<toolkit::Text>;

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kFormFeed = "\f";

inline constexpr int kAsciiLines = 32;
inline constexpr int kAttributeLines = 256;

// "  " and the product name, the list's own words, and an empty line after it.
toolkit::Text ListHeader(std::string_view words);

// Line 0 to 31 of the character table: the codes line, 32 + line, ..., 224 + line.
Pieces AsciiTableLine(int line, bool hexadecimal);

toolkit::Text ColorTableColumns();
// The 32 values of the colour table: 0 to 15, then 128 to 143.
std::vector<int> ColorTableValues();
Pieces ColorTableLine(int value);

toolkit::Text AttributeColumns();
// The line of attribute 0 to 255, with the form feed of the lines that end a page.
Pieces AttributeLine(int attribute);

}  // namespace zifra::printing
