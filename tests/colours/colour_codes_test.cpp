/*
 * Runs the colour code tool with queued keys and clicks and checks the screen it leaves. The grid
 * has 4 rows of 8 swatches: the upper two rows stand for the values 0 to 15, the lower two for
 * their blinking forms 128 to 143. Cell index and colour value therefore differ from the third row
 * on, and the tests convert between them. A marker is a drawn frame that shares its edges with its
 * neighbours, so the tests check that it is complete and also count white frame cells to find
 * remains of an old one.
 */
#include "colours/colour_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "colours/colour_tool_test.h"
#include "colours/grid_moves.h"
#include "platform/platform.h"
#include "shell/main_loop.h"
#include "support/bios_keys.h"
#include "support/screen.h"

namespace zifra::colours {
namespace {

namespace keys = test::keys;
using test::AttrAt;
using test::RunEnd;
using test::ScreenDump;
using test::TextAt;

// Colour scheme: values blue on cyan, text and swatches on light grey, box yellow.
constexpr std::uint8_t kValueAttr = 0x31;
// White, 15, on light grey, 7, the same attribute that the window's cleared inside has.
constexpr std::uint8_t kMarkerAttr = 0x7F;

// The fields as they stand on the screen, padding included. foreground and background hold the
// boxes [X] or [ ], blinking holds Ja or Nein.
struct Values {
  std::string name, decimal, hex, foreground, background, blinking;
  bool operator==(const Values&) const = default;
};

// Used by GoogleTest when a comparison fails; the padded texts are quoted so that their blanks can
// be seen.
std::ostream& operator<<(std::ostream& out, const Values& v) {
  return out << '"' << v.name << "\" \"" << v.decimal << "\" \"" << v.hex << "\" " << v.foreground
             << ' ' << v.background << " \"" << v.blinking << '"';
}

// The window's inside starts at screen column 5, row 4; the swatch of grid cell (r, c) is at
// window column 8c - 3, row 2r + 2, and its marker frame one cell around it.
int MarkerLeft(Cell c) {
  // Window column 8c - 3 is screen column 8c + 1, and the frame begins one to its left. Its width
  // of 9 makes the right edge of one cell the left edge of the next.
  return 8 * c.column;
}
int MarkerTop(Cell c) {
  // Window row 2r + 2 is screen row 2r + 5, and the frame starts one above. The bottom edge of a
  // cell is also the top edge of the cell below.
  return 2 * c.row + 4;
}

// Holds the screen readers that the move and random tests inherit. Whether the marker is right
// takes two checks together: MarkerWhite for the expected cell and a count of 20 for the whole
// area.
class ColorCodesTest : public ColourToolTest {
 protected:
  void Open(const std::vector<std::uint16_t>& pressed) { OpenTool(ShowColorCodes, pressed); }

  static Values Shown() {
    return Values{TextAt(15, 16, 17), TextAt(45, 16, 5), TextAt(69, 16, 4),
                  TextAt(31, 18, 3),  TextAt(50, 18, 3), TextAt(67, 18, 6)};
  }

  // The window's inside is cleared white on grey and the white swatch is white on grey too, so
  // a marker cell is told by its frame character.
  static bool WhiteFrameAt(int column, int row) {
    std::uint8_t code = test::CharAt(column, row);
    // The attribute alone cannot decide: cleared cells hold a blank and the white swatch holds the
    // full block, code 219, in the same colours.
    return AttrAt(column, row) == kMarkerAttr && code != ' ' && code != 219;
  }

  // True only if the whole frame is there: two rows of 9 cells and one cell at each side between
  // them, 20 in all.
  static bool MarkerWhite(Cell c) {
    int left = MarkerLeft(c);
    int top = MarkerTop(c);
    for (int column = left; column <= left + 8; ++column) {
      if (!WhiteFrameAt(column, top) || !WhiteFrameAt(column, top + 2)) return false;
    }
    return WhiteFrameAt(left, top + 1) && WhiteFrameAt(left + 8, top + 1);
  }

  // White frame cells over the whole swatch area: one marker has 20.
  static int WhiteFrameCells() {
    int count = 0;
    // Rows 6 to 14 and columns 8 to 72 reach from the top left corner of the frame at cell (1,1)
    // to the bottom right corner of the one at (4,8).
    for (int row = 6; row <= 14; ++row) {
      for (int column = 8; column <= 72; ++column) count += WhiteFrameAt(column, row) ? 1 : 0;
    }
    return count;
  }
};

TEST_F(ColorCodesTest, OpensOnBlackWithTheWholeScreen) {
  Open({});
  EXPECT_EQ(TextAt(34, 3, 13), " Farbencodes ");
  EXPECT_EQ(TextAt(1, 25, 42), " Zeigt Näheres über die gewählte Farbe an ");
  EXPECT_EQ(TextAt(8, 16, 60), "Name :  Schwarz          │ Dezimal :    0      Hexadezimal :");
  EXPECT_EQ(TextAt(8, 18, 65), "Erlaubt im Vordergrund [X] u. Hintergrund [X] │ Blinkend :  Nein ");
  EXPECT_EQ(TextAt(8, 20, 62), "[Positionierungstasten] zur Steuerung, [F2] für Zufallsfarbe, ");
  EXPECT_EQ(TextAt(8, 21, 19), "mit [ESC] ins Menü.");
  EXPECT_EQ(Shown(), (Values{" Schwarz         ", "   0 ", "  0 ", "[X]", "[X]", " Nein "}));
  EXPECT_TRUE(test::RangeHasAttr(15, 16, 17, kValueAttr));
  EXPECT_TRUE(test::RangeHasAttr(67, 18, 6, kValueAttr));
  EXPECT_TRUE(MarkerWhite(Cell{1, 1}));
  EXPECT_EQ(WhiteFrameCells(), 20);
}

TEST_F(ColorCodesTest, InnerBoxWithDividersAndJunctions) {
  Open({});
  EXPECT_EQ(TextAt(6, 5, 3), "┌──");
  EXPECT_EQ(test::Picture(6, 15, 69, 5),
            "├──────────────────────────┬────────────────────────────────────────┤\n"
            "│ Name :  Schwarz          │ Dezimal :    0      Hexadezimal :   0  │\n"
            "├──────────────────────────┴────────────────────┬───────────────────┤\n"
            "│ Erlaubt im Vordergrund [X] u. Hintergrund [X] │ Blinkend :  Nein  │\n"
            "└───────────────────────────────────────────────┴───────────────────┘\n");
  // The two vertical dividers, after the name and after the background box, are yellow on light
  // grey.
  EXPECT_EQ(AttrAt(33, 16), 0x7E);
  EXPECT_EQ(AttrAt(54, 18), 0x7E);
}

TEST_F(ColorCodesTest, SwatchesShowTheirValueAndTheLowerRowsBlink) {
  Open({});
  for (int index = 0; index < 32; ++index) {
    Cell c{index / 8 + 1, index % 8 + 1};
    // Index 17, the second swatch of row 3, stands for 128 + 17 - 16 = 129.
    int value = index < 16 ? index : 128 + index - 16;
    // Keeps the blink bit and the foreground and puts in light grey as background: 129 is 0x81 and
    // becomes 0xF1.
    std::uint8_t attribute = static_cast<std::uint8_t>((value & 0x8F) | 0x70);
    EXPECT_EQ(TextAt(MarkerLeft(c) + 1, MarkerTop(c) + 1, 7), "███████") << index;
    EXPECT_TRUE(test::RangeHasAttr(MarkerLeft(c) + 1, MarkerTop(c) + 1, 7, attribute)) << index;
  }
}

// Keys pressed from the opening cell (1,1), the cell they must mark and the full set of fields
// shown for it.
struct MoveCase {
  const char* name;
  std::vector<std::uint16_t> keys;
  Cell cell;
  Values values;
};

// Names the case in GoogleTest's output in place of its raw contents.
void PrintTo(const MoveCase& c, std::ostream* out) {
  *out << c.name;
}

class ColorCodesMoveTest : public ColorCodesTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ColorCodesMoveTest, MarksTheCellAndShowsItsValue) {
  const MoveCase& c = GetParam();
  Open(c.keys);
  EXPECT_EQ(Shown(), c.values);
  EXPECT_TRUE(MarkerWhite(c.cell)) << ScreenDump();
  // Together with the line above, 20 cells mean that this frame is the only one; any unshared cell
  // left from an old frame would raise the count.
  EXPECT_EQ(WhiteFrameCells(), 20) << "the previous marker is erased";
}

// Expected fields for the cells the moves end on. The background box is ticked for 7 but not for 8
// or for the blinking values, while the foreground box is ticked in all of them.
const Values kBlack{" Schwarz         ", "   0 ", "  0 ", "[X]", "[X]", " Nein "};
const Values kBlinkingBlack{" Schwarz         ", " 128 ", " 80 ", "[X]", "[ ]", " Ja   "};
const Values kLightGrey{" Hellgrau        ", "   7 ", "  7 ", "[X]", "[X]", " Nein "};
const Values kDarkGrey{" Dunkelgrau      ", "   8 ", "  8 ", "[X]", "[ ]", " Nein "};
const Values kBlinkingWhite{" Weiß            ", " 143 ", " 8F ", "[X]", "[ ]", " Ja   "};
const Values kBlinkingLightBlue{" Hellblau        ", " 137 ", " 89 ", "[X]", "[ ]", " Ja   "};
const Values kBlinkingDarkGrey{" Dunkelgrau      ", " 136 ", " 88 ", "[X]", "[ ]", " Ja   "};
const Values kBlinkingBlue{" Blau            ", " 129 ", " 81 ", "[X]", "[ ]", " Ja   "};

// PgUp goes to the end of the row and PgDn to its start, and both stay put when already there.
// Left and Right run on across row ends, Up and Down wrap within the column. Two steps down from 0
// pass 8 and reach 128, since the third row starts the blinking values.
INSTANTIATE_TEST_SUITE_P(
    Keys, ColorCodesMoveTest,
    ::testing::Values(
        MoveCase{
            "DownTwiceReachesBlinkingBlack", {keys::kDown, keys::kDown}, {3, 1}, kBlinkingBlack},
        MoveCase{"SevenIsTheLastBackground", {keys::kPgUp}, {1, 8}, kLightGrey},
        MoveCase{"EightIsNoBackground", {keys::kDown}, {2, 1}, kDarkGrey},
        MoveCase{"RightOnARowEndGoesToTheNextRow", {keys::kPgUp, keys::kRight}, {2, 1}, kDarkGrey},
        MoveCase{"LeftOnARowStartGoesToThePreviousRowEnd",
                 {keys::kDown, keys::kLeft},
                 {1, 8},
                 kLightGrey},
        MoveCase{"LeftOnTheFirstCellWrapsToTheLast", {keys::kLeft}, {4, 8}, kBlinkingWhite},
        MoveCase{"RightOnTheLastCellWrapsToTheFirst", {keys::kEnd, keys::kRight}, {1, 1}, kBlack},
        MoveCase{"DownOnTheLastRowWrapsInItsColumn",
                 {keys::kRight, keys::kDown, keys::kDown, keys::kDown, keys::kDown},
                 {1, 2},
                 Values{" Blau            ", "   1 ", "  1 ", "[X]", "[X]", " Nein "}},
        MoveCase{"UpOnTheFirstRowWrapsInItsColumn",
                 {keys::kRight, keys::kUp},
                 {4, 2},
                 kBlinkingLightBlue},
        MoveCase{"PgUpOnTheLastColumnStays", {keys::kEnd, keys::kPgUp}, {4, 8}, kBlinkingWhite},
        MoveCase{"PgDnOnTheFirstColumnStays", {keys::kPgDn}, {1, 1}, kBlack},
        MoveCase{"PgDnGoesToTheRowStart", {keys::kEnd, keys::kPgDn}, {4, 1}, kBlinkingDarkGrey},
        MoveCase{"HomeGoesToTheFirstCell", {keys::kEnd, keys::kHome}, {1, 1}, kBlack},
        MoveCase{"TypedAndOtherKeysChangeNothing",
                 {keys::kDown, keys::kDown, keys::kRight, 'H', 'P', keys::kF1, keys::kEnter},
                 {3, 2},
                 kBlinkingBlue}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

// Two kinds of input are queued: normal keys, and type-ahead that arrives while the first Down is
// being handled. Only Down and the two Rights may count, giving cell (2,3) and value 10; with the
// type-ahead kept, the marker would end on cell (3,4).
TEST_F(ColorCodesTest, KeysTypedDuringTheRedrawAreDropped) {
  dev.PushKey(keys::kDown);
  dev.PushTypeAhead(keys::kDown);
  dev.PushTypeAhead(keys::kRight);
  Open({keys::kRight, keys::kRight});
  EXPECT_EQ(Shown(), (Values{" Hellgrün        ", "  10 ", "  A ", "[X]", "[ ]", " Nein "}));
  EXPECT_TRUE(MarkerWhite(Cell{2, 3}));
}

// F2 draws from the program's generator; the tool runs with a known seed after start-up.
class RandomColorTest : public ColorCodesTest {
 protected:
  // A seed whose first draw is 0, and the second draw that follows it.
  static std::pair<std::uint32_t, int> SeedDrawingZeroFirst() {
    // Tries seeds upward without a limit and stops at the first that draws 0. The second number is
    // taken straight after it, with no new seeding, so it is the one the tool gets on drawing
    // again.
    for (std::uint32_t seed = 1;; ++seed) {
      platform::Randomize(seed);
      if (platform::Random(32) == 0) return {seed, platform::Random(32)};
    }
  }

  int MarkedAfterF2(std::uint32_t seed) {
    dev.PushKey(keys::kF2);
    dev.PushStop();
    // The seed is set inside the run, directly before the tool starts, so that the tool's draws
    // begin where the test's own did.
    EXPECT_EQ(RunTool([&] {
                platform::Randomize(seed);
                ShowColorCodes();
              }),
              RunEnd::kStopped);
    int value = std::stoi(Shown().decimal);
    // Turns the value shown back into a cell index to compare with a draw from 0 to 31: 137
    // becomes 25, while values below 128 are their own index.
    return value < 128 ? value : value - 128 + 16;
  }
};

TEST_F(RandomColorTest, F2MarksTheDrawnCell) {
  platform::Randomize(5);
  int first = platform::Random(32);
  // A first draw of 0 would make the tool draw again, so this test needs a seed that starts with
  // another number.
  ASSERT_NE(first, 0);
  EXPECT_EQ(MarkedAfterF2(5), first);
  EXPECT_TRUE(MarkerWhite(Cell{first / 8 + 1, first % 8 + 1}));
}

TEST_F(RandomColorTest, ADrawOfZeroIsDrawnOnceMoreAndKept) {
  auto [seed, second] = SeedDrawingZeroFirst();
  // The second draw is expected whatever its value, without a further attempt.
  EXPECT_EQ(MarkedAfterF2(seed), second);
}

// A click on a cell moves the marker there as the arrow keys would.
TEST_F(ColorCodesTest, AClickOnACellMovesTheMarkerThereAsTheKeysDo) {
  // The swatch at (3,5) is 2 rows down and 4 columns right of the start. The left edge of (1,2) is
  // also the right edge of (1,1), and a click there goes to (1,2). Button 5 acts as Down wherever
  // the pointer is on the grid's cell, and the frame row between two swatch rows belongs to no
  // cell, so a click on it does nothing.
  ExpectClicksAsKeys(
      keys::kF8,
      {
          {"a swatch",
           MarkerLeft(Cell{3, 5}) + 3,
           MarkerTop(Cell{3, 5}) + 1,
           1,
           {keys::kDown, keys::kDown, keys::kRight, keys::kRight, keys::kRight, keys::kRight}},
          {"the marker's left edge",
           MarkerLeft(Cell{1, 2}),
           MarkerTop(Cell{1, 2}) + 1,
           1,
           {keys::kRight}},
          {"the wheel", MarkerLeft(Cell{2, 2}), MarkerTop(Cell{2, 2}) + 1, 5, {keys::kDown}},
          {"the row between the swatches",
           MarkerLeft(Cell{1, 2}),
           MarkerTop(Cell{1, 2}) + 2,
           1,
           {}},
      });
}

}  // namespace
}  // namespace zifra::colours
