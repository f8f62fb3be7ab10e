#include "platform/host/terminal/frame_writer.h"

#include <cstddef>

#include "platform/host/terminal/cell_style.h"
#include "platform/host/terminal/frame_writer_moves.h"
#include "platform/messages.h"

namespace zifra::platform::host {
namespace {

constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kClear = "\x1b[2J";
constexpr std::string_view kUtf8Mode = "\x1b%G";
// The margin around a centred screen is black.
constexpr std::uint8_t kMarginAttribute = 0x00;

// Where a cell's pen is kept in a frame; column and row 0-based.
std::size_t PenIndex(int column, int row) {
  return static_cast<std::size_t>(row * kColumns + column);
}

// Builds one frame, keeping track of the terminal's cursor and pen as it goes.
class FrameBuilder {
 public:
  FrameBuilder(const Frame& last, const TerminalCaps& caps)
      : caps_(caps), moves_{.to_column_or_row = !caps.Monochrome()}, now_(last) {
    now_.caps = caps;
  }

  // Moves the cursor, or, where that is shorter, writes the unchanged cells of the screen that lie
  // between it and the target on the same row.
  void MoveTo(int column, int row, const ScreenBuffer* screen = nullptr) {
    if (column == now_.column && row == now_.row) return;
    std::string move = CursorMove(now_.column, now_.row, column, row, moves_);
    if (screen && Rewrites(*screen, column, row, move.size())) return;
    out_ += move;
    now_.column = column;
    now_.row = row;
  }

  void SetPen(std::uint8_t attribute) {
    AppendPenChange(out_, now_.pen, attribute, caps_.depth);
    now_.pen = attribute;
  }

  // Sets a pen that shows the cell as its attribute does.
  void SetPenFor(std::uint8_t code, std::uint8_t attribute) {
    // Terminals draw the cursor in the colour of the cell under it.
    SetPen(UnderCursor(now_.column, now_.row) ? attribute
                                               : PenFor(now_.pen, code, attribute, caps_.depth));
  }

  // Whether the visible cursor will stand on the terminal cell.
  bool UnderCursor(int x, int y) const { return x == cursor_column_ && y == cursor_row_; }

  // Where the visible cursor will stand, as a terminal cell; -1 when hidden.
  void CursorAt(const HardwareCursor& cursor) {
    bool show = Shown(cursor);
    cursor_column_ = show ? caps_.LeftOffset() + cursor.column - 1 : -1;
    cursor_row_ = show ? caps_.TopOffset() + cursor.row - 1 : -1;
  }

  void Clear() {
    SetPen(kMarginAttribute);
    out_ += kClear;
  }

  // Draws one cell of the 80x25 screen (0-based). True when the glyph may have spilled into the
  // next cell, which then has to be drawn again.
  bool Cell(const ScreenBuffer& screen, int column, int row) {
    std::size_t at = CellOffset(column + 1, row + 1);
    std::uint8_t code = screen[at];
    std::uint8_t attribute = screen[at + 1];
    int x = caps_.LeftOffset() + column;
    int y = caps_.TopOffset() + row;
    bool uncertain = Uncertain(code);
    MoveTo(x, y, &screen);
    SetPenFor(code, attribute);
    DrawnWith(column, row);
    if (uncertain) {
      // A terminal that draws the glyph in no cell shows this blank instead of stale text.
      out_ += ' ';
      Advance();
      MoveTo(x, y);
    }
    AppendGlyph(out_, code, attribute, caps_.depth, Font());
    Advance();
    if (uncertain) {
      // Where the glyph took other than one cell, the next cell is positioned afresh; one of two
      // cells in the last column may have gone on to the next row.
      now_.column = -1;
      if (x + 1 == caps_.size.columns) now_.row = -1;
    }
    return uncertain;
  }

  // After a glyph of one cell. At the terminal's last column the cursor stays put with a wrap
  // pending: treat it as lost.
  void Advance() { now_.column = now_.column + 1 < caps_.size.columns ? now_.column + 1 : -1; }

  static bool Shown(const HardwareCursor& cursor) {
    return cursor.visible && cursor.column >= 1 && cursor.column <= kColumns && cursor.row >= 1 &&
           cursor.row <= kRows;
  }

  // Pre: CursorAt(cursor).
  void Cursor(const HardwareCursor& cursor) {
    bool show = cursor_column_ >= 0;
    if (show) MoveTo(cursor_column_, cursor_row_);
    if (show != now_.cursor_shown || now_.shows != Frame::Shows::kScreen) {
      out_ += show ? kShowCursor : kHideCursor;
    }
    now_.cursor_shown = show;
    now_.cursor = cursor;
  }

  void Raw(std::string_view bytes) { out_ += bytes; }
  Frame& Now() { return now_; }
  FrameOutput Done() { return FrameOutput{std::move(out_), std::move(now_)}; }

 private:
  void DrawnWith(int column, int row) {
    now_.pens[PenIndex(column, row)] = static_cast<std::uint8_t>(now_.pen);
  }

  const FontPositions* Font() const { return caps_.font ? &*caps_.font : nullptr; }

  // A glyph the terminal may draw in other than one cell: neither straight to the console's font
  // nor measured at start to take one cell.
  bool Uncertain(std::uint8_t code) const {
    bool in_font = caps_.font && (*caps_.font)[code] != kNotInFont;
    return !in_font && MayTakeOtherWidth(code) && !caps_.one_cell[code];
  }

  // Writes the cells from the cursor up to (column, row) again when that takes fewer bytes than
  // the move, which is move_length long.
  bool Rewrites(const ScreenBuffer& screen, int column, int row, std::size_t move_length) {
    int from = now_.column - caps_.LeftOffset();
    int to = column - caps_.LeftOffset();
    if (row != now_.row || now_.column < 0 || from < 0 || to <= from ||
        to - from > static_cast<int>(move_length)) {
      return false;
    }
    std::string written;
    int pen = now_.pen;
    std::array<std::uint8_t, kColumns> pens{};
    int screen_row = row - caps_.TopOffset();
    for (int c = from; c < to; ++c) {
      std::size_t at = CellOffset(c + 1, screen_row + 1);
      if (Uncertain(screen[at])) return false;
      bool exact = UnderCursor(c + caps_.LeftOffset(), row);
      std::uint8_t next =
          exact ? screen[at + 1] : PenFor(pen, screen[at], screen[at + 1], caps_.depth);
      AppendPenChange(written, pen, next, caps_.depth);
      pen = next;
      pens[static_cast<std::size_t>(c)] = next;
      AppendGlyph(written, screen[at], screen[at + 1], caps_.depth, Font());
    }
    if (written.size() >= move_length) return false;
    out_ += written;
    now_.pen = pen;
    now_.column = column;
    for (int c = from; c < to; ++c) {
      now_.pens[PenIndex(c, screen_row)] = pens[static_cast<std::size_t>(c)];
    }
    return true;
  }

  const TerminalCaps& caps_;
  CursorMoves moves_;
  int cursor_column_ = -1;
  int cursor_row_ = -1;
  Frame now_;
  std::string out_;
};

// Whether a cell must be sent again: a change that can be seen, or the cell under the cursor
// drawn with another pen than its own. A blank's new foreground, say, is left as it is.
bool Changed(const Frame& last, const ScreenBuffer& screen, std::size_t at, std::uint8_t pen,
             bool under_cursor, ColorDepth depth) {
  return screen[at] != last.cells[at] || !SameGlyph(last.cells[at + 1], screen[at + 1], depth) ||
         !LooksAlike(screen[at], pen, screen[at + 1], depth) ||
         (under_cursor && pen != screen[at + 1]);
}

bool Repaints(const Frame& last, const TerminalCaps& caps) {
  return last.shows != Frame::Shows::kScreen || !(last.caps == caps);
}

FrameOutput WriteTooSmall(const Frame& last, const ScreenBuffer& screen,
                          const HardwareCursor& cursor, const TerminalCaps& caps) {
  FrameOutput output{"", last};
  Frame& now = output.presented;
  if (last.shows != Frame::Shows::kTooSmall || !(last.caps == caps)) {
    output.bytes = "\x1b[0m\x1b[2J\x1b[H" + TooSmallMessage(caps.size) + std::string(kHideCursor);
    now.pen = kUnknownPen;
    now.column = -1;
    now.row = -1;
    now.cursor_shown = false;
  }
  now.shows = Frame::Shows::kTooSmall;
  now.caps = caps;
  now.cells = screen;
  now.cursor = cursor;
  return output;
}

}  // namespace

FrameOutput WriteFrame(const Frame& last, const ScreenBuffer& screen, const HardwareCursor& cursor,
                       const TerminalCaps& caps) {
  if (!caps.Fits()) return WriteTooSmall(last, screen, cursor, caps);
  FrameBuilder builder(last, caps);
  bool repaint = Repaints(last, caps);
  if (repaint) {
    // After a resize neither the pen nor the cursor position can be trusted.
    builder.Now().pen = kUnknownPen;
    builder.Now().column = -1;
    builder.Now().row = -1;
    // The direct-to-font range is a UTF-8 feature: the console may have been switched out of it.
    if (caps.font) builder.Raw(kUtf8Mode);
    builder.Clear();
  }
  builder.CursorAt(cursor);
  bool spilled = false;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      bool send = repaint || spilled ||
                  Changed(last, screen, CellOffset(column + 1, row + 1),
                          last.pens[PenIndex(column, row)],
                          builder.UnderCursor(caps.LeftOffset() + column, caps.TopOffset() + row),
                          caps.depth);
      spilled = send && builder.Cell(screen, column, row);
    }
  }
  builder.Cursor(cursor);
  builder.Now().shows = Frame::Shows::kScreen;
  builder.Now().cells = screen;
  return builder.Done();
}

std::string TooSmallMessage(TerminalSize size) {
  std::string message = TrUtf8(TrMark("Das Terminal ist zu klein: 80x25 nötig, jetzt ")) +
                        std::to_string(size.columns) + "x" + std::to_string(size.rows) + ".";
  // Cut to the terminal's width, counting characters rather than UTF-8 bytes.
  int characters = 0;
  for (std::size_t i = 0; i < message.size(); ++i) {
    if ((static_cast<unsigned char>(message[i]) & 0xC0) == 0x80) continue;
    if (++characters > size.columns) return message.substr(0, i);
  }
  return message;
}

}  // namespace zifra::platform::host
