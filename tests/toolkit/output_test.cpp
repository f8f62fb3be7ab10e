/*
 * Checks the basic output calls: colours, windows, cursor, display type, sound and direct writing
 * of glyphs. The tests change the console state and read it back from the console, the screen
 * cells or the test device. Two kinds of coordinates meet here: WriteAt and the console cursor
 * position count within the current window, while SetWindow, PutGlyphs and the screen readers use
 * cells of the whole screen.
 */
#include "toolkit/output.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "support/screen.h"
#include "support/toolkit_test.h"

namespace zifra::toolkit {
namespace {

namespace console = platform::console;
using test::AttrAt;
using test::TextAt;

class OutputTest : public test::ToolkitTest {
 protected:
  static void ExpectWindow(int left, int top, int right, int bottom) {
    console::Rect w = console::Window();
    EXPECT_EQ(w.left, left);
    EXPECT_EQ(w.top, top);
    EXPECT_EQ(w.right, right);
    EXPECT_EQ(w.bottom, bottom);
  }
  static void ExpectCursor(int column, int row) {
    EXPECT_EQ(console::WhereX(), column);
    EXPECT_EQ(console::WhereY(), row);
  }
};

// A foreground above 15 sets the blink bit 0x80 and keeps its low four bits, a background keeps
// its low three. So 143 on 1 is 0x80 + 0x10 + 0x0F = 0x9F, and 16 on 0 is 0x80 alone.
TEST_F(OutputTest, SetColorsBlinksHighForegroundsAndMasksTheBackground) {
  struct Case {
    int foreground, background;
    std::uint8_t attribute;
  };
  for (Case c : {Case{143, 1, 0x9F}, Case{1, 15, 0x71}, Case{142, 14, 0xEE}, Case{16, 0, 0x80},
                 Case{15, 0, 0x0F}, Case{255, 255, 0xFF}, Case{0, 8, 0x00}}) {
    // A mixed start value, so that bits kept from the old attribute would show.
    console::SetAttribute(0x5A);
    SetColors(c.foreground, c.background);
    EXPECT_EQ(console::Attribute(), c.attribute) << c.foreground << " on " << c.background;
  }
}

// The window has 11 columns and 4 rows, so column 12, row 5 and column 0 lie outside. The move is
// then dropped but the text still written: from window cell (2,2), screen cell (11,6), the three
// letters follow one another.
TEST_F(OutputTest, WriteAtOutsideTheWindowWritesAtTheOldCursor) {
  SetWindow(10, 5, 20, 8);
  console::GotoXY(2, 2);
  WriteAt(12, 1, "a");
  WriteAt(1, 5, "b");
  WriteAt(0, 1, "c");
  EXPECT_EQ(TextAt(11, 6, 3), "abc");
}

TEST_F(OutputTest, WriteAtColoredKeepsTheColours) {
  WriteAtColored(3, 2, 14, 1, "x");
  EXPECT_EQ(AttrAt(3, 2), 0x1E);
  EXPECT_EQ(console::Attribute(), 0x1E);
}

TEST_F(OutputTest, FullScreenWindowHomesTheCursor) {
  SetWindow(10, 5, 20, 8);
  console::GotoXY(4, 3);
  FullScreenWindow();
  ExpectWindow(1, 1, 80, 25);
  ExpectCursor(1, 1);
}

// Popping empties the slot, so the second pop leaves the full window and the cursor at (40,20)
// alone.
TEST_F(OutputTest, PopWindowStateReturnsToThePushedWindowOnce) {
  SetWindow(10, 5, 20, 8);
  console::GotoXY(3, 2);
  PushWindowState(3);
  FullScreenWindow();
  console::GotoXY(40, 20);
  SetColors(4, 2);
  PopWindowState(3);
  ExpectWindow(10, 5, 20, 8);
  ExpectCursor(3, 2);
  EXPECT_EQ(console::Attribute(), 0x24) << "colours are not part of the state";
  FullScreenWindow();
  console::GotoXY(40, 20);
  PopWindowState(3);
  ExpectWindow(1, 1, 80, 25);
  ExpectCursor(40, 20);
}

TEST_F(OutputTest, PopWindowStateOfANeverPushedSlotChangesNothing) {
  SetWindow(10, 5, 20, 8);
  console::GotoXY(3, 2);
  PushWindowState(1);
  PopWindowState(2);
  ExpectWindow(10, 5, 20, 8);
  ExpectCursor(3, 2);
}

TEST_F(OutputTest, DisplayTypeFromTheEquipmentWord) {
  EXPECT_TRUE(IsColorDisplay());
  EXPECT_EQ(VideoSegment(), 0xB800);
  dev.SetMonochrome(true);
  EXPECT_FALSE(IsColorDisplay()) << "read anew at every call";
  // The monochrome segment is read only after the toolkit has been started again on the changed
  // display.
  StartToolkit();
  EXPECT_EQ(VideoSegment(), 0xB000);
}

TEST_F(OutputTest, CursorOnAndOff) {
  ShowCursor(false);
  EXPECT_FALSE(console::Cursor().visible);
  ShowCursor(true);
  EXPECT_TRUE(console::Cursor().visible);
}

TEST_F(OutputTest, BeepSoundsForTheWholeDuration) {
  Beep(1840, 50);
  ASSERT_EQ(dev.tones.size(), 1u);
  EXPECT_EQ(dev.tones[0].hertz, 1840);
  EXPECT_EQ(dev.tones[0].milliseconds, 50);
}

TEST_F(OutputTest, PutGlyphsShowsControlCodesAtAbsoluteCellsKeepingColours) {
  SetColors(14, 1);
  WriteAt(1, 1, "......");
  SetWindow(10, 5, 20, 8);
  SetColors(4, 4);
  // The length is needed because of the zero byte, which would end the string early. The octal
  // escape stops before the A, as that is no octal digit.
  PutGlyphs(1, 1, std::string("\x07\x08\x0A\x0D\0A", 6));
  EXPECT_EQ(TextAt(1, 1, 6), "•◘◙♪ A");
  // The dots were written in 0x1E; the current colours 4 on 4 must not reach the cells.
  for (int column = 1; column <= 6; ++column) EXPECT_EQ(AttrAt(column, 1), 0x1E);
  EXPECT_EQ(dev.bells, 0);
  // The cursor ends on the last glyph, not behind it.
  EXPECT_EQ(console::Cursor().column, 6);
  EXPECT_EQ(console::Cursor().row, 1);
}

}  // namespace
}  // namespace zifra::toolkit
