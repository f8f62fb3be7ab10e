/*
 * Checks the bytes that turn one 80x25 text screen into the next on a terminal. A Presenter keeps
 * the last presented Frame, passes it with the new screen, cursor and capabilities to WriteFrame,
 * and feeds the bytes to a TerminalModel. The tests then either compare the bytes themselves,
 * where the shortest form matters, or read the model back cell by cell, where only the picture
 * matters. Since a frame is written as the difference from the last one, the order of the Present
 * calls is part of each expectation.
 */
#include "platform/host/terminal/frame_writer.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/cp437.h"
#include "platform/host/terminal/cell_style.h"
#include "platform/host/terminal/palette.h"
#include "platform/host/terminal/terminal_model.h"

namespace zifra::platform::host {
namespace {

using test::ModelPen;
using test::TerminalModel;

// The default size is exactly that of the screen, so there is no margin and screen positions equal
// terminal positions.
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

void SetCell(ScreenBuffer& screen, int column, int row, std::uint8_t code, std::uint8_t attribute) {
  // Turns the 1-based position into the offset of the cell's character byte; the attribute follows
  // it. Column 80 in row 25 gives (24 * 80 + 79) * 2 = 3998, the last pair of the buffer.
  auto at = static_cast<std::size_t>(((row - 1) * kColumns + column - 1) * 2);
  screen[at] = code;
  screen[at + 1] = attribute;
}

// Used where the cursor is not the subject: being invisible, it adds no positioning after the
// cells, so the expected bytes end with the last glyph.
constexpr HardwareCursor kHidden{1, 1, false};

// Takes a colour number from 0 to 15 and gives it in the model's "RRGGBB" form. Six digits and the
// terminating zero fit into the eight bytes.
std::string Hex(int pc_colour) {
  const Rgb& rgb = kPcPalette[static_cast<std::size_t>(pc_colour)];
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", rgb.red, rgb.green, rgb.blue);
  return text;
}

// Splits an attribute into foreground (bits 0-3), background (bits 4-6) and blink (bit 7): 0x9E
// gives foreground 14, background 1 and blink. Without the mask the blink bit would turn that
// background into 9.
ModelPen TrueColorPen(std::uint8_t attribute) {
  return ModelPen{
      .fg = Hex(attribute & 15), .bg = Hex((attribute >> 4) & 7), .blink = (attribute & 0x80) != 0};
}

// Presents frames one after the other and shows them on a model terminal.
struct Presenter {
  explicit Presenter(TerminalCaps terminal_caps)
      : caps(terminal_caps), model(caps.size.columns, caps.size.rows) {}

  std::string Present(const ScreenBuffer& screen, const HardwareCursor& cursor = kHidden) {
    FrameOutput output = WriteFrame(last, screen, cursor, caps);
    model.Feed(output.bytes);
    // The next call must start from what the terminal shows now; without this step every frame
    // would be written as a first one.
    last = output.presented;
    return output.bytes;
  }

  // Brings the terminal to a known state: blank cells in light grey on black.
  void Settle() { Present(Filled(' ', 0x07)); }

  // Compares the whole screen with the model, for true colour only, since the expected pens are
  // "RRGGBB" values. The terminal must hold the full 80x25 cells. A failed ASSERT ends this
  // method, not the test that called it.
  void ExpectShows(const ScreenBuffer& screen) const {
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        auto at = static_cast<std::size_t>(((row - 1) * kColumns + column - 1) * 2);
        // The screen may sit inside a larger terminal: with 100x30 the offsets are 10 and 2, so
        // screen cell (1,1) is read at (11,3).
        const test::ModelCell& cell = model.At(caps.LeftOffset() + column, caps.TopOffset() + row);
        ASSERT_EQ(cell.glyph, GlyphOf(screen[at])) << "column " << column << " row " << row;
        ASSERT_EQ(cell.pen, TrueColorPen(screen[at + 1])) << "column " << column << " row " << row;
      }
    }
  }

  // Stands before model because members are initialised in the order of their declaration and the
  // constructor builds model from caps.size.
  TerminalCaps caps;
  Frame last;
  TerminalModel model;
};

// Fills characters and attributes alike, so control codes, blinking and all colour pairs can
// occur. The tests seed the generator with fixed numbers, which makes a failure repeatable.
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
    // Between 0 and 39 changes; 0 covers the frame in which nothing may be written. A position can
    // be drawn twice or get its old value again, which is why the check below compares the two
    // buffers instead of remembering the draws.
    int changes = static_cast<int>(random() % 40);
    for (int i = 0; i < changes; ++i) {
      SetCell(next, static_cast<int>(random() % kColumns) + 1,
              static_cast<int>(random() % kRows) + 1, static_cast<std::uint8_t>(random()),
              static_cast<std::uint8_t>(random()));
    }
    // Forgets the writes of the frames before, so that Touched speaks about this frame alone.
    presenter.model.ClearTouched();
    presenter.Present(next);
    // Changed cells are written; an unchanged one only after a glyph of uncertain width.
    for (int cell = 0; cell < kColumns * kRows; ++cell) {
      auto at = static_cast<std::size_t>(cell * 2);
      bool changed = next[at] != screen[at] || next[at + 1] != screen[at + 1];
      bool touched = presenter.model.Touched(cell % kColumns + 1, cell / kColumns + 1);
      // A rewritten glyph of uncertain width may have spoilt the cell after it, so that cell is
      // sent again even if unchanged. The rule chains: if the cell sent again holds such a glyph
      // too, the next one follows. It also crosses the row end, where cell 80, the first of row 2,
      // looks back at cell 79 in column 80.
      bool after_uncertain =
          cell > 0 && MayTakeOtherWidth(next[at - 2]) &&
          presenter.model.Touched((cell - 1) % kColumns + 1, (cell - 1) / kColumns + 1);
      // Tests both directions: a changed cell that was left out fails, and so does an unchanged
      // one sent without need.
      ASSERT_EQ(touched, changed || after_uncertain) << "frame " << frame << " cell " << cell;
    }
    presenter.ExpectShows(next);
    // The presented screen becomes the base of the next comparison, in step with the Presenter's
    // own last frame.
    screen = next;
  }
}

TEST(FrameWriterTest, UnchangedScreenSendsNothing) {
  Presenter presenter(Caps(ColorDepth::kTrueColor));
  ScreenBuffer screen = Filled(176, 0x1F);
  presenter.Present(screen);
  EXPECT_EQ(presenter.Present(screen), "");
}

TEST(FrameWriterTest, ChangesInOneRowMoveForwardInsteadOfPositioningAnew) {
  Presenter presenter(Caps(ColorDepth::kTrueColor));
  presenter.Settle();
  ScreenBuffer screen = Filled(' ', 0x07);
  SetCell(screen, 10, 5, 'A', 0x07);
  SetCell(screen, 11, 5, 'B', 0x07);
  SetCell(screen, 15, 5, 'C', 0x07);
  SetCell(screen, 16, 5, 'D', 0x07);
  SetCell(screen, 1, 6, 'E', 0x07);
  // After B the cursor stands in column 12, so three steps forward reach C in column 15. E is in
  // another row and needs a full position. All cells keep attribute 0x07, so no pen change
  // appears.
  EXPECT_EQ(presenter.Present(screen), "\x1b[5;10HAB\x1b[3CCD\x1b[6;1HE");
}

// One expected output: the complete bytes, position and pen change included, that the changed cell
// costs at the given colour depth.
struct PenCase {
  ColorDepth depth;
  std::uint8_t attribute;
  std::string bytes;  // for the cell (1,1) changed to 'A' in that attribute from light grey
};

// Adds nothing of its own; it gives TEST_P the parameter type and GetParam.
class FrameWriterPenTest : public ::testing::TestWithParam<PenCase> {};

TEST_P(FrameWriterPenTest, OneChangedCellIsOneMoveOnePenChangeAndItsGlyph) {
  const PenCase& c = GetParam();
  Presenter presenter(Caps(c.depth));
  // Fixes the starting pen at light grey on black. The expected bytes name only what differs from
  // it, which is why 0x06 sets a foreground and no background.
  presenter.Settle();
  ScreenBuffer screen = Filled(' ', 0x07);
  SetCell(screen, 1, 1, 'A', c.attribute);
  EXPECT_EQ(presenter.Present(screen), c.bytes);
}

// The 16 colour cases show the change of numbering: PC colours have blue in bit 0 and red in bit
// 2, SGR has them the other way round. So 0x1F with background 1 becomes 44, 0x4E with background
// 4 becomes 41, and 0x03 becomes 36. Foregrounds from 8 up use 90-97: 14 becomes 93.
INSTANTIATE_TEST_SUITE_P(
    Depths, FrameWriterPenTest,
    ::testing::Values(
        PenCase{ColorDepth::kTrueColor, 0x1F, "\x1b[1;1H\x1b[38;2;255;255;255;48;2;0;0;170mA"},
        PenCase{ColorDepth::kTrueColor, 0x70, "\x1b[1;1H\x1b[38;2;0;0;0;48;2;170;170;170mA"},
        PenCase{ColorDepth::kPalette256, 0x1F, "\x1b[1;1H\x1b[38;5;231;48;5;19mA"},
        PenCase{ColorDepth::kPalette256, 0x06, "\x1b[1;1H\x1b[38;5;130mA"},
        PenCase{ColorDepth::kAnsi16, 0x1F, "\x1b[1;1H\x1b[97;44mA"},
        PenCase{ColorDepth::kAnsi16, 0x4E, "\x1b[1;1H\x1b[93;41mA"},
        PenCase{ColorDepth::kAnsi16, 0x03, "\x1b[1;1H\x1b[36mA"},
        // Bit 7 blinks.
        PenCase{ColorDepth::kTrueColor, 0x87, "\x1b[1;1H\x1b[5mA"},
        PenCase{ColorDepth::kAnsi16, 0x9E, "\x1b[1;1H\x1b[93;44;5mA"},
        // A monochrome adapter: bright is bold, foreground 1 underlined, dark on light grey
        // reverse, black on black invisible, other backgrounds ignored; never a colour.
        PenCase{ColorDepth::kMonochrome, 0x07, "\x1b[1;1HA"},
        PenCase{ColorDepth::kMonochrome, 0x0F, "\x1b[1;1H\x1b[1mA"},
        PenCase{ColorDepth::kMonochrome, 0x01, "\x1b[1;1H\x1b[4mA"},
        PenCase{ColorDepth::kMonochrome, 0x09, "\x1b[1;1H\x1b[1;4mA"},
        PenCase{ColorDepth::kMonochrome, 0x70, "\x1b[1;1H\x1b[7mA"},
        PenCase{ColorDepth::kMonochrome, 0x78, "\x1b[1;1H\x1b[1;7mA"},
        PenCase{ColorDepth::kMonochrome, 0x00, "\x1b[1;1H "},
        PenCase{ColorDepth::kMonochrome, 0x08, "\x1b[1;1H "},
        PenCase{ColorDepth::kMonochrome, 0x87, "\x1b[1;1H\x1b[5mA"},
        PenCase{ColorDepth::kMonochrome, 0x17, "\x1b[1;1HA"}));

TEST(FrameWriterTest, BlinkEndsWithSgr25) {
  Presenter presenter(Caps(ColorDepth::kTrueColor));
  presenter.Settle();
  ScreenBuffer screen = Filled(' ', 0x07);
  SetCell(screen, 1, 1, 'A', 0x87);
  SetCell(screen, 2, 1, 'B', 0x07);
  // Blink is switched off by itself, not by a full reset, so the colours stay valid and need not
  // be sent again before B.
  EXPECT_EQ(presenter.Present(screen), "\x1b[1;1H\x1b[5mA\x1b[25mB");
}

TEST(FrameWriterTest, MonochromeFrameCarriesNoColour) {
  Presenter presenter(Caps(ColorDepth::kMonochrome));
  ScreenBuffer screen{};
  for (int cell = 0; cell < kColumns * kRows; ++cell) {
    // The cast wraps after 255, so the 2000 cells run through all 256 attributes at least seven
    // times.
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
  // The attribute equals the cell number here: column 16 in row 1 is cell 15, or 0x0F, and column
  // 33 in row 2 is cell 80 + 32 = 112.
  EXPECT_TRUE(presenter.model.At(16, 1).pen.bold);
  EXPECT_TRUE(presenter.model.At(33, 2).pen.reverse);  // cell 112 = 70h
}

TEST(FrameWriterTest, EveryCodeIsSentAsItsGlyphNeverAsAControlCode) {
  ScreenBuffer screen = Filled(' ', 0x07);
  for (int code = 0; code < 256; ++code) {
    // Lays the codes out row by row: code 127 lands in column 48 of row 2, since 127 = 80 + 47.
    SetCell(screen, code % kColumns + 1, code / kColumns + 1, static_cast<std::uint8_t>(code),
            0x07);
  }
  Presenter presenter(Caps(ColorDepth::kTrueColor));
  std::string bytes = presenter.Present(screen);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    // The one byte below 0x20 that may occur is the ESC that opens a CSI sequence. The bytes of
    // multi-byte UTF-8 characters are 0x80 or higher and cannot be mistaken for one.
    if (byte < 0x20) {
      ASSERT_EQ(byte, 0x1B) << "at " << i;
      // If ESC were the last byte, bytes[i + 1] would be the string's terminating zero, so the
      // check would fail without reading out of bounds.
      ASSERT_EQ(bytes[i + 1], '[') << "at " << i;
    }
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
  ScreenBuffer first = Filled('x', 0x70);
  ScreenBuffer second = Filled(' ', 0x70);
  for (int code = 0; code < 256; ++code) {
    // Puts 40 codes into a row, in the odd columns from row 3 on, each with a '=' to its right
    // that shows any shift. Code 41 lands in column 3 of row 4, and the last code, 255, in row 9.
    SetCell(second, code % 40 * 2 + 1, code / 40 + 3, static_cast<std::uint8_t>(code), 0x70);
    SetCell(second, code % 40 * 2 + 2, code / 40 + 3, '=', 0x70);
  }
  for (int cells : {0, 1, 2}) {
    Presenter presenter(Caps(ColorDepth::kTrueColor));
    // Only the glyphs of codes 1, 11 and 12 change their width here; the others stay one cell
    // wide.
    presenter.model.width = [cells](char32_t c) {
      return c == GlyphOf(11) || c == GlyphOf(12) || c == GlyphOf(1) ? cells : 1;
    };
    // Leaves an 'x' in every cell. A glyph drawn in no cell would let it show through, unless the
    // writer blanks the place before.
    presenter.Present(first);
    presenter.Present(second);
    for (int code = 0; code < 256; ++code) {
      int column = code % 40 * 2 + 1, row = code / 40 + 3;
      char32_t shown = presenter.model.At(column, row).glyph;
      // With width 0 nothing is drawn for the three symbols, and a blank must stand there.
      bool drawn = cells > 0 || !(code == 1 || code == 11 || code == 12);
      EXPECT_EQ(shown, drawn ? GlyphOf(static_cast<std::uint8_t>(code)) : U' ')
          << "code " << code << " in " << cells << " cells";
      // With width 2 the right half covers this cell first, so '=' survives only if it is
      // positioned and written after the symbol.
      EXPECT_EQ(presenter.model.At(column + 1, row).glyph, U'=')
          << "after code " << code << " in " << cells << " cells";
    }
  }
}

TEST(FrameWriterTest, LinuxConsoleFontTakesEveryGlyphAtItsPositionInOneCell) {
  TerminalCaps caps = Caps(ColorDepth::kAnsi16);
  FontPositions font;
  // Swaps neighbouring positions, so that sending the code itself instead of its font position
  // would be noticed: 'A' is 0x41 and sits at 0x40.
  for (int code = 0; code < 256; ++code) font[static_cast<std::size_t>(code)] = code ^ 1;
  // One letter is missing from the font, which covers the fall back to Unicode among glyphs that
  // go straight to the font.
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
  // A second Presenter with the changed font; the first one keeps the capabilities it was built
  // with and is used again at the end.
  Presenter lacking(caps);
  lacking.model.width = [](char32_t c) { return c == GlyphOf(11) ? 0 : 1; };
  lacking.Present(Filled('x', 0x07));
  lacking.Present(screen);
  // Code 11 stands in column 12 and is drawn in no cell here: a blank must show, not the 'x' of
  // the frame before. Code 12 beside it is still in the font, at position 12 ^ 1 = 13.
  EXPECT_EQ(lacking.model.At(12, 1).glyph, U' ');
  EXPECT_EQ(lacking.model.At(13, 1).glyph, kDirectToFont + 13);
  SetCell(screen, 3, 1, 'A', 0x07);
  EXPECT_EQ(presenter.Present(screen), "\x1b[1;3H\uF040");
}

TEST(FrameWriterTest, CursorIsShownAtTheConsoleCursorOnlyWhileVisible) {
  Presenter presenter(Caps(ColorDepth::kTrueColor));
  ScreenBuffer screen = Filled(' ', 0x07);
  presenter.Present(screen, HardwareCursor{10, 5, true});
  EXPECT_TRUE(presenter.model.cursor_visible);
  EXPECT_EQ(presenter.model.CursorColumn(), 10);
  EXPECT_EQ(presenter.model.CursorRow(), 5);
  EXPECT_EQ(presenter.Present(screen, HardwareCursor{10, 5, true}), "");
  // A cursor that only moves costs one position; it is already visible and is not switched on
  // again.
  EXPECT_EQ(presenter.Present(screen, HardwareCursor{12, 7, true}), "\x1b[7;12H");
  EXPECT_EQ(presenter.Present(screen, HardwareCursor{12, 7, false}), "\x1b[?25l");
  EXPECT_FALSE(presenter.model.cursor_visible);
  // The position comes before the switch to visible, so the cursor does not appear at its old
  // place first.
  EXPECT_EQ(presenter.Present(screen, HardwareCursor{1, 1, true}), "\x1b[1;1H\x1b[?25h");
}

TEST(FrameWriterTest, ScreenIsCentredInALargerTerminalWithABlackMargin) {
  std::mt19937 random(3);
  ScreenBuffer screen = RandomScreen(random);
  Presenter presenter(Caps(ColorDepth::kTrueColor, 100, 30));
  presenter.Present(screen, HardwareCursor{1, 1, true});
  presenter.ExpectShows(screen);
  // Half of the spare room goes to the left and to the top: (100 - 80) / 2 = 10 columns and (30 -
  // 25) / 2 = 2 rows, so the screen covers columns 11-90 and rows 3-27.
  EXPECT_EQ(presenter.model.CursorColumn(), 11);
  EXPECT_EQ(presenter.model.CursorRow(), 3);
  // Two corners and the cells directly outside the four edges: column 10 and column 91, row 2 and
  // row 28.
  for (auto [column, row] : {std::pair{1, 1}, {10, 15}, {91, 15}, {100, 30}, {50, 2}, {50, 28}}) {
    EXPECT_EQ(presenter.model.At(column, row).pen.bg, "000000") << column << "," << row;
    EXPECT_EQ(presenter.model.At(column, row).glyph, U' ');
  }
  SetCell(screen, 80, 25, 'Z', 0x07);
  // Screen cell (80,25) is terminal column 90, row 27. Only the eight bytes of the position are
  // compared, because the pen change after it depends on the random cell written last.
  EXPECT_EQ(presenter.Present(screen, HardwareCursor{1, 1, true}).substr(0, 8), "\x1b[27;90H");
}

TEST(FrameWriterTest, NewSizeRepaintsEverything) {
  std::mt19937 random(5);
  ScreenBuffer screen = RandomScreen(random);
  Presenter presenter(Caps(ColorDepth::kTrueColor));
  presenter.Present(screen);
  presenter.caps = Caps(ColorDepth::kTrueColor, 90, 27);
  // Starts with untouched cells, as after a resize. The screen itself is the same, so comparing
  // cells alone would send nothing; the new size has to force the repaint.
  presenter.model = TerminalModel(90, 27);
  presenter.Present(screen);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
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
  // The message too is sent only once while neither the size nor the screen changes.
  EXPECT_EQ(presenter.Present(screen), "");
  presenter.caps = Caps(ColorDepth::kTrueColor);
  presenter.model = TerminalModel(kColumns, kRows);
  // The same screen again, now with enough room. It must be drawn in full, so the frames that
  // showed the message may not count its cells as already presented.
  presenter.Present(screen);
  presenter.ExpectShows(screen);
}

TEST(FrameWriterTest, TooSmallMessageIsCutToTheTerminalWidth) {
  EXPECT_EQ(TooSmallMessage(TerminalSize{79, 25}),
            "Das Terminal ist zu klein: 80x25 nötig, jetzt 79x25.");
  // The cut counts characters, not bytes: 39 columns hold the text up to the comma, although the
  // "ö" makes it 40 bytes long.
  EXPECT_EQ(TooSmallMessage(TerminalSize{39, 10}), "Das Terminal ist zu klein: 80x25 nötig,");
}

}  // namespace
}  // namespace zifra::platform::host
