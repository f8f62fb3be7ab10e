/*
 * Prices the change from one screen to the next in bytes, without building any output. Step walks
 * the cells row by row and, for each that looks different, adds up a cursor move, a pen change and
 * the glyph itself. The free functions price single sequences and hold no state. Pricing a pen
 * change or a move also updates the pen or cursor kept in FrameLimit, so a price asked for and
 * then rejected has to be undone. Screens must come in sequence and have the same size.
 */
#include "bench/frame_limit.h"

#include <algorithm>
#include <string>

namespace zifra::bench {
namespace {

// More than any cursor move costs, so MoveCost never chooses it.
constexpr long kUnreachable = 1'000'000;

long Digits(int value) {
  return static_cast<long>(std::to_string(value).size());
}

long Utf8Length(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// CSI, an optional count (left out at 1) and the final byte.
long Csi(int count) {
  return 3 + (count == 1 ? 0 : Digits(count));
}

// 38;2;R;G;B or 48;2;R;G;B.
long Rgb(std::uint32_t colour) {
  // The 7 is the five bytes of "38;2;" and two semicolons: 0xFFAA00 costs 7 + 3 + 3 + 1 = 14.
  return 7 + Digits(static_cast<int>(colour >> 16)) + Digits(static_cast<int>(colour >> 8 & 255)) +
         Digits(static_cast<int>(colour & 255));
}

bool Blank(char32_t glyph) {
  return glyph == U' ' || glyph == 0xA0;
}

// With from at -1 only the absolute ways count, CR and CHA. From 70 to 2, CHA wins with 4 bytes
// against 5 for either other way.
long Horizontal(int from, int to) {
  if (from == to) return 0;
  long best = 1 + (to == 0 ? 0 : Csi(to));  // CR, then forward
  best = std::min(best, Csi(to + 1));       // CHA
  if (from >= 0) best = std::min(best, Csi(std::abs(to - from)));
  return best;
}

// A line feed costs one byte a row and keeps the column: two rows down cost 2, but five cost 4 by
// CSI.
long Vertical(int from, int to) {
  if (from == to) return 0;
  long best = Csi(to + 1);  // VPA
  if (from < 0) return best;
  if (to > from) best = std::min<long>(best, to - from);  // LF
  return std::min(best, Csi(std::abs(to - from)));
}

// Row 1 and column 1 are defaults and left out: the top left corner costs 3 bytes, 0-based column
// 11 in row 4 costs 7.
long Cup(int column, int row) {
  return 3 + (row == 0 ? 0 : Digits(row + 1)) + (column == 0 ? 0 : 1 + Digits(column + 1));
}

}  // namespace

long FrameLimit::PenCost(const ShownCell& cell) {
  bool blank = Blank(cell.glyph);
  bool block = cell.glyph == 0x2588;
  long parameters = 0;
  int count = 0;
  auto add = [&](long length) {
    parameters += length;
    ++count;
  };
  Pen next = pen_;
  if (!pen_.known) add(1);  // a reset first
  // A colour that does not show is not sent; the pen keeps its old value until a later cell needs
  // another.
  if (!blank && (!pen_.known || pen_.shown.fg != cell.fg)) {
    add(Rgb(cell.fg));
    next.shown.fg = cell.fg;
  }
  if (!block && (!pen_.known || pen_.shown.bg != cell.bg)) {
    add(Rgb(cell.bg));
    next.shown.bg = cell.bg;
  }
  // Blink on is 5, off is 25. After a reset blink is already off, so only on has to be sent.
  if (pen_.known ? pen_.shown.blink != cell.blink : cell.blink) add(cell.blink ? 1 : 2);
  next.shown.blink = cell.blink;
  next.known = true;
  pen_ = next;
  // ESC, [ and m, the parameters and the semicolons between them; changing only the foreground to
  // 0xFFAA00 costs 17.
  return count == 0 ? 0 : 3 + parameters + (count - 1);
}

// Rewriting the cells between the cursor and the target, where they stand on the same row.
long FrameLimit::GapCost(const ShownScreen& screen, int column, int row) {
  // Each rewritten cell costs at least one byte and no move more than 8, so a longer gap cannot
  // win.
  if (row != row_ || column_ < 0 || column <= column_ || column - column_ > 8) return kUnreachable;
  long cost = 0;
  for (int c = column_; c < column; ++c) {
    const ShownCell& cell = screen.cells[static_cast<std::size_t>(row * screen.columns + c)];
    cost += PenCost(cell) + Utf8Length(cell.glyph);
  }
  return cost;
}

long FrameLimit::MoveCost(const ShownScreen& screen, int column, int row) {
  if (column == column_ && row == row_) return 0;
  long moves = std::min(Cup(column, row), Vertical(row_, row) + Horizontal(column_, column));
  Pen before = pen_;
  long gap = GapCost(screen, column, row);
  if (gap < moves) {
    moves = gap;
  } else {
    // GapCost has moved the pen along cells that are not rewritten after all.
    pen_ = before;
  }
  column_ = column;
  row_ = row;
  return moves;
}

long FrameLimit::Step(const ShownScreen& before, const ShownScreen& after) {
  long bytes = 0;
  for (int row = 0; row < after.rows; ++row) {
    for (int column = 0; column < after.columns; ++column) {
      auto at = static_cast<std::size_t>(row * after.columns + column);
      const ShownCell& old = before.cells[at];
      const ShownCell& now = after.cells[at];
      bool blank = Blank(now.glyph);
      // A blank shows no foreground and a full block no background, so a change in those alone
      // costs nothing.
      bool alike = old.glyph == now.glyph && old.blink == now.blink &&
                   (blank || old.fg == now.fg) && (now.glyph == 0x2588 || old.bg == now.bg);
      if (alike) continue;
      bytes += MoveCost(after, column, row) + PenCost(now) + Utf8Length(now.glyph);
      // After the last column the cursor waits to wrap, so its column counts as unknown and the
      // next move must set it absolutely.
      column_ = column + 1 < after.columns ? column + 1 : -1;
    }
  }
  if (after.cursor_visible) bytes += MoveCost(after, after.cursor_column, after.cursor_row);
  // Showing or hiding the cursor, ESC [ ? 2 5 h or l, is 6 bytes.
  if (after.cursor_visible != cursor_visible_) bytes += 6;
  cursor_visible_ = after.cursor_visible;
  return bytes;
}

}  // namespace zifra::bench
