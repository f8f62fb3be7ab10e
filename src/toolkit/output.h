// Positioned, coloured text output on the console, the window-state slots with which the
// toolkit steps out to the full screen and back, and the small device helpers of the toolkit.
#pragma once

#include <cstdint>
#include <string_view>

namespace zifra::toolkit {

// The toolkit's start-up step: screen address from the display type, window-state slots empty.
void StartToolkit();

// Foreground 16 or more blinks with its low four bits; the background keeps its low three bits.
void SetColors(int foreground, int background);
std::uint8_t AttributeOf(int foreground, int background);
void WriteAt(int column, int row, std::string_view text);
void WriteAtColored(int column, int row, int foreground, int background, std::string_view text);
void FullScreenWindow();
// Sets the output window (absolute corners) and moves the cursor to its top-left cell.
void SetWindow(int left, int top, int right, int bottom);

inline constexpr int kToolkitSlot = 10;
void PushWindowState(int slot);
void PopWindowState(int slot);

bool IsColorDisplay();
// Where the text screen buffer lies: B800h for colour, B000h for monochrome.
std::uint16_t VideoSegment();
void ShowCursor(bool on);
void Beep(int hertz, int milliseconds);

// Writes text as glyphs only from an absolute cell, keeping each cell's attribute; the cursor
// ends on the last glyph written.
void PutGlyphs(int column, int row, std::string_view text);

}  // namespace zifra::toolkit
