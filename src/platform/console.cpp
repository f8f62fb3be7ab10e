/*
 * Keeps one console state and turns a stream of character codes into cell and cursor changes.
 * WriteChar stores a character through SetCell and passes line ends to LineFeed, which moves down
 * or has ScrollUp shift the window. State positions are absolute; GotoXY, WhereX and WhereY
 * translate to and from the window. Apart from the bell nothing here reaches the display, so a
 * caller shows the result by handing on Buffer and Cursor.
 */
#include "platform/console.h"

#include <algorithm>

#include "platform/platform.h"

namespace zifra::platform::console {
namespace {

constexpr std::uint16_t kDefaultCursorShape = 0x0607;

struct State {
  ScreenBuffer screen{};
  Rect window;
  int column = 1;  // absolute
  int row = 1;
  std::uint8_t attribute = kNormalAttribute;
  std::uint16_t cursor_shape = kDefaultCursorShape;
  int mode = 3;
};

State state;

// A window may reach column 81 or row 26, so the cursor can stand on a cell the buffer lacks; this
// test keeps such accesses out of the array.
bool OnScreen(int column, int row) {
  return column >= 1 && column <= kColumns && row >= 1 && row <= kRows;
}

void SetCell(int column, int row, std::uint8_t code, std::uint8_t attribute) {
  if (!OnScreen(column, row)) return;
  state.screen[CellOffset(column, row)] = code;
  state.screen[CellOffset(column, row) + 1] = attribute;
}

void BlankRow(int row) {
  for (int c = state.window.left; c <= state.window.right; ++c)
    SetCell(c, row, ' ', state.attribute);
}

void ScrollUp() {
  const Rect& w = state.window;
  // Without this limit, a window reaching column 81 would copy 162 bytes for a full row of 160 and
  // run into the next row.
  int right = std::min(w.right, kColumns);
  // Going from the top down reads each row before it is overwritten.
  for (int r = w.top; r < w.bottom && r < kRows; ++r) {
    std::copy_n(state.screen.begin() + static_cast<long>(CellOffset(w.left, r + 1)),
                (right - w.left + 1) * 2,
                state.screen.begin() + static_cast<long>(CellOffset(w.left, r)));
  }
  BlankRow(w.bottom);
}

// The column stays; a row at or below the window's bottom stays too, and the text scrolls instead.
void LineFeed() {
  if (state.row < state.window.bottom) {
    ++state.row;
  } else {
    ScrollUp();
  }
}

// With a right edge of 81, writing column 80 of row 25 leaves the cursor at 81, so the last cell
// can be filled without a scroll.
bool Fits(const Rect& w) {
  return w.left >= 1 && w.top >= 1 && w.left <= w.right && w.top <= w.bottom &&
         w.right <= kColumns + 1 && w.bottom <= kRows + 1;
}

}  // namespace

void Reset() {
  state = State{};
  for (int r = 1; r <= kRows; ++r) BlankRow(r);
}

void SetTextMode(int mode) {
  state.mode = mode;
  state.attribute = kNormalAttribute;
  state.cursor_shape = kDefaultCursorShape;
  state.window = Rect{};
  // BlankRow uses the window and attribute, so both are set first.
  for (int r = 1; r <= kRows; ++r) BlankRow(r);
  state.column = 1;
  state.row = 1;
}

int TextMode() {
  return state.mode;
}

void SetAttribute(std::uint8_t attribute) {
  state.attribute = attribute;
}
std::uint8_t Attribute() {
  return state.attribute;
}

void SetWindow(const Rect& window) {
  if (!Fits(window)) return;
  state.window = window;
  state.column = window.left;
  state.row = window.top;
}

void SetLowerRight(int right, int bottom) {
  Rect moved = state.window;
  moved.right = right;
  moved.bottom = bottom;
  if (Fits(moved)) state.window = moved;
}

Rect Window() {
  return state.window;
}

// With a window starting at column 10, column 3 becomes absolute column 12.
void GotoXY(int column, int row) {
  const Rect& w = state.window;
  int c = w.left + column - 1;
  int r = w.top + row - 1;
  if (column < 1 || row < 1 || c > w.right || r > w.bottom) return;
  state.column = c;
  state.row = r;
}

int WhereX() {
  return state.column - state.window.left + 1;
}
int WhereY() {
  return state.row - state.window.top + 1;
}

void WriteChar(std::uint8_t code) {
  switch (code) {
    case 7:
      TheDisplay().Bell();
      return;
    case 8:
      // Backspace only moves; the character stays.
      if (state.column > state.window.left) --state.column;
      return;
    case 10:
      LineFeed();
      return;
    case 13:
      state.column = state.window.left;
      return;
    default:
      break;
  }
  SetCell(state.column, state.row, code, state.attribute);
  if (++state.column > state.window.right) {
    state.column = state.window.left;
    LineFeed();
  }
}

void Write(std::string_view text) {
  for (char ch : text) WriteChar(static_cast<std::uint8_t>(ch));
}

void ClearWindow() {
  for (int r = state.window.top; r <= state.window.bottom; ++r) BlankRow(r);
  state.column = state.window.left;
  state.row = state.window.top;
}

std::uint8_t CharAt(int column, int row) {
  return OnScreen(column, row) ? state.screen[CellOffset(column, row)] : 0;
}

std::uint8_t AttributeAt(int column, int row) {
  return OnScreen(column, row) ? state.screen[CellOffset(column, row) + 1] : 0;
}

void PutChar(int column, int row, std::uint8_t code) {
  if (OnScreen(column, row)) state.screen[CellOffset(column, row)] = code;
}

// Unchecked against window and screen; Cursor reports an off-screen position as invisible.
void SetCursorAbsolute(int column, int row) {
  state.column = column;
  state.row = row;
}

void SetCursorShape(std::uint16_t shape) {
  state.cursor_shape = shape;
}

ScreenBuffer& Buffer() {
  return state.screen;
}

HardwareCursor Cursor() {
  // The default 0x0607 gives 6 and 7, visible; 0x2000 has bit 5 set in its start and is hidden.
  int start = state.cursor_shape >> 8;
  int end = state.cursor_shape & 0xFF;
  // Start line bit 5 or a start below the end line hides the cursor on the PC's adapters.
  bool visible = (start & 0x20) == 0 && start <= end && OnScreen(state.column, state.row);
  return HardwareCursor{state.column, state.row, visible};
}

}  // namespace zifra::platform::console
