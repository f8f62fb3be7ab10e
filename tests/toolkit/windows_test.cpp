/*
 * Opens windows and draws boxes on the test console, then reads characters and attributes back
 * cell by cell. OpenWindow takes the corners of the inside, with the frame one cell further out,
 * and its background before its foreground, whereas SetColors takes the foreground first. An
 * attribute is background * 16 + foreground. Shadow tests must fill the desktop before opening a
 * window, because the shadow recolours what already lies there.
 */
#include "toolkit/windows.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/cp437.h"
#include "support/screen.h"
#include "support/toolkit_test.h"
#include "toolkit/output.h"
#include "toolkit/text.h"

namespace zifra::toolkit {
namespace {

namespace console = platform::console;
using test::AttrAt;
using test::CharAt;
using test::RangeHasAttr;
using test::RunEnd;
using test::ScreenRow;
using test::TextAt;

// Dark grey on black.
constexpr std::uint8_t kShadow = 0x08;

// Box characters take several bytes in UTF-8, so the unit repeated is a string; a count of 0 or
// less gives an empty text.
std::string Repeat(const std::string& glyph, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += glyph;
  return text;
}
// Blue on light grey, the same colours as SetColors(1, 7).
constexpr std::uint8_t kDesktop = 0x71;

class WindowsTest : public test::ToolkitTest {
 protected:
  // The base fixture is set up first; shadows are then switched on for each test, so one that
  // turns them off does not affect the next.
  void SetUp() override {
    ToolkitTest::SetUp();
    SetShadowsEnabled(true);
  }

  // The whole screen in the desktop pattern, as the program's desktop looks.
  static void FillDesktop() {
    // Any smaller window is lifted first, so that the loops can address the screen from 1,1 to
    // 80,25.
    FullScreenWindow();
    SetColors(1, 7);
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        console::PutChar(column, row, 176);
        // The attribute byte follows the character byte of its cell. Writing it directly gives the
        // desktop colour whatever PutChar leaves there.
        console::Buffer()[platform::CellOffset(column, row) + 1] = kDesktop;
      }
    }
  }
};

TEST_F(WindowsTest, LargestWindowFillsTheScreenWithoutShadowOrScrolling) {
  FillDesktop();
  // The largest size allowed: the frame takes columns 1 and 80 and rows 1 and 25, which leaves no
  // cell for a shadow. Drawing the corner at 80,25 must not push the screen up.
  OpenWindow(2, 2, 79, 24, 1, 15, true, "");
  EXPECT_EQ(ScreenRow(1), "╔" + Repeat("═", 78) + "╗");
  EXPECT_EQ(TextAt(1, 13, 1), "║");
  EXPECT_EQ(TextAt(80, 13, 1), "║");
  EXPECT_EQ(TextAt(1, 25, 2), "╚═");
  EXPECT_EQ(TextAt(79, 25, 2), "═╝");
  for (int row = 1; row <= 25; ++row) {
    EXPECT_TRUE(RangeHasAttr(1, row, 80, 0x1F)) << "row " << row;
  }
  EXPECT_EQ(TextAt(2, 2, 78), std::string(78, ' '));
}

TEST_F(WindowsTest, LeavesTheInsideAsWindowAndFrameColourOnBackground) {
  OpenWindow(18, 9, 63, 18, 3, 14, false, "");
  // The window stays set to the inside when OpenWindow returns, so the cursor position 1,1 is
  // relative to column 18, row 9.
  console::Rect w = console::Window();
  EXPECT_EQ(w.left, 18);
  EXPECT_EQ(w.top, 9);
  EXPECT_EQ(w.right, 63);
  EXPECT_EQ(w.bottom, 18);
  EXPECT_EQ(console::WhereX(), 1);
  EXPECT_EQ(console::WhereY(), 1);
  // Background 3 and foreground 14 give 3 * 16 + 14 = 0x3E.
  EXPECT_EQ(console::Attribute(), 0x3E);
  EXPECT_EQ(TextAt(17, 8, 2), "┌─");
  EXPECT_EQ(TextAt(63, 19, 2), "─┘");
  EXPECT_TRUE(RangeHasAttr(18, 9, 46, 0x3E)) << "the inside is cleared in the window's colours";
}

// A size OpenWindow must refuse, with the second line of the report it should cause. The numbers
// are reported as passed in, negative ones included.
struct BadSize {
  int left, top, right, bottom;
  const char* numbers;
};

class FatalReportTest : public WindowsTest, public ::testing::WithParamInterface<BadSize> {};

TEST_P(FatalReportTest, EndsTheProgramWithTheReportInRed) {
  const BadSize& size = GetParam();
  FillDesktop();
  // Run reports how the call ended, so the test carries on after the program's end and can inspect
  // the screen.
  RunEnd end = Run(
      [&] { OpenWindow(size.left, size.top, size.right, size.bottom, 1, 15, false, "Te\"st"); });
  ASSERT_EQ(end, RunEnd::kProgramEnded);
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(TextAt(1, 1, 31), "Achtung, Fenstergröße falsch : ");
  EXPECT_EQ(ScreenRow(2),
            std::string(size.numbers) + std::string(80 - std::string(size.numbers).size(), ' '));
  // The quote inside the title is printed as it is, without an escape.
  EXPECT_EQ(TextAt(1, 3, 16), "Head : \"Te\"st\"  ");
  EXPECT_TRUE(RangeHasAttr(1, 1, 30, 0x04));
  // The desktop pattern must be gone below the report: the whole screen is cleared to red on
  // black.
  for (int row = 4; row <= 25; ++row) {
    EXPECT_EQ(ScreenRow(row), std::string(80, ' ')) << "row " << row;
    EXPECT_TRUE(RangeHasAttr(1, row, 80, 0x04)) << "row " << row;
  }
  // The cursor is left on the first free row under the three lines of the report.
  EXPECT_EQ(dev.exit_cursor.column, 1);
  EXPECT_EQ(dev.exit_cursor.row, 4);
  EXPECT_EQ(dev.exit_screen, console::Buffer()) << "the report stays on the screen";
}

// The frame needs one cell around the inside, so columns must lie in 2 to 79 and rows in 2 to 24.
// The first four cases each break one of these limits, the next two end before they start, and the
// last has both a negative column and row 0.
INSTANTIATE_TEST_SUITE_P(
    OutsideTheScreen, FatalReportTest,
    ::testing::Values(
        BadSize{1, 5, 20, 10, "SAnfang : 1 | ZAnfang : 5 | SEnde : 20 | ZEnde : 10"},
        BadSize{5, 1, 20, 10, "SAnfang : 5 | ZAnfang : 1 | SEnde : 20 | ZEnde : 10"},
        BadSize{5, 5, 80, 10, "SAnfang : 5 | ZAnfang : 5 | SEnde : 80 | ZEnde : 10"},
        BadSize{2, 2, 79, 25, "SAnfang : 2 | ZAnfang : 2 | SEnde : 79 | ZEnde : 25"},
        BadSize{30, 5, 29, 10, "SAnfang : 30 | ZAnfang : 5 | SEnde : 29 | ZEnde : 10"},
        BadSize{5, 12, 20, 11, "SAnfang : 5 | ZAnfang : 12 | SEnde : 20 | ZEnde : 11"},
        BadSize{-3, 0, 20, 10, "SAnfang : -3 | ZAnfang : 0 | SEnde : 20 | ZEnde : 10"}));

TEST_F(WindowsTest, ShadowDarkensTheDesktopRightAndBelow) {
  FillDesktop();
  OpenWindow(10, 5, 30, 12, 1, 15, false, "");
  // Right: column right+2 from row top to row bottom+1.
  EXPECT_EQ(AttrAt(32, 4), kDesktop);
  for (int row = 5; row <= 13; ++row) {
    EXPECT_EQ(AttrAt(32, row), kShadow) << "row " << row;
    // Only the attribute changes; the character beneath stays.
    EXPECT_EQ(CharAt(32, row), 176);
  }
  EXPECT_EQ(AttrAt(32, 14), kShadow) << "the corner belongs to the bottom shadow";
  EXPECT_EQ(AttrAt(33, 14), kDesktop);
  // Bottom: row bottom+2 from column left to column right+2.
  EXPECT_EQ(AttrAt(9, 14), kDesktop);
  // Columns 10 to 32 are 23 cells.
  EXPECT_TRUE(RangeHasAttr(10, 14, 23, kShadow));
  EXPECT_EQ(TextAt(10, 14, 23), Repeat("░", 23));
  EXPECT_EQ(AttrAt(31, 13), 0x1F) << "the frame itself is not shadowed";
}

TEST_F(WindowsTest, ShadowReachesTheLastColumnAndRowWithoutScrolling) {
  FillDesktop();
  // The frame ends at column 79 and row 24, so the shadow takes exactly the last column and the
  // last row.
  OpenWindow(60, 10, 78, 23, 1, 15, false, "");
  for (int row = 10; row <= 24; ++row) EXPECT_EQ(AttrAt(80, row), kShadow) << "row " << row;
  EXPECT_TRUE(RangeHasAttr(60, 25, 21, kShadow));
  // Scrolling would have emptied the last row, so the pattern still standing here shows that it
  // stayed in place.
  EXPECT_EQ(CharAt(80, 25), 176);
  EXPECT_TRUE(RangeHasAttr(1, 1, 80, kDesktop)) << "the screen did not scroll";
  EXPECT_EQ(AttrAt(59, 25), kDesktop);
}

TEST_F(WindowsTest, PullDownAtTheRightEdgeHasOnlyABottomShadowToTheLastColumn) {
  FillDesktop();
  // With the frame at column 80 the right shadow would fall on column 81 and is left out. The
  // bottom shadow, which would also reach 81, is cut to columns 60 to 80, 21 cells.
  OpenWindow(60, 3, 79, 9, 7, 0, false, "");
  for (int row = 2; row <= 10; ++row) EXPECT_NE(AttrAt(80, row), kShadow) << "row " << row;
  EXPECT_EQ(AttrAt(59, 11), kDesktop);
  EXPECT_TRUE(RangeHasAttr(60, 11, 21, kShadow));
  // In the buffer this cell directly follows column 80 of row 11, so a shadow one cell too long
  // would show up here.
  EXPECT_EQ(AttrAt(1, 12), kDesktop) << "the shadow ends at column 80 and goes no further";
  EXPECT_EQ(CharAt(1, 12), 176);
}

TEST_F(WindowsTest, PullDownFromRowThreeIsShadowedFromRowThree) {
  FillDesktop();
  OpenWindow(5, 3, 20, 8, 7, 0, false, "");
  // Row 2 holds the top of the frame; the shadow starts one row lower, level with the inside.
  EXPECT_EQ(AttrAt(22, 2), kDesktop);
  EXPECT_EQ(AttrAt(22, 3), kShadow);
  EXPECT_TRUE(RangeHasAttr(5, 10, 18, kShadow));
  EXPECT_EQ(AttrAt(5, 9), 0x70) << "the bottom shadow lies one row below the frame";
}

TEST_F(WindowsTest, NoShadowWhileShadowsAreOff) {
  FillDesktop();
  SetShadowsEnabled(false);
  OpenWindow(10, 5, 30, 12, 1, 15, false, "");
  EXPECT_EQ(AttrAt(32, 8), kDesktop);
  EXPECT_TRUE(RangeHasAttr(10, 14, 23, kDesktop));
}

TEST_F(WindowsTest, ShadowOverControlCodesShowsTheirGlyphsAndActsOnNone) {
  FillDesktop();
  // Codes 7 to 13 along the bottom shadow row, then a window above them.
  for (int code = 7; code <= 13; ++code)
    console::PutChar(10 + code, 14, static_cast<std::uint8_t>(code));
  console::PutChar(32, 6, 10);
  console::PutChar(32, 7, 13);
  OpenWindow(10, 5, 30, 12, 1, 15, false, "");
  for (int code = 7; code <= 13; ++code) {
    EXPECT_EQ(CharAt(10 + code, 14), code);
    EXPECT_EQ(AttrAt(10 + code, 14), kShadow) << "code " << code;
  }
  // Seven cells of pattern before the codes and nine after them make up the 23 of the shadow.
  EXPECT_EQ(TextAt(10, 14, 23), Repeat("░", 7) + "•◘○◙♂♀♪" + Repeat("░", 9));
  EXPECT_EQ(CharAt(32, 6), 10);
  EXPECT_EQ(CharAt(32, 7), 13);
  EXPECT_EQ(AttrAt(32, 6), kShadow);
  EXPECT_EQ(AttrAt(32, 7), kShadow);
  EXPECT_EQ(dev.bells, 0);
}

TEST_F(WindowsTest, MonochromeShadowIsGreenOnBlackExceptForControlCodes) {
  dev.SetMonochrome(true);
  FillDesktop();
  console::PutChar(15, 14, 10);
  OpenWindow(10, 5, 30, 12, 7, 0, false, "");
  EXPECT_EQ(AttrAt(14, 14), 0x02);
  EXPECT_EQ(AttrAt(32, 8), 0x02);
  // A cell holding a control code gets the same attribute as on a colour screen, while its
  // neighbour at column 14 turns green.
  EXPECT_EQ(AttrAt(15, 14), kShadow);
  EXPECT_EQ(CharAt(15, 14), 10);
}

TEST_F(WindowsTest, ShadowCopiesWhatLiesBeneathBeforeTheWindowIsDrawn) {
  FillDesktop();
  OpenWindow(10, 5, 30, 12, 1, 15, false, "");
  // The right shadow of this window falls on column 31, exactly where the first window has its
  // frame.
  OpenWindow(12, 7, 29, 10, 4, 15, true, "");
  EXPECT_EQ(TextAt(31, 7, 1), "│") << "the first window's frame shows through the shadow";
  EXPECT_EQ(AttrAt(31, 7), kShadow);
  EXPECT_EQ(AttrAt(30, 8), 0x4F) << "the new window's frame";
}

TEST_F(WindowsTest, TitleIsCentredBetweenJunctionsOnGreen) {
  // The title starts at left + (right - left - length) / 2, rounded down: (45 - 9) / 2 = 18 gives
  // column 36, with the junctions at 35 and 45.
  OpenWindow(18, 9, 63, 18, 1, 15, false, " Das war ");
  EXPECT_EQ(TextAt(34, 8, 13), "─┤ Das war ├─");
  EXPECT_EQ(AttrAt(35, 8), 0x1F);
  EXPECT_TRUE(RangeHasAttr(36, 8, 9, 0x2F));
  EXPECT_EQ(AttrAt(45, 8), 0x1F);
  // The green background is for the title alone; later output uses the window's colours again.
  EXPECT_EQ(console::Attribute(), 0x1F);
}

TEST_F(WindowsTest, DoubleFrameTitleJunctions) {
  OpenWindow(18, 9, 63, 18, 1, 15, true, " Das war ");
  EXPECT_EQ(TextAt(35, 8, 11), "╡ Das war ╞");
}

TEST_F(WindowsTest, TitleThatDoesNotFitIsLeftOut) {
  // A title must be shorter than right - left. Here both are 8, so it is dropped; in the last
  // window below the difference is 9 and it is drawn.
  OpenWindow(10, 5, 18, 8, 1, 15, false, "12345678");  // length = right - left
  EXPECT_EQ(TextAt(9, 4, 11), "┌─────────┐");
  OpenWindow(40, 5, 40, 8, 1, 15, false, "x");
  EXPECT_EQ(TextAt(39, 4, 3), "┌─┐") << "a one-column window never shows a title";
  OpenWindow(10, 15, 19, 18, 1, 15, false, "12345678");
  EXPECT_EQ(TextAt(9, 14, 12), "┤12345678├─┐") << "the left junction falls on the corner";
}

class DrawBoxTest : public test::ToolkitTest {};

TEST_F(DrawBoxTest, DividersOnlyOnRowsInsideTheBoxAndAboveItsBottom) {
  // DrawBox counts within the current window, so a window away from the corner shows whether the
  // offset is applied.
  SetWindow(11, 3, 70, 22);
  SetColors(7, 3);
  // Of the five rows only 5 gets a divider: 1 and 2 lie above the inside, 9 is its bottom row and
  // 12 is beyond the box.
  DrawBox(3, 3, 10, 9, 14, {1, 2, 5, 9, 12}, false, "");
  // Relative row r is absolute row r + 2, relative column c is absolute column c + 10.
  EXPECT_EQ(TextAt(12, 4, 10), "┌────────┐");
  EXPECT_EQ(TextAt(12, 7, 10), "├────────┤");
  EXPECT_EQ(TextAt(12, 11, 10), "│        │") << "bottom row 9 gets no divider";
  EXPECT_EQ(TextAt(12, 12, 10), "└────────┘");
  EXPECT_EQ(TextAt(12, 5, 10), "│        │");
  EXPECT_EQ(AttrAt(12, 7), 0x3E) << "only the foreground changes";
  EXPECT_EQ(AttrAt(12, 12), 0x3E);
  // Clearing with the current colours would have left 0x37 here.
  EXPECT_EQ(AttrAt(13, 5), 0x07) << "nothing inside is cleared";
}

TEST_F(DrawBoxTest, DoubleFrameDividerJunctionsAndTitleWithoutJunctions) {
  SetColors(7, 1);
  DrawBox(3, 3, 12, 8, 15, {5}, true, "Titel");
  // Unlike a window's title, this one starts right after the corner and takes the frame's colours.
  EXPECT_EQ(TextAt(2, 2, 12), "╔Titel═════╗");
  EXPECT_EQ(TextAt(2, 5, 12), "╟──────────╢");
  EXPECT_EQ(TextAt(2, 9, 12), "╚══════════╝");
  EXPECT_TRUE(RangeHasAttr(2, 2, 12, 0x1F));
}

TEST_F(DrawBoxTest, BlinkingFrameColourKeepsTheBackground) {
  SetColors(7, 5);
  // 142 is 14 plus the blink bit 128. With background 5 that makes 0x5E + 0x80 = 0xDE.
  DrawBox(3, 3, 4, 4, 142, {}, false, "");
  EXPECT_EQ(AttrAt(2, 2), 0xDE);
}

}  // namespace
}  // namespace zifra::toolkit
