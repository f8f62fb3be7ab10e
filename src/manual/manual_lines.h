// The manual's lines: split from the file once, kept for the whole run, searched by the viewer.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "toolkit/text.h"

namespace zifra::manual {

inline constexpr std::size_t kMaxManualLines = 1500;
inline constexpr std::size_t kManualLineWidth = 76;
// The most of the file that is read: ample for 1500 lines, and a bound for a file without end.
inline constexpr std::size_t kMaxManualBytes = 4 * 1024 * 1024;

// The lines of a manual file: each ends at CR, CR LF or LF; character 26 ends the file; a line
// keeps its first 76 characters with its first form feed made a blank. An empty file still
// gives one empty line; lines after the 1500th are dropped.
std::vector<toolkit::Text> SplitManual(std::string_view contents);

void SetManualLines(std::vector<toolkit::Text> lines);
// Pre: number is 1 to LineCount().
const toolkit::Text& ManualLine(int number);
int LineCount();

// The first line from first to last whose upper case contains text; 0 when none does, when text
// is empty, and for a manual of fewer than 20 lines, which is never searched.
int FindLine(std::string_view text, int first, int last);

// No manual loaded, as at start-up.
void ResetManual();

}  // namespace zifra::manual
