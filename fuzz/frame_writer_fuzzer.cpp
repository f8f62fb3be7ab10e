// Random screens on terminals of random sizes and colour depths, frame after frame: what the
// writer sends, fed into the test terminal, shows every cell as it looks when drawn on its own.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "platform/cp437.h"
#include "platform/host/cell_style.h"
#include "platform/host/frame_writer.h"
#include "platform/terminal_model.h"

namespace {

using namespace zifra::platform;
using namespace zifra::platform::host;
using zifra::test::ModelCell;
using zifra::test::TerminalModel;

[[noreturn]] void Fail(const char* what, int column, int row) {
  std::fprintf(stderr, "frame writer: %s at column %d, row %d\n", what, column, row);
  std::abort();
}

// The cell as a fresh terminal shows it when only that cell is drawn.
const ModelCell& DrawnAlone(std::uint8_t code, std::uint8_t attribute, ColorDepth depth) {
  static std::unordered_map<int, ModelCell> drawn;
  int key = static_cast<int>(depth) << 16 | attribute << 8 | code;
  auto found = drawn.find(key);
  if (found != drawn.end()) return found->second;
  std::string bytes;
  AppendPenChange(bytes, kUnknownPen, attribute, depth);
  AppendGlyph(bytes, code, attribute, depth);
  TerminalModel alone(1, 1);
  alone.Feed(bytes);
  return drawn.emplace(key, alone.At(1, 1)).first->second;
}

// A terminal that has just been resized still shows whatever was there before, and its cursor
// is still shown or hidden as before.
TerminalModel Resized(TerminalSize size, bool cursor_visible) {
  TerminalModel model(size.columns, size.rows);
  model.cursor_visible = cursor_visible;
  for (int row = 1; row <= size.rows; ++row) {
    model.Feed("\x1b[" + std::to_string(row) + ";1H" + std::string(size.columns, '#'));
  }
  return model;
}

TerminalCaps RandomCaps(FuzzedDataProvider& input) {
  TerminalCaps caps;
  caps.depth = static_cast<ColorDepth>(input.ConsumeIntegralInRange(0, 3));
  if (input.ConsumeBool()) {
    caps.size = {input.ConsumeIntegralInRange(1, 200), input.ConsumeIntegralInRange(1, 70)};
  }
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

void CheckScreen(const TerminalModel& model, const TerminalCaps& caps, const ScreenBuffer& screen) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      auto at = static_cast<std::size_t>(((row - 1) * kColumns + column - 1) * 2);
      const ModelCell& want = DrawnAlone(screen[at], screen[at + 1], caps.depth);
      const ModelCell& got = model.At(caps.LeftOffset() + column, caps.TopOffset() + row);
      if (got.glyph != want.glyph) Fail("wrong glyph", column, row);
      if (!(got.pen == want.pen)) Fail("wrong colours", column, row);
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
  Frame last;
  TerminalCaps caps = RandomCaps(input);
  TerminalModel model = Resized(caps.size, true);
  ScreenBuffer screen{};
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange(0, 15)) {
      case 0: {
        TerminalCaps next = RandomCaps(input);
        if (!(next.size == caps.size)) model = Resized(next.size, model.cursor_visible);
        caps = next;
        break;
      }
      case 1:
        // What the terminal shows is no longer known, as after the program was suspended.
        last = Frame{};
        model = Resized(caps.size, input.ConsumeBool());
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
      CheckScreen(model, caps, screen);
      CheckCursor(model, caps, cursor);
    } else {
      CheckTooSmall(model, caps);
    }
  }
  return 0;
}
