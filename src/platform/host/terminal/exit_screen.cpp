/*
 * Builds one string from the screen buffer, row by row, with no state kept between calls. Rows
 * above the cursor lose their trailing blanks and end in a line break. The cursor's row gets
 * neither treatment, so that output stops at the cursor's column.
 */
#include "platform/host/terminal/exit_screen.h"

#include <cstddef>

#include "platform/console.h"
#include "platform/host/terminal/cell_style.h"

namespace zifra::platform::host {
namespace {

constexpr std::string_view kResetPen = "\x1b[0m";

struct Cell {
  std::uint8_t code;
  std::uint8_t attribute;
};

Cell CellAt(const ScreenBuffer& screen, int column, int row) {
  std::size_t at = CellOffset(column, row);
  return Cell{screen[at], screen[at + 1]};
}

// A blank in another attribute counts as content, since its background may show.
bool IsNormalBlank(Cell cell) {
  bool blank = cell.code == 0 || cell.code == ' ' || cell.code == 255;
  return blank && cell.attribute == console::kNormalAttribute;
}

// Appends cells 1 to `end` of a row; the pen starts and ends in the default colours.
void AppendRow(std::string& out, const ScreenBuffer& screen, int row, int end, ColorDepth depth) {
  int pen = console::kNormalAttribute;
  for (int column = 1; column <= end; ++column) {
    Cell cell = CellAt(screen, column, row);
    if (cell.attribute != pen) {
      if (cell.attribute == console::kNormalAttribute) {
        out += kResetPen;
      } else {
        // Here the normal attribute stands for the terminal's default colours, not a real 07h pen,
        // so the change must not build on it.
        AppendPenChange(out, pen == console::kNormalAttribute ? kUnknownPen : pen, cell.attribute,
                        depth);
      }
      pen = cell.attribute;
    }
    AppendGlyph(out, cell.code, cell.attribute, depth);
  }
  if (pen != console::kNormalAttribute) out += kResetPen;
}

// Gives 0 for a wholly blank row, which then becomes a bare line break.
int TrimmedEnd(const ScreenBuffer& screen, int row) {
  int end = kColumns;
  while (end > 0 && IsNormalBlank(CellAt(screen, end, row))) --end;
  return end;
}

}  // namespace

std::string ExitScreenText(const ScreenBuffer& screen, const HardwareCursor& cursor,
                           ColorDepth depth) {
  std::string out;
  // A row below the screen becomes kRows + 1: every row is written as a line and the cursor row is
  // skipped.
  int cursor_row = cursor.row < 1 ? 1 : cursor.row > kRows ? kRows + 1 : cursor.row;
  for (int row = 1; row < cursor_row; ++row) {
    AppendRow(out, screen, row, TrimmedEnd(screen, row), depth);
    out += "\r\n";
  }
  if (cursor_row <= kRows) {
    // Column 1 gives 0 cells, column 5 gives 4.
    int before_cursor = cursor.column < 1          ? 0
                        : cursor.column > kColumns ? kColumns
                                                   : cursor.column - 1;
    AppendRow(out, screen, cursor_row, before_cursor, depth);
  }
  return out;
}

}  // namespace zifra::platform::host
