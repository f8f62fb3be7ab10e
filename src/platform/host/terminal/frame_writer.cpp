#include "platform/host/terminal/frame_writer.h"

#include <cstddef>

#include "platform/host/terminal/cell_style.h"
#include "platform/messages.h"

namespace zifra::platform::host {
namespace {

constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kClear = "\x1b[2J";
constexpr std::string_view kUtf8Mode = "\x1b%G";
// The margin around a centred screen is black.
constexpr std::uint8_t kMarginAttribute = 0x00;

// Builds one frame, keeping track of the terminal's cursor and pen as it goes.
class FrameBuilder {
 public:
  FrameBuilder(const Frame& last, const TerminalCaps& caps) : caps_(caps), now_(last) {
    now_.caps = caps;
  }

  void MoveTo(int column, int row) {
    if (column == now_.column && row == now_.row) return;
    if (row == now_.row && now_.column >= 0) {
      int steps = column > now_.column ? column - now_.column : now_.column - column;
      out_ += "\x1b[";
      if (steps > 1) out_ += std::to_string(steps);
      out_ += column > now_.column ? 'C' : 'D';
    } else {
      out_ += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
    }
    now_.column = column;
    now_.row = row;
  }

  void SetPen(std::uint8_t attribute) {
    AppendPenChange(out_, now_.pen, attribute, caps_.depth);
    now_.pen = attribute;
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
    bool in_font = caps_.font && (*caps_.font)[code] != kNotInFont;
    bool uncertain = !in_font && MayTakeOtherWidth(code);
    MoveTo(x, y);
    SetPen(attribute);
    if (uncertain) {
      // A terminal that draws the glyph in no cell shows this blank instead of stale text.
      out_ += ' ';
      Advance();
      MoveTo(x, y);
    }
    AppendGlyph(out_, code, attribute, caps_.depth, caps_.font ? &*caps_.font : nullptr);
    Advance();
    // Where the glyph took other than one cell, the next cell is positioned afresh.
    if (uncertain) now_.column = -1;
    return uncertain;
  }

  // After a glyph of one cell. At the terminal's last column the cursor stays put with a wrap
  // pending: treat it as lost.
  void Advance() { now_.column = now_.column + 1 < caps_.size.columns ? now_.column + 1 : -1; }

  void Cursor(const HardwareCursor& cursor) {
    bool show = cursor.visible && cursor.column >= 1 && cursor.column <= kColumns &&
                cursor.row >= 1 && cursor.row <= kRows;
    if (show) MoveTo(caps_.LeftOffset() + cursor.column - 1, caps_.TopOffset() + cursor.row - 1);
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
  const TerminalCaps& caps_;
  Frame now_;
  std::string out_;
};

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
  bool spilled = false;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      std::size_t at = CellOffset(column + 1, row + 1);
      bool changed = screen[at] != last.cells[at] || screen[at + 1] != last.cells[at + 1];
      spilled = (repaint || changed || spilled) && builder.Cell(screen, column, row);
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
