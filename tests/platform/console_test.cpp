/*
 * Checks the text console by writing through its functions and reading the screen cells back with
 * CharAt, AttrAt and TextAt. The readers take absolute 1-based coordinates, column first, while
 * GotoXY, WhereX and WhereY count from the top-left corner of the window. Window, attribute and
 * cursor are state kept between calls, so the order of the calls matters: SetWindow homes the
 * cursor, and Write uses the attribute set last.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "support/screen.h"
#include "support/toolkit_test.h"

namespace zifra::platform::console {
namespace {

using test::AttrAt;
using test::CharAt;
using test::TextAt;

class ConsoleTest : public zifra::test::ToolkitTest {};

TEST_F(ConsoleTest, TextModeClearsToNormalColoursWithFullWindow) {
  SetAttribute(0x1F);
  SetWindow(Rect{10, 10, 20, 12});
  Write("x");
  SetTextMode(7);
  EXPECT_EQ(TextMode(), 7);
  EXPECT_EQ(Attribute(), kNormalAttribute);
  // This is the cell where x landed, because setting the window put the cursor on its corner. A
  // blank here shows that the mode change cleared the screen as well as resetting the window.
  EXPECT_EQ(CharAt(10, 10), ' ');
  EXPECT_EQ(AttrAt(10, 10), kNormalAttribute);
  Rect w = Window();
  EXPECT_EQ(w.left, 1);
  EXPECT_EQ(w.right, 80);
  EXPECT_EQ(w.bottom, 25);
  EXPECT_TRUE(Cursor().visible);
}

TEST_F(ConsoleTest, PositionsAreRelativeToTheWindowAndOutsideGotoIsIgnored) {
  SetWindow(Rect{11, 6, 30, 10});
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
  // Column 3 of a window starting at column 11 is screen column 11 + 3 - 1 = 13, and row 2 is
  // screen row 7. The window has 20 columns and 5 rows, so the next three moves fall just outside
  // it.
  GotoXY(3, 2);
  GotoXY(21, 1);  // one column past the window
  GotoXY(1, 6);
  GotoXY(0, 1);
  EXPECT_EQ(WhereX(), 3);
  EXPECT_EQ(WhereY(), 2);
  Write("AB");
  EXPECT_EQ(TextAt(13, 7, 2), "AB");
  EXPECT_EQ(WhereX(), 5);
}

TEST_F(ConsoleTest, WritingWrapsAtTheWindowEdgeAndScrollsOnlyTheWindow) {
  SetAttribute(0x07);
  PutChar(1, 1, 'Q');
  SetAttribute(0x1E);
  SetWindow(Rect{5, 1, 7, 2});
  Write("abcdefg");  // three per row: abc, def, then g scrolls
  EXPECT_EQ(TextAt(5, 1, 3), "def");
  EXPECT_EQ(TextAt(5, 2, 3), "g  ");
  EXPECT_EQ(AttrAt(7, 2), 0x1E) << "the new bottom row is blank in the current attribute";
  EXPECT_EQ(CharAt(1, 1), 'Q') << "cells outside the window stay";
  EXPECT_EQ(CharAt(8, 1), ' ');
}

TEST_F(ConsoleTest, ControlCodesActAndOtherLowCodesShowTheirGlyph) {
  SetWindow(Rect{1, 1, 80, 25});
  GotoXY(5, 3);
  // The literal is cut after \x08 because a hex escape takes in the hex digits that follow, so
  // \x08c would become one character.
  Write(
      std::string("ab\x08"
                  "c\r"
                  "d\n"
                  "e\x01\x09\x0B\x1B",
                  12));
  // Backspace steps from column 7 to 6, so c replaces b. The carriage return then goes to column
  // 1, where d is written, leaving three blanks before a.
  EXPECT_EQ(TextAt(1, 3, 8), "d   ac  ");
  // Line feed keeps the column: after "\r" "d" the cursor was at column 2.
  EXPECT_EQ(TextAt(2, 4, 5), "e☺○♂←");
  EXPECT_EQ(dev.bells, 0);
  Write("\x07");
  EXPECT_EQ(dev.bells, 1);
  EXPECT_EQ(TextAt(7, 4, 1), " ") << "the bell writes nothing";
}

TEST_F(ConsoleTest, BackspaceStopsAtTheWindowsLeftEdge) {
  SetWindow(Rect{10, 5, 20, 6});
  Write("\x08\x08X");
  EXPECT_EQ(CharAt(10, 5), 'X');
}

TEST_F(ConsoleTest, LastScreenCellScrollsUnlessTheCornerIsMovedPastTheScreen) {
  SetWindow(Rect{1, 1, 80, 25});
  PutChar(1, 1, 'T');
  GotoXY(80, 25);
  Write("Z");
  EXPECT_EQ(CharAt(1, 1), ' ') << "writing the last cell scrolls the full-screen window";
  EXPECT_EQ(CharAt(80, 24), 'Z');

  PutChar(1, 1, 'T');
  GotoXY(80, 25);
  // With the corner one column and one row past the screen, cell (80, 25) is no longer the last of
  // the window, so writing it does not scroll.
  SetLowerRight(81, 26);
  Write("Z");
  SetLowerRight(80, 25);
  EXPECT_EQ(CharAt(1, 1), 'T');
  EXPECT_EQ(CharAt(80, 25), 'Z');
}

TEST_F(ConsoleTest, ClearFillsTheWindowWithTheCurrentAttribute) {
  SetWindow(Rect{2, 2, 3, 3});
  SetAttribute(0x4F);
  Write("xyz");
  ClearWindow();
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 1);
  for (int row = 2; row <= 3; ++row) {
    EXPECT_EQ(TextAt(2, row, 2), "  ");
    EXPECT_EQ(AttrAt(3, row), 0x4F);
  }
  EXPECT_EQ(AttrAt(4, 2), kNormalAttribute);
}

TEST_F(ConsoleTest, PutCharKeepsTheAttributeAndCellsOffScreenAreIgnored) {
  SetAttribute(0x2A);
  GotoXY(4, 4);
  Write("a");
  // Code 13 is stored as a glyph here, whereas Write treats it as a carriage return.
  PutChar(4, 4, 13);
  EXPECT_EQ(CharAt(4, 4), 13);
  EXPECT_EQ(AttrAt(4, 4), 0x2A);
  PutChar(81, 1, 'x');
  PutChar(1, 26, 'x');
  EXPECT_EQ(CharAt(81, 1), 0);
}

TEST_F(ConsoleTest, WindowsThatDoNotFitAreIgnored) {
  SetWindow(Rect{5, 5, 10, 10});
  // The first has a left edge below 1, the second a right edge left of its left edge, and the last
  // two reach two cells past the 80x25 screen.
  for (Rect bad : {Rect{0, 1, 10, 10}, Rect{5, 5, 4, 10}, Rect{1, 1, 82, 25}, Rect{1, 1, 80, 27}}) {
    SetWindow(bad);
    EXPECT_EQ(Window().left, 5);
    EXPECT_EQ(Window().bottom, 10);
  }
}

TEST_F(ConsoleTest, CursorShapeDecidesVisibility) {
  struct Case {
    std::uint16_t shape;
    bool visible;
  } cases[] = {{0x1011, true}, {0x1700, false}, {0x2000, false}, {0x0607, true}};
  for (const Case& c : cases) {
    SetCursorShape(c.shape);
    EXPECT_EQ(Cursor().visible, c.visible) << std::hex << c.shape;
  }
  // A shape shown as visible above, so that only the position can hide the cursor.
  SetCursorShape(0x0607);
  SetCursorAbsolute(81, 25);
  EXPECT_FALSE(Cursor().visible) << "a cursor past the screen is not shown";
}

}  // namespace
}  // namespace zifra::platform::console
