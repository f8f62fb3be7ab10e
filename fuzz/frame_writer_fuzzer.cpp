// Random screens on terminals of random sizes, colour depths and habits, frame after frame: what
// the writer sends, fed into the test terminal, shows every cell as it looks when drawn on its own.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/cp437.h"
#include "platform/host/terminal/cell_style.h"
#include "platform/host/terminal/frame_writer.h"
#include "platform/host/terminal/terminal_model.h"

namespace {

using namespace zifra::platform;
using namespace zifra::platform::host;
using zifra::test::ModelCell;
using zifra::test::ModelPen;
using zifra::test::TerminalModel;

[[noreturn]] void Fail(const char* what, int column, int row) {
  std::fprintf(stderr, "frame writer: %s at column %d, row %d\n", what, column, row);
  std::abort();
}

// The real terminal's habits, fixed for a run: the Linux console (its font takes glyphs by
// position, bright colours are bold too) with all or half the glyphs in its font, or a terminal
// emulator, which may give the glyphs whose width terminals disagree on no cell or two. The
// console draws every character in one cell.
struct Habits {
  int font_kind = 0;
  int uncertain_width = 1;

  bool Console() const { return font_kind != 0; }
  std::optional<FontPositions> Font() const {
    if (!Console()) return std::nullopt;
    FontPositions font{};
    for (std::size_t code = 0; code < font.size(); ++code) {
      font[code] = font_kind == 1 || code % 2 == 0 ? static_cast<std::uint16_t>(code) : kNotInFont;
    }
    return font;
  }
  void Apply(TerminalModel& model) const {
    model.bright_is_bold = Console();
    std::set<char32_t> uncertain;
    for (int code = 0; code < 256; ++code) {
      auto byte = static_cast<std::uint8_t>(code);
      if (MayTakeOtherWidth(byte)) uncertain.insert(zifra::GlyphOf(byte));
    }
    model.width = [uncertain, cells = uncertain_width](char32_t c) {
      return uncertain.contains(c) ? cells : 1;
    };
  }
};

// The cell as a fresh terminal shows it when only that cell is drawn.
const ModelCell& DrawnAlone(std::uint8_t code, std::uint8_t attribute, const TerminalCaps& caps,
                            const Habits& habits) {
  static std::unordered_map<int, ModelCell> drawn;
  int key = habits.font_kind << 18 | static_cast<int>(caps.depth) << 16 | attribute << 8 | code;
  auto found = drawn.find(key);
  if (found != drawn.end()) return found->second;
  std::string bytes;
  AppendPenChange(bytes, kUnknownPen, attribute, caps.depth);
  AppendGlyph(bytes, code, attribute, caps.depth, caps.font ? &*caps.font : nullptr);
  TerminalModel alone(1, 1);
  alone.bright_is_bold = habits.Console();
  alone.Feed(bytes);
  return drawn.emplace(key, alone.At(1, 1)).first->second;
}

// A terminal that has just been resized still shows whatever was there before, and its cursor
// and character set are as before.
TerminalModel Resized(TerminalSize size, const Habits& habits, bool cursor_visible, bool utf8) {
  TerminalModel model(size.columns, size.rows);
  model.cursor_visible = cursor_visible;
  model.utf8_selected = utf8;
  for (int row = 1; row <= size.rows; ++row) {
    model.Feed("\x1b[" + std::to_string(row) + ";1H" + std::string(size.columns, '#'));
  }
  habits.Apply(model);
  return model;
}

TerminalCaps RandomCaps(FuzzedDataProvider& input, const Habits& habits) {
  TerminalCaps caps;
  caps.depth = static_cast<ColorDepth>(input.ConsumeIntegralInRange(0, 3));
  if (input.ConsumeBool()) {
    caps.size = {input.ConsumeIntegralInRange(1, 200), input.ConsumeIntegralInRange(1, 70)};
  }
  caps.font = habits.Font();
  return caps;
}

void ChangeScreen(FuzzedDataProvider& input, ScreenBuffer& screen) {
  int changes = input.ConsumeIntegralInRange(0, 64);
  for (int k = 0; k < changes && input.remaining_bytes() > 0; ++k) {
    auto at = 2 * input.ConsumeIntegralInRange<std::size_t>(0, kColumns * kRows - 1);
    auto run = input.ConsumeIntegralInRange<std::size_t>(1, 2 * kColumns);
    std::uint8_t code = input.ConsumeIntegral<std::uint8_t>();
    std::uint8_t attribute = input.ConsumeIntegral<std::uint8_t>();
    for (std::size_t i = at; i < screen.size() && i < at + 2 * run; i += 2) {
      screen[i] = code;
      screen[i + 1] = attribute;
    }
  }
}

// Of a pen, what shows with the cell: a blank shows no foreground, a full block no background.
ModelPen Shown(const ModelPen& pen, std::uint8_t code, bool blank) {
  ModelPen shown = pen;
  if (blank) {
    shown.fg = "any";
    shown.bold = false;
  }
  if (code == 219) shown.bg = "any";
  return shown;
}

void CheckScreen(const TerminalModel& model, const TerminalCaps& caps, const Habits& habits,
                 const ScreenBuffer& screen) {
  if (habits.Console() && !model.utf8_selected) Fail("console not in UTF-8", 0, 0);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      auto at = static_cast<std::size_t>(((row - 1) * kColumns + column - 1) * 2);
      const ModelCell& want = DrawnAlone(screen[at], screen[at + 1], caps, habits);
      const ModelCell& got = model.At(caps.LeftOffset() + column, caps.TopOffset() + row);
      // A glyph drawn in no cell leaves the blank the writer puts there first.
      char32_t glyph = model.width(want.glyph) == 0 ? U' ' : want.glyph;
      if (got.glyph != glyph) {
        std::fprintf(stderr,
                     "U+%04X shown for U+%04X (code %02X, attribute %02X); font %d, width %d\n",
                     static_cast<unsigned>(got.glyph), static_cast<unsigned>(glyph), screen[at],
                     screen[at + 1], habits.font_kind, habits.uncertain_width);
        Fail("wrong glyph", column, row);
      }
      bool blank = screen[at] == 0 || screen[at] == ' ' || screen[at] == 255 ||
                   want.glyph == DrawnAlone(' ', screen[at + 1], caps, habits).glyph;
      if (!(Shown(got.pen, screen[at], blank) == Shown(want.pen, screen[at], blank))) {
        std::fprintf(stderr, "%s/%s shown for %s/%s (code %02X, attribute %02X)\n",
                     got.pen.fg.c_str(), got.pen.bg.c_str(), want.pen.fg.c_str(),
                     want.pen.bg.c_str(), screen[at], screen[at + 1]);
        Fail("wrong colours", column, row);
      }
    }
  }
  for (int row = 1; row <= caps.size.rows; ++row) {
    for (int column = 1; column <= caps.size.columns; ++column) {
      bool inside = column > caps.LeftOffset() && column <= caps.LeftOffset() + kColumns &&
                    row > caps.TopOffset() && row <= caps.TopOffset() + kRows;
      if (!inside && model.At(column, row).glyph != U' ') Fail("margin not blank", column, row);
    }
  }
}

void CheckCursor(const TerminalModel& model, const TerminalCaps& caps,
                 const HardwareCursor& cursor) {
  bool shown = cursor.visible && cursor.column >= 1 && cursor.column <= kColumns &&
               cursor.row >= 1 && cursor.row <= kRows;
  if (model.cursor_visible != shown) Fail("cursor visibility", cursor.column, cursor.row);
  if (shown && (model.CursorColumn() != caps.LeftOffset() + cursor.column ||
                model.CursorRow() != caps.TopOffset() + cursor.row)) {
    Fail("cursor position", cursor.column, cursor.row);
  }
}

void CheckTooSmall(const TerminalModel& model, const TerminalCaps& caps) {
  std::string message = TooSmallMessage(caps.size);
  std::string shown;
  for (int column = 1; column <= caps.size.columns; ++column) {
    zifra::AppendUtf8(shown, model.At(column, 1).glyph);
  }
  if (shown.compare(0, message.size(), message) != 0) Fail("no too-small message", 1, 1);
  if (model.cursor_visible) Fail("cursor shown on a too small terminal", 1, 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  Habits habits{input.ConsumeIntegralInRange(0, 2), input.ConsumeIntegralInRange(0, 2)};
  if (habits.Console()) habits.uncertain_width = 1;
  Frame last;
  TerminalCaps caps = RandomCaps(input, habits);
  TerminalModel model = Resized(caps.size, habits, true, false);
  ScreenBuffer screen{};
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange(0, 15)) {
      case 0: {
        TerminalCaps next = RandomCaps(input, habits);
        if (!(next.size == caps.size)) {
          model = Resized(next.size, habits, model.cursor_visible, model.utf8_selected);
        }
        caps = next;
        break;
      }
      case 1:
        // What the terminal shows is no longer known, as after the program was suspended.
        last = Frame{};
        model = Resized(caps.size, habits, input.ConsumeBool(), input.ConsumeBool());
        break;
      default:
        break;
    }
    ChangeScreen(input, screen);
    HardwareCursor cursor{input.ConsumeIntegralInRange(-1, kColumns + 1),
                          input.ConsumeIntegralInRange(-1, kRows + 1), input.ConsumeBool()};
    FrameOutput output = WriteFrame(last, screen, cursor, caps);
    model.Feed(output.bytes);
    last = output.presented;
    if (!model.unknown_sequences.empty() || !model.controls.empty() || model.bells != 0) {
      Fail("a sequence the writer must not send", 0, 0);
    }
    if (caps.Fits()) {
      CheckScreen(model, caps, habits, screen);
      CheckCursor(model, caps, cursor);
    } else {
      CheckTooSmall(model, caps);
    }
  }
  return 0;
}
