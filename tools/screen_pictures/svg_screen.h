// The 80x25 text screen as an SVG picture: each cell's glyph in its foreground colour on its
// background colour, exactly as a CGA/VGA adapter shows them.
#pragma once

#include <string>

#include "platform/devices.h"

namespace zifra::pictures {

inline constexpr int kCellWidth = 9;
inline constexpr int kCellHeight = 16;

// Blinking cells are drawn in their visible phase and blink where the viewer runs CSS
// animations; a visible cursor is the adapter's underline in the cell's foreground.
std::string ScreenSvg(const platform::ScreenBuffer& screen, const platform::HardwareCursor& cursor,
                      const std::string& title);

// Cells of the screen, 0-based, inside it.
struct Region {
  int column, row, columns, rows;
};

// Only the region's cells, without a cursor, as a picture of their own.
std::string RegionSvg(const platform::ScreenBuffer& screen, const Region& region,
                      const std::string& title);

}  // namespace zifra::pictures
