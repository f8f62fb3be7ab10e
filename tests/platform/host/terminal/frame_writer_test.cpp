/*
 * Checks the bytes that turn one screen into the next on a terminal. Presenter passes each new
 * screen to WriteFrame together with the frame presented before, feeds the bytes to a model
 * terminal and keeps the new frame for the next comparison. Tests either compare the exact bytes,
 * where the shortest output matters, or compare the cells the model ends up with. Cost cases
 * replay their bytes on libvterm as well, so the result does not rest on one emulator. Because
 * frames build on each other, the order of the Present calls is part of every case.
 */
#include "platform/host/terminal/frame_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/cp437.h"
#include "platform/host/terminal/cell_style.h"
#include "platform/host/terminal/libvterm_screen.h"
#include "platform/host/terminal/palette.h"
#include "platform/host/terminal/terminal_model.h"

namespace zifra::platform::host {
namespace {

using test::ModelPen;
using test::TerminalModel;

TerminalCaps Caps(ColorDepth depth, int columns = kColumns, int rows = kRows) {
  return TerminalCaps{depth, TerminalSize{columns, rows}};
}

ScreenBuffer Filled(std::uint8_t code, std::uint8_t attribute) {
  ScreenBuffer screen{};
  for (std::size_t i = 0; i < screen.size(); i += 2) {
    screen[i] = code;
    screen[i + 1] = attribute;
  }
  return screen;
}

// Column and row count from 1, as in the terminal's own sequences. The code comes first in the
// pair, the attribute second.
void SetCell(ScreenBuffer& screen, int column, int row, std::uint8_t code, std::uint8_t attribute) {
  std::size_t at = CellOffset(column, row);
  screen[at] = code;
  screen[at + 1] = attribute;
}

constexpr HardwareCursor kHidden{1, 1, false};

// Gives the six hex digits in which the model terminal names colours. The buffer holds them and
// the terminating zero.
std::string Hex(int pc_colour) {
  const Rgb& rgb = kPcPalette[static_cast<std::size_t>(pc_colour)];
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", rgb.red, rgb.green, rgb.blue);
  return text;
}

// Splits an attribute: bits 0 to 3 are the foreground, bits 4 to 6 the background, bit 7 blinks.
// So 9Eh is foreground 14 on background 1, blinking.
ModelPen TrueColorPen(std::uint8_t attribute) {
  return ModelPen{
      .fg = Hex(attribute & 15), .bg = Hex((attribute >> 4) & 7), .blink = (attribute & 0x80) != 0};
}

// What of a pen shows with the glyph: a blank shows no foreground, a full block no background.
ModelPen Shown(char32_t glyph, ModelPen pen) {
  if (glyph == U' ' || glyph == U'\u00A0') pen.fg = "any";
  if (glyph == U'\u2588') pen.bg = "any";
  return pen;
}

// Presents frames one after the other and shows them on a model terminal.
struct Presenter {
  explicit Presenter(TerminalCaps terminal_caps)
      : caps(terminal_caps), model(caps.size.columns, caps.size.rows) {}

  // Returns the bytes of this frame alone, so a test can compare them after any number of earlier
  // frames.
  std::string Present(const ScreenBuffer& screen, const HardwareCursor& cursor = kHidden) {
    FrameOutput output = WriteFrame(last, screen, cursor, caps);
    model.Feed(output.bytes);
    // The next call compares against this frame. Without it each frame would be drawn as if it
    // were the first.
    last = output.presented;
    return output.bytes;
  }

  // Brings the terminal to a known state: blank cells in light grey on black.
  void Settle() { Present(Filled(' ', 0x07)); }

  // Compares in true colour, so it suits only a presenter with that depth. A failed ASSERT leaves
  // this function but not the test that called it.
  void ExpectShows(const ScreenBuffer& screen) const {
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        std::size_t at = CellOffset(column, row);
        // The screen may sit inside a larger terminal, so its cells are looked up behind the
        // margins.
        const test::ModelCell& cell = model.At(caps.LeftOffset() + column, caps.TopOffset() + row);
        ASSERT_EQ(cell.glyph, GlyphOf(screen[at])) << "column " << column << " row " << row;
        // Both pens pass through Shown, so a colour that cannot be seen with this glyph may
        // differ. The writer uses that freedom to save bytes.
        ASSERT_EQ(Shown(cell.glyph, cell.pen), Shown(cell.glyph, TrueColorPen(screen[at + 1])))
            << "column " << column << " row " << row;
      }
    }
  }

  // Must stay declared before the model, because the constructor takes the model's size from it.
  TerminalCaps caps;
  // Starts out empty, which makes the first Present draw the whole screen.
  Frame last;
  TerminalModel model;
};

// Fills codes and attributes alike, so codes below 32 and blinking cells turn up too. The
// generators have fixed seeds, so a failure comes back on the next run.
ScreenBuffer RandomScreen(std::mt19937& random) {
  ScreenBuffer screen{};
  for (std::uint8_t& byte : screen) byte = static_cast<std::uint8_t>(random());
  return screen;
}

TEST(FrameWriterTest, FirstFrameShowsEveryCellInItsColours) {
  std::mt19937 random(7);
  ScreenBuffer screen = RandomScreen(random);
  Presenter presenter(Caps(ColorDepth::kTrueColor));
  presenter.Present(screen);
  presenter.ExpectShows(screen);
  EXPECT_FALSE(presenter.model.cursor_visible);
  EXPECT_TRUE(presenter.model.controls.empty());
  EXPECT_TRUE(presenter.model.unknown_sequences.empty());
}

TEST(FrameWriterTest, LaterFramesSendOnlyTheChangedCells) {
  std::mt19937 random(11);
  ScreenBuffer screen = RandomScreen(random);
  Presenter presenter(Caps(ColorDepth::kTrueColor));
  presenter.Present(screen);
  for (int frame = 0; frame < 60; ++frame) {
    ScreenBuffer next = screen;
    // From 0 to 39 changes. The same cell may be hit twice or get the value it already had, so the
    // check below compares the two screens and does not count on this list.
    int changes = static_cast<int>(random() % 40);
    for (int i = 0; i < changes; ++i) {
      SetCell(next, static_cast<int>(random() % kColumns) + 1,
              static_cast<int>(random() % kRows) + 1, static_cast<std::uint8_t>(random()),
              static_cast<std::uint8_t>(random()));
    }
    // Forgets the writes of earlier frames, so that a touched cell means one written by the next
    // Present.
    presenter.model.ClearTouched();
    presenter.Present(next);
    // Changed cells are written; an unchanged one only after a glyph of uncertain width.
    for (int cell = 0; cell < kColumns * kRows; ++cell) {
      auto at = static_cast<std::size_t>(cell * 2);
      bool changed = next[at] != screen[at] || next[at + 1] != screen[at + 1];
      bool touched = presenter.model.Touched(cell % kColumns + 1, cell / kColumns + 1);
      // A cell is also expected to be written when the one before it was written with a glyph that
      // may take another width. The test for cell 0 keeps the index from going below the start of
      // the screen. For column 1 the cell before is column 80 of the row above.
      bool after_uncertain =
          cell > 0 && MayTakeOtherWidth(next[at - 2]) &&
          presenter.model.Touched((cell - 1) % kColumns + 1, (cell - 1) / kColumns + 1);
      // The equality works both ways: a changed cell that was missed fails, and so does a write
      // without a reason.
      ASSERT_EQ(touched, changed || after_uncertain) << "frame " << frame << " cell " << cell;
    }
    presenter.ExpectShows(next);
    screen = next;
  }
}

TEST(FrameWriterTest, UnchangedScreenSendsNothing) {
  Presenter presenter(Caps(ColorDepth::kTrueColor));
  ScreenBuffer screen = Filled(176, 0x1F);
  presenter.Present(screen);
  EXPECT_EQ(presenter.Present(screen), "");
}

struct Change {
  int column, row;
  std::uint8_t code, attribute;
};

// The base goes out as a first frame, and the changes are laid over it for the second. The
// expected bytes are those of the second frame only, so they start from the pen and cursor the
// first one left.
struct CostCase {
  const char* what;
  ColorDepth depth;
  std::vector<Change> base;  // beside dots in light grey
  std::vector<Change> changes;
  HardwareCursor cursor;
  std::string bytes;
};

// Works on its own copy of the screen, so the caller's base stays as it was for the comparison.
ScreenBuffer With(ScreenBuffer screen, const std::vector<Change>& changes) {
  for (const Change& c : changes) SetCell(screen, c.column, c.row, c.code, c.attribute);
  return screen;
}

// What a cell of the screen must show on libvterm: its glyph, and of its pen what can be seen.
void ExpectLibvtermShows(const test::LibvtermScreen& vterm, const ScreenBuffer& screen,
                         ColorDepth depth) {
  for (int cell = 0; cell < kColumns * kRows; ++cell) {
    int column = cell % kColumns + 1, row = cell / kColumns + 1;
    std::uint8_t code = screen[static_cast<std::size_t>(cell * 2)];
    std::uint8_t attribute = screen[static_cast<std::size_t>(cell * 2 + 1)];
    test::LibvtermCell shown = vterm.At(column, row);
    // Code 255 is the no-break space, which has a glyph of its own but shows no foreground either.
    bool blank = GlyphOf(code) == U' ' || code == 255;
    ASSERT_EQ(shown.glyph, GlyphOf(code)) << column << "," << row;
    if (depth == ColorDepth::kMonochrome) {
      // Only foreground 1 is underlined, with or without the bright bit: 01h and 09h are, 07h is
      // not.
      ASSERT_EQ(shown.underline, (attribute & 7) == 1) << column << "," << row;
      // The mask leaves out the bright and the blink bit, so 70h and 78h are both reverse, while
      // 17h is not.
      ASSERT_EQ(shown.reverse, (attribute & 0x77) == 0x70) << column << "," << row;
      // Bold makes no visible difference on a blank, so the writer may leave it as it was.
      if (!blank) {
        ASSERT_EQ(shown.bold, (attribute & 0x08) != 0) << column << "," << row;
      }
      continue;
    }
    // Packs red, green and blue into one number, red highest, to match the colours that
    // LibvtermScreen reports.
    auto rgb = [](int colour) {
      const Rgb& c = kPcPalette[static_cast<std::size_t>(colour)];
      return static_cast<std::uint32_t>(c.red << 16 | c.green << 8 | c.blue);
    };
    // Blinking is compared for blanks too, as the writer switches it for them.
    ASSERT_EQ(shown.blink, (attribute & 0x80) != 0) << column << "," << row;
    if (!blank) {
      ASSERT_EQ(shown.fg, rgb(attribute & 15)) << column << "," << row;
    }
    // A full block covers its background, so whatever colour is set there is accepted.
    if (code != 219) {
      ASSERT_EQ(shown.bg, rgb((attribute >> 4) & 7)) << column << "," << row;
    }
  }
}

class FrameWriterCostTest : public ::testing::TestWithParam<CostCase> {};

// A screen of dots, then the change: the bytes are the cheapest, and both terminals show exactly
// the new screen.
TEST_P(FrameWriterCostTest, ChoosesTheShortestBytesAndShowsTheScreen) {
  const CostCase& c = GetParam();
  Presenter presenter(Caps(c.depth));
  test::LibvtermScreen vterm(kColumns, kRows);
  ScreenBuffer base = With(Filled('.', 0x07), c.base);
  // The first frame is kept because libvterm needs the whole stream: the second frame leaves out
  // everything the first already drew.
  std::string first = presenter.Present(base);
  ScreenBuffer next = With(base, c.changes);
  std::string bytes = presenter.Present(next, c.cursor);
  EXPECT_EQ(bytes, c.bytes) << c.what;
  vterm.Feed(first + bytes);
  ExpectLibvtermShows(vterm, next, c.depth);
  // The model's pens are compared only in true colour. In the monochrome cases libvterm alone
  // checks the attributes.
  if (c.depth == ColorDepth::kTrueColor) presenter.ExpectShows(next);
  if (c.cursor.visible) {
    EXPECT_EQ(presenter.model.CursorColumn(), c.cursor.column) << c.what;
    EXPECT_EQ(presenter.model.CursorRow(), c.cursor.row) << c.what;
  }
}

constexpr ColorDepth kTrue = ColorDepth::kTrueColor;

// Each case pins one choice by its length. In the first, a gap of 3 is rewritten because three
// dots are shorter than the 4 bytes of ESC[3C, while a gap of 5 is jumped, as ESC[5C is shorter
// than five dots. A gap cell in another colour would need a pen change first, so there even one
// cell is jumped with ESC[C. The cursor stands one column after the last glyph: after an 'A' in
// column 10 it is in column 11, which is why a lone LF reaches column 11 of the next row.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameWriterCostTest,
    ::testing::Values(
        CostCase{"gaps of 1, 2, 3 cells rewritten, of 5 and 20 moved over",
                 kTrue,
                 {},
                 {{10, 5, 'A', 0x07},
                  {12, 5, 'A', 0x07},
                  {15, 5, 'A', 0x07},
                  {19, 5, 'A', 0x07},
                  {25, 5, 'A', 0x07},
                  {46, 5, 'A', 0x07}},
                 kHidden,
                 "\x1b[5;10HA.A..A...A\x1b[5CA\x1b[46GA"},
        CostCase{"a gap rewritten with the pen its cells need",
                 kTrue,
                 {{11, 5, 'x', 0x1F}},
                 {{10, 5, 'A', 0x07}, {12, 5, 'A', 0x07}},
                 kHidden,
                 "\x1b[5;10HA\x1b[CA"},
        CostCase{"blanks take only their background, full blocks only their foreground",
                 kTrue,
                 {},
                 {{1, 3, ' ', 0x1F},
                  {2, 3, ' ', 0x4F},
                  {3, 3, 219, 0x4F},
                  {4, 3, 219, 0x2F},
                  {5, 3, 'A', 0x2F}},
                 kHidden,
                 "\x1b[3H\x1b[48;2;0;0;170m \x1b[48;2;170;0;0m \x1b[38;2;255;255;255m\u2588\u2588"
                 "\x1b[48;2;0;170;0mA"},
        CostCase{"a blank whose foreground alone changes is not sent",
                 kTrue,
                 {{7, 9, ' ', 0x07}},
                 {{7, 9, ' ', 0x0E}},
                 kHidden,
                 ""},
        CostCase{"blinking is switched for a blank too",
                 kTrue,
                 {},
                 {{1, 3, ' ', 0x87}},
                 kHidden,
                 "\x1b[3H\x1b[5m "},
        CostCase{"monochrome: bold does not show on a blank, underline and reverse do",
                 ColorDepth::kMonochrome,
                 {},
                 {{1, 3, ' ', 0x0F}, {2, 3, ' ', 0x01}, {3, 3, ' ', 0x70}, {4, 3, 'A', 0x0F}},
                 kHidden,
                 "\x1b[3H \x1b[4m \x1b[0;7m \x1b[0;1mA"},
        CostCase{"CR", kTrue, {}, {{10, 5, 'A', 0x07}}, {1, 5, true}, "\x1b[5;10HA\r\x1b[?25h"},
        CostCase{
            "LF", kTrue, {}, {{10, 5, 'A', 0x07}, {11, 6, 'B', 0x07}}, kHidden, "\x1b[5;10HA\nB"},
        CostCase{"CR LF",
                 kTrue,
                 {},
                 {{10, 5, 'A', 0x07}, {1, 6, 'B', 0x07}},
                 kHidden,
                 "\x1b[5;10HA\r\nB"},
        CostCase{"CUF over a glyph of uncertain width",
                 kTrue,
                 {{11, 5, 1, 0x07}},
                 {{10, 5, 'A', 0x07}, {12, 5, 'B', 0x07}},
                 kHidden,
                 "\x1b[5;10HA\x1b[CB"},
        CostCase{
            "CUB", kTrue, {}, {{10, 5, 'A', 0x07}}, {10, 5, true}, "\x1b[5;10HA\x1b[D\x1b[?25h"},
        CostCase{"CUB with a count",
                 kTrue,
                 {},
                 {{74, 5, 'A', 0x07}},
                 {70, 5, true},
                 "\x1b[5;74HA\x1b[5D\x1b[?25h"},
        CostCase{
            "CUU", kTrue, {}, {{10, 8, 'A', 0x07}}, {11, 7, true}, "\x1b[8;10HA\x1b[A\x1b[?25h"},
        CostCase{"CUU with a count",
                 kTrue,
                 {},
                 {{10, 20, 'A', 0x07}},
                 {11, 15, true},
                 "\x1b[20;10HA\x1b[5A\x1b[?25h"},
        CostCase{"CUD with a count",
                 kTrue,
                 {},
                 {{10, 10, 'A', 0x07}},
                 {11, 15, true},
                 "\x1b[10;10HA\x1b[5B\x1b[?25h"},
        CostCase{"CHA after the last column",
                 kTrue,
                 {},
                 {{80, 5, 'A', 0x07}},
                 {40, 5, true},
                 "\x1b[5;80HA\x1b[40G\x1b[?25h"},
        CostCase{
            "VPA", kTrue, {}, {{10, 5, 'A', 0x07}}, {11, 20, true}, "\x1b[5;10HA\x1b[20d\x1b[?25h"},
        CostCase{"CUP",
                 kTrue,
                 {},
                 {{10, 5, 'A', 0x07}, {40, 20, 'B', 0x07}},
                 kHidden,
                 "\x1b[5;10HA\x1b[20;40HB"},
        CostCase{"monochrome terminals move without CHA and VPA",
                 ColorDepth::kMonochrome,
                 {},
                 {{80, 5, 'A', 0x07}},
                 {40, 5, true},
                 "\x1b[5;80HA\r\x1b[39C\x1b[?25h"}));

// One attribute at one depth. The cell differs from the base in its code as well, so something is
// sent even when the attribute stays 07h.
struct PenCase {
  ColorDepth depth;
  std::uint8_t attribute;
  std::string bytes;  // for the cell (1,1) changed to 'A' in that attribute from light grey
};

constexpr std::uint8_t kDot = 250;

class FrameWriterPenTest : public ::testing::TestWithParam<PenCase> {};

// The cell is in the top left corner, so the move is the short ESC[H, and what remains is the pen
// change under test.
TEST_P(FrameWriterPenTest, OneChangedCellIsOneMoveOnePenChangeAndItsGlyph) {
  const PenCase& c = GetParam();
  Presenter presenter(Caps(c.depth));
  ScreenBuffer screen = Filled(kDot, 0x07);
  presenter.Present(screen);
  SetCell(screen, 1, 1, 'A', c.attribute);
  EXPECT_EQ(presenter.Present(screen), c.bytes);
}

// Only what differs from 07h is sent: 1Fh changes both colours in one sequence, 06h only the
// foreground, since its background is black already. The 16-colour numbers are not the attribute's
// own, because there blue is bit 0 and red bit 2, and in the terminal's colours the other way
// round. Background 1 therefore becomes 44, and foreground 3, which is cyan, becomes 36. Black on
// black in monochrome sends a blank in place of the 'A', so the letter cannot show.
INSTANTIATE_TEST_SUITE_P(
    Depths, FrameWriterPenTest,
    ::testing::Values(
        PenCase{ColorDepth::kTrueColor, 0x1F, "\x1b[H\x1b[38;2;255;255;255;48;2;0;0;170mA"},
        PenCase{ColorDepth::kTrueColor, 0x70, "\x1b[H\x1b[38;2;0;0;0;48;2;170;170;170mA"},
        PenCase{ColorDepth::kPalette256, 0x1F, "\x1b[H\x1b[38;5;231;48;5;19mA"},
        PenCase{ColorDepth::kPalette256, 0x06, "\x1b[H\x1b[38;5;130mA"},
        PenCase{ColorDepth::kAnsi16, 0x1F, "\x1b[H\x1b[97;44mA"},
        PenCase{ColorDepth::kAnsi16, 0x4E, "\x1b[H\x1b[93;41mA"},
        PenCase{ColorDepth::kAnsi16, 0x03, "\x1b[H\x1b[36mA"},
        // Bit 7 blinks.
        PenCase{ColorDepth::kTrueColor, 0x87, "\x1b[H\x1b[5mA"},
        PenCase{ColorDepth::kAnsi16, 0x9E, "\x1b[H\x1b[93;44;5mA"},
        // A monochrome adapter: bright is bold, foreground 1 underlined, dark on light grey
        // reverse, black on black invisible, other backgrounds ignored; never a colour.
        PenCase{ColorDepth::kMonochrome, 0x07, "\x1b[HA"},
        PenCase{ColorDepth::kMonochrome, 0x0F, "\x1b[H\x1b[1mA"},
        PenCase{ColorDepth::kMonochrome, 0x01, "\x1b[H\x1b[4mA"},
        PenCase{ColorDepth::kMonochrome, 0x09, "\x1b[H\x1b[1;4mA"},
        PenCase{ColorDepth::kMonochrome, 0x70, "\x1b[H\x1b[7mA"},
        PenCase{ColorDepth::kMonochrome, 0x78, "\x1b[H\x1b[1;7mA"},
        PenCase{ColorDepth::kMonochrome, 0x00, "\x1b[H "},
        PenCase{ColorDepth::kMonochrome, 0x08, "\x1b[H "},
        PenCase{ColorDepth::kMonochrome, 0x87, "\x1b[H\x1b[5mA"},
        PenCase{ColorDepth::kMonochrome, 0x17, "\x1b[HA"}));

TEST(FrameWriterTest, BlinkEndsWithSgr25) {
  Presenter presenter(Caps(ColorDepth::kTrueColor));
  ScreenBuffer screen = Filled(kDot, 0x07);
  presenter.Present(screen);
  SetCell(screen, 1, 1, 'A', 0x87);
  SetCell(screen, 2, 1, 'B', 0x07);
  // The second cell has the colours of the first, so ending the blink is enough and no colour is
  // sent again.
  EXPECT_EQ(presenter.Present(screen), "\x1b[H\x1b[5mA\x1b[25mB");
}

TEST(FrameWriterTest, MonochromeFrameCarriesNoColour) {
  Presenter presenter(Caps(ColorDepth::kMonochrome));
  ScreenBuffer screen{};
  for (int cell = 0; cell < kColumns * kRows; ++cell) {
    // The cast wraps the cell number at 256, so the 2000 cells go through all attributes several
    // times. In the first 256 cells the attribute equals the cell number.
    SetCell(screen, cell % kColumns + 1, cell / kColumns + 1, 'x', static_cast<std::uint8_t>(cell));
  }
  presenter.Present(screen);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      ASSERT_EQ(presenter.model.At(column, row).pen.fg, "default");
      ASSERT_EQ(presenter.model.At(column, row).pen.bg, "default");
    }
  }
  // Light grey on black is plain, white on black bold, black on light grey reverse.
  EXPECT_EQ(presenter.model.At(8, 1).pen, ModelPen{});
  EXPECT_TRUE(presenter.model.At(16, 1).pen.bold);
  EXPECT_TRUE(presenter.model.At(33, 2).pen.reverse);  // cell 112 = 70h
}

TEST(FrameWriterTest, EveryCodeIsSentAsItsGlyphNeverAsAControlCode) {
  ScreenBuffer screen = Filled(' ', 0x07);
  // At 80 codes a row the 256 codes take rows 1 to 4, the last one ending in column 16.
  for (int code = 0; code < 256; ++code) {
    SetCell(screen, code % kColumns + 1, code / kColumns + 1, static_cast<std::uint8_t>(code),
            0x07);
  }
  Presenter presenter(Caps(ColorDepth::kTrueColor));
  std::string bytes = presenter.Present(screen);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // As a plain char, which may be signed, the bytes of a UTF-8 glyph could be negative and would
    // pass for control codes below 20h.
    auto byte = static_cast<unsigned char>(bytes[i]);
    // CR and LF are the writer's own moves.
    if (byte < 0x20 && byte != '\r' && byte != '\n') {
      // An escape may only open a control sequence. Code 27 itself must arrive as its arrow, and
      // this tells the two apart.
      ASSERT_EQ(byte, 0x1B) << "at " << i;
      ASSERT_EQ(bytes[i + 1], '[') << "at " << i;
    }
    // Code 127 has a glyph too, so the DEL byte has no place in the output.
    ASSERT_NE(byte, 0x7F);
  }
  struct {
    int code;
    char32_t glyph;
  } const cases[] = {{0, U' '},       {7, U'\u2022'},   {10, U'\u25D9'}, {13, U'\u266A'},
                     {27, U'\u2190'}, {127, U'\u2302'}, {255, U'\u00A0'}};
  for (const auto& c : cases) {
    EXPECT_EQ(presenter.model.At(c.code % kColumns + 1, c.code / kColumns + 1).glyph, c.glyph)
        << "code " << c.code;
  }
  presenter.ExpectShows(screen);
}

// The character tables' page flip: every code in its cell over what the other page left, on
// terminals that draw the symbols in one cell, in two or in none.
TEST(FrameWriterTest, GlyphsOfUncertainWidthNeitherShiftTheRowNorLeaveStaleText) {
  // Every cell starts as an 'x', so text the second screen failed to replace can be recognised.
  ScreenBuffer first = Filled('x', 0x70);
  ScreenBuffer second = Filled(' ', 0x70);
  for (int code = 0; code < 256; ++code) {
    // The codes stand in the odd columns, 40 to a row from row 3 on, each with an '=' to its
    // right. A glyph of the wrong width would push that '=' out of its column or overwrite it.
    SetCell(second, code % 40 * 2 + 1, code / 40 + 3, static_cast<std::uint8_t>(code), 0x70);
    SetCell(second, code % 40 * 2 + 2, code / 40 + 3, '=', 0x70);
  }
  for (int cells : {0, 1, 2}) {
    Presenter presenter(Caps(ColorDepth::kTrueColor));
    // The terminal gives three symbols, codes 1, 11 and 12, the width under test. Other glyphs
    // take one cell.
    presenter.model.width = [cells](char32_t c) {
      return c == GlyphOf(11) || c == GlyphOf(12) || c == GlyphOf(1) ? cells : 1;
    };
    presenter.Present(first);
    presenter.Present(second);
    for (int code = 0; code < 256; ++code) {
      int column = code % 40 * 2 + 1, row = code / 40 + 3;
      char32_t shown = presenter.model.At(column, row).glyph;
      // A symbol of no width leaves nothing to see. Its cell must then be blank, not the 'x' of
      // the first screen.
      bool drawn = cells > 0 || !(code == 1 || code == 11 || code == 12);
      EXPECT_EQ(shown, drawn ? GlyphOf(static_cast<std::uint8_t>(code)) : U' ')
          << "code " << code << " in " << cells << " cells";
      // The neighbour in its column shows that the cursor was placed anew after the glyph and did
      // not rely on its width.
      EXPECT_EQ(presenter.model.At(column + 1, row).glyph, U'=')
          << "after code " << code << " in " << cells << " cells";
    }
  }
}

TEST(FrameWriterTest, LinuxConsoleFontTakesEveryGlyphAtItsPositionInOneCell) {
  TerminalCaps caps = Caps(ColorDepth::kAnsi16);
  FontPositions font;
  // Swapping neighbours with code ^ 1 gives each glyph a position that differs from its code: 'A',
  // 41h, sits at 40h. A writer that sent the code instead of the position would fail here.
  for (int code = 0; code < 256; ++code) font[static_cast<std::size_t>(code)] = code ^ 1;
  // Marks one letter as not in the font. It is expected as plain 'Q' below, while the other codes
  // go straight to their positions.
  font['Q'] = kNotInFont;
  caps.font = font;
  ScreenBuffer screen = Filled(' ', 0x07);
  for (int code = 0; code < 256; ++code) {
    SetCell(screen, code % kColumns + 1, code / kColumns + 1, static_cast<std::uint8_t>(code),
            0x07);
  }
  Presenter presenter(caps);
  std::string bytes = presenter.Present(screen);
  EXPECT_TRUE(presenter.model.utf8_selected);
  for (int code = 0; code < 256; ++code) {
    char32_t expected = code == 'Q' ? U'Q' : kDirectToFont + static_cast<char32_t>(code ^ 1);
    ASSERT_EQ(presenter.model.At(code % kColumns + 1, code / kColumns + 1).glyph, expected)
        << "code " << code;
  }
  // Straight to the font, every glyph takes its one cell: the row goes on without positioning.
  EXPECT_EQ(bytes.find("\x1b[1;2H"), std::string::npos);
  // A symbol the font lacks goes out as Unicode, positioned as on any other terminal.
  font[11] = kNotInFont;
  caps.font = font;
  Presenter lacking(caps);
  // Code 11 is drawn in no cell at all, the worst case for what follows it in the row.
  lacking.model.width = [](char32_t c) { return c == GlyphOf(11) ? 0 : 1; };
  lacking.Present(Filled('x', 0x07));
  lacking.Present(screen);
  // Code 11 is in column 12. Nothing was drawn there, and the 'x' from the frame before is gone.
  EXPECT_EQ(lacking.model.At(12, 1).glyph, U' ');
  // Code 12 follows in column 13 and has position 12 ^ 1 = 13. It must be in place although the
  // symbol before it did not move the cursor.
  EXPECT_EQ(lacking.model.At(13, 1).glyph, kDirectToFont + 13);
  SetCell(screen, 3, 1, 'A', 0x07);
  // The row is left out of the move because an empty parameter counts as 1. The glyph is position
  // 40h in the direct range, U+F040.
  EXPECT_EQ(presenter.Present(screen), "\x1b[;3H\uF040");
}

TEST(FrameWriterTest, CursorIsShownAtTheConsoleCursorOnlyWhileVisible) {
  Presenter presenter(Caps(ColorDepth::kTrueColor));
  ScreenBuffer screen = Filled(' ', 0x07);
  presenter.Present(screen, HardwareCursor{10, 5, true});
  EXPECT_TRUE(presenter.model.cursor_visible);
  EXPECT_EQ(presenter.model.CursorColumn(), 10);
  EXPECT_EQ(presenter.model.CursorRow(), 5);
  // Neither the screen nor the cursor has changed, so not even the cursor is sent again.
  EXPECT_EQ(presenter.Present(screen, HardwareCursor{10, 5, true}), "");
  // Two columns right and two line feeds take 6 bytes, one less than the absolute move ESC[7;12H.
  EXPECT_EQ(presenter.Present(screen, HardwareCursor{12, 7, true}), "\x1b[2C\n\n");
  // Hiding the cursor needs no move, even though the position is given again.
  EXPECT_EQ(presenter.Present(screen, HardwareCursor{12, 7, false}), "\x1b[?25l");
  EXPECT_FALSE(presenter.model.cursor_visible);
  // The blank under the cursor was drawn with the margin's foreground: the cursor takes its colour.
  EXPECT_EQ(presenter.Present(screen, HardwareCursor{1, 1, true}), "\x1b[H \r\x1b[?25h");
}

TEST(FrameWriterTest, ScreenIsCentredInALargerTerminalWithABlackMargin) {
  std::mt19937 random(3);
  ScreenBuffer screen = RandomScreen(random);
  // The spare 20 columns and 5 rows are split into 10 on the left and 2 on top, with the odd row
  // going below. Cell (1,1) therefore lands on column 11, row 3.
  Presenter presenter(Caps(ColorDepth::kTrueColor, 100, 30));
  presenter.Present(screen, HardwareCursor{1, 1, true});
  presenter.ExpectShows(screen);
  EXPECT_EQ(presenter.model.CursorColumn(), 11);
  EXPECT_EQ(presenter.model.CursorRow(), 3);
  // The points are two opposite corners and one place in each margin. Column 10 and column 91 are
  // the last and first ones beside the screen, row 2 and row 28 those above and below it.
  for (auto [column, row] : {std::pair{1, 1}, {10, 15}, {91, 15}, {100, 30}, {50, 2}, {50, 28}}) {
    EXPECT_EQ(presenter.model.At(column, row).pen.bg, "000000") << column << "," << row;
    EXPECT_EQ(presenter.model.At(column, row).glyph, U' ');
  }
  SetCell(screen, 80, 25, 'Z', 0x07);
  // The last cell, (80,25), is at column 90, row 27. Only the 8 bytes of the move are compared, as
  // the pen change after them depends on the random cells around it.
  EXPECT_EQ(presenter.Present(screen, HardwareCursor{1, 1, true}).substr(0, 8), "\x1b[27;90H");
}

TEST(FrameWriterTest, NewSizeRepaintsEverything) {
  std::mt19937 random(5);
  ScreenBuffer screen = RandomScreen(random);
  Presenter presenter(Caps(ColorDepth::kTrueColor));
  presenter.Present(screen);
  // Only the size changes, while the presenter keeps its last frame and the screen stays the same.
  // A plain comparison of cells would find nothing to send.
  presenter.caps = Caps(ColorDepth::kTrueColor, 90, 27);
  // A fresh model has no touched cells and none of the old picture, so whatever shows afterwards
  // came from this frame.
  presenter.model = TerminalModel(90, 27);
  presenter.Present(screen);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      // At 90x27 the margins are 5 columns and 1 row, hence the offsets.
      ASSERT_TRUE(presenter.model.Touched(column + 5, row + 1)) << column << "," << row;
    }
  }
  presenter.ExpectShows(screen);
}

TEST(FrameWriterTest, TooSmallTerminalShowsOneLineUntilItIsLargeEnough) {
  ScreenBuffer screen = Filled(176, 0x1F);
  Presenter presenter(Caps(ColorDepth::kTrueColor, 70, 20));
  presenter.Present(screen);
  EXPECT_EQ(presenter.model.TextAt(1, 1, 52),
            "Das Terminal ist zu klein: 80x25 nötig, jetzt 70x20.");
  EXPECT_EQ(presenter.model.TextAt(1, 2, 70), std::string(70, ' '));
  // The line is treated like any other frame: while the size stays the same it is not sent again.
  EXPECT_EQ(presenter.Present(screen), "");
  // Once the terminal is large enough the whole screen must be drawn, since so far only the line
  // was shown.
  presenter.caps = Caps(ColorDepth::kTrueColor);
  presenter.model = TerminalModel(kColumns, kRows);
  presenter.Present(screen);
  presenter.ExpectShows(screen);
}

TEST(FrameWriterTest, TooSmallMessageIsCutToTheTerminalWidth) {
  // One column short is already too small, and at 79 columns the 52 characters of the text fit
  // whole.
  EXPECT_EQ(TooSmallMessage(TerminalSize{79, 25}),
            "Das Terminal ist zu klein: 80x25 nötig, jetzt 79x25.");
  // The cut counts characters, not bytes: the 39 that are kept take 40 bytes, because the umlaut
  // has two.
  EXPECT_EQ(TooSmallMessage(TerminalSize{39, 10}), "Das Terminal ist zu klein: 80x25 nötig,");
}

}  // namespace
}  // namespace zifra::platform::host
