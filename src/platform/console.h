// The text console: the 4000-byte screen buffer, the output window, the cursor and the current
// attribute, with the writing rules of the PC's text output (wrapping, scrolling inside the
// window, the control codes 7, 8, 10 and 13). This is the single truth of what is on the screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/devices.h"

namespace zifra::platform::console {

// Window corners, absolute and 1-based, inclusive.
struct Rect {
  int left = 1, top = 1, right = kColumns, bottom = kRows;
};

inline constexpr std::uint8_t kNormalAttribute = 0x07;

// The console as the machine starts: blank buffer, full-screen window, normal attribute.
void Reset();

// Text mode 3 (colour) or 7 (monochrome): clears the screen, full-screen window, normal
// attribute, cursor at the top-left and visible.
void SetTextMode(int mode);
int TextMode();

void SetAttribute(std::uint8_t attribute);
std::uint8_t Attribute();

// Makes the rectangle the output window and moves the cursor to its top-left cell. The
// lower-right corner may lie one column and one row beyond the screen; other rectangles that do
// not fit are ignored.
void SetWindow(const Rect& window);
// Moves only the lower-right corner (same limits); the cursor stays where it is.
void SetLowerRight(int right, int bottom);
Rect Window();

// Relative to the output window; a position outside it is ignored.
void GotoXY(int column, int row);
int WhereX();
int WhereY();

void WriteChar(std::uint8_t code);
void Write(std::string_view text);
// Fills the window with blanks in the current attribute; cursor to its top-left cell.
void ClearWindow();

// Absolute cell access (1-based); cells outside the screen read as 0 and ignore writes.
std::uint8_t CharAt(int column, int row);
std::uint8_t AttributeAt(int column, int row);
// Puts a character into a cell without touching its attribute.
void PutChar(int column, int row, std::uint8_t code);
// Puts the cursor at an absolute cell, as the video BIOS does.
void SetCursorAbsolute(int column, int row);

// Cursor shape as the video BIOS takes it: start scan line in the high byte, end in the low.
void SetCursorShape(std::uint16_t shape);

ScreenBuffer& Buffer();
HardwareCursor Cursor();

}  // namespace zifra::platform::console
