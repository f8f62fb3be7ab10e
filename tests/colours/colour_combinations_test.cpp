/*
 * Checks the screen that ShowColorCombinations draws: two boxed panels with a dollar sign in each
 * of the 256 attributes, and the button below them. Open passes no keys, so the screen is read as
 * it was first drawn, and ExpectPanel and ExpectEmptyTail compare a panel cell by cell.
 */
#include "colours/colour_combinations.h"

#include <gtest/gtest.h>

#include "colours/colour_tool_test.h"
#include "support/screen.h"

namespace zifra::colours {
namespace {

using test::AttrAt;
using test::CharAt;
using test::RunEnd;
using test::ScreenDump;
using test::TextAt;

// Panels of 48 columns from screen column 17; the normal one from row 8, the blinking one
// from row 14.
class ColorCombinationsTest : public ColourToolTest {
 protected:
  void Open() { OpenTool(ShowColorCombinations); }

  // 128 signs fill two rows of 48 and 32 cells of a third, up to column 48. Attribute 200 is k =
  // 72 of the lower panel: column 41, row 15.
  static void ExpectPanel(int top, int first_attribute) {
    for (int k = 0; k < 128; ++k) {
      int column = 17 + k % 48;
      int row = top + k / 48;
      EXPECT_EQ(CharAt(column, row), '$') << first_attribute + k;
      EXPECT_EQ(AttrAt(column, row), first_attribute + k) << first_attribute + k;
    }
  }

  // The last 16 cells of a panel's third row are blank in the window's background.
  static void ExpectEmptyTail(int row, std::uint8_t window_background) {
    for (int column = 49; column <= 64; ++column) {
      EXPECT_EQ(CharAt(column, row), ' ') << column;
      // Only the three background bits are compared; the foreground of a blank cannot be seen.
      EXPECT_EQ(AttrAt(column, row) & 0x70, window_background << 4) << column;
    }
  }
};

TEST_F(ColorCombinationsTest, WindowPanelsAndButton) {
  Open();
  EXPECT_EQ(TextAt(35, 5, 10), "╡ Farben ╞");
  EXPECT_EQ(TextAt(15, 7, 24), "┌ Normale Kombinationen ");
  EXPECT_EQ(TextAt(15, 11, 3), "└──");
  EXPECT_EQ(TextAt(64, 11, 3), "──┘");
  EXPECT_EQ(TextAt(15, 13, 26), "┌ Blinkende Kombinationen ");
  EXPECT_EQ(TextAt(66, 17, 1), "┘");
  EXPECT_EQ(AttrAt(15, 7), 0x7E);
  EXPECT_EQ(TextAt(34, 19, 12), "[    OK    ]");
  EXPECT_EQ(AttrAt(35, 19), 0x2F);
  EXPECT_EQ(TextAt(1, 25, 44), " Mit jeder beliebigen [Taste] geht's weiter ");
}

TEST_F(ColorCombinationsTest, EveryAttributeHasItsDollarSign) {
  Open();
  ExpectPanel(8, 0);
  ExpectPanel(14, 128);
  ExpectEmptyTail(10, 7);
  ExpectEmptyTail(16, 7);
  EXPECT_EQ(AttrAt(17, 8), 0x00) << "black on black, invisible but there";
  EXPECT_EQ(CharAt(40, 10), '$');
  // Third row, 24th column: 2 * 48 + 23 = 119, which is 0x77.
  EXPECT_EQ(AttrAt(40, 10), 0x77) << "light grey on light grey";
}

TEST_F(ColorCombinationsTest, OnMonochromeBothPanelBoxesLookAlike) {
  // Has to come before Open, as the tool draws its screen during that call.
  dev.SetMonochrome(true);
  Open();
  ExpectPanel(14, 128);
  ExpectEmptyTail(16, 0);
  EXPECT_EQ(AttrAt(15, 13), AttrAt(15, 7));
  EXPECT_EQ(AttrAt(16, 13), AttrAt(16, 7));
  EXPECT_EQ(AttrAt(66, 17), AttrAt(66, 11));
}

TEST_F(ColorCombinationsTest, AnyKeyAtTheButtonReturns) {
  dev.PushKey('x');
  EXPECT_EQ(RunTool(ShowColorCombinations), RunEnd::kReturned);
}

}  // namespace
}  // namespace zifra::colours
