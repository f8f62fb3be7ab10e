// What an X terminal shows, read back as cells (text with SGR attributes, as xterm's media copy
// and kitty's remote control give it) or as a picture, compared with the virtual platform's
// screen buffer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/x11/display_server.h"
#include "platform/devices.h"

namespace zifra::test {

struct ShownCell {
  char32_t glyph = U' ';
  std::optional<std::uint32_t> fg, bg;  // 0xRRGGBB; none for the terminal's default colours
  bool blink = false;
};
using ShownRows = std::vector<std::vector<ShownCell>>;

// Lines of text with SGR sequences; colour indices mean xterm's palette.
ShownRows ParseAnsiScreen(std::string_view text);

struct CellCheck {
  // How far each channel of a colour may be off: the nearest of 256 colours is not exact.
  int colour_tolerance = 0;
  // The terminal keeps the blink attribute and tells it.
  bool blink = true;
};

// Every difference between the cells and the screen buffer, at most a few; the clock's digits
// may differ.
std::vector<std::string> CellDifferences(const ShownRows& rows,
                                         const platform::ScreenBuffer& screen,
                                         const CellCheck& check);

// The same from a picture of the window: each cell's background colour, and where the cell shows
// a glyph, that its pixels are the foreground colour. A blinking glyph may be in its hidden phase.
// Where the 80x25 cells lie in a picture of the window.
struct PictureGrid {
  int left = 0, top = 0, cell_width = 0, cell_height = 0;
};

// The cell under a visible cursor is left out. The grid is found from the screen's corners once
// and kept: after the end the terminal's own background surrounds the farewell.
std::vector<std::string> PictureDifferences(const Picture& picture,
                                            const platform::ScreenBuffer& screen,
                                            const platform::HardwareCursor& cursor,
                                            std::optional<PictureGrid>& grid);

}  // namespace zifra::test
