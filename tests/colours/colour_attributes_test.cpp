/*
 * Drives the colour attribute tool with queued keys and clicks, then judges it by the characters
 * and attributes left on the screen. The grid has 8 rows of 32 cells, one for each attribute from
 * 0 to 255 in reading order. Most tests open the tool with a list of keys, then compare the value
 * fields as one record and check the marker against the expected cell. The coordinate helpers tie
 * cells to screen positions, so a change of the window layout has to be repeated in them and in
 * the fixed positions of the fields.
 */
#include "colours/colour_attributes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "colours/colour_tool_test.h"
#include "colours/grid_moves.h"
#include "platform/platform.h"
#include "support/bios_keys.h"
#include "support/screen.h"

namespace zifra::colours {
namespace {

namespace keys = test::keys;
using test::AttrAt;
using test::CharAt;
using test::RunEnd;
using test::ScreenDump;
using test::TextAt;

// Colour scheme: markers white on the light grey window, values blue on cyan.
constexpr std::uint8_t kMarkerAttr = 0x7F;
constexpr std::uint8_t kValueAttr = 0x31;
// Code page 437 character of the small square, which TextAt returns as ■.
constexpr std::uint8_t kSquare = 254;

// The value fields as read from the screen, with their padding blanks, so a comparison also
// catches a wrong width or alignment. blink holds one letter, J or N.
struct Values {
  std::string decimal, hex, binary, foreground, background;
  std::string foreground_decimal, background_decimal, foreground_hex, background_hex, blink;
  bool operator==(const Values&) const = default;
};

// GoogleTest prints a failed comparison through this operator; the quotes make the padding blanks
// visible.
std::ostream& operator<<(std::ostream& out, const Values& v) {
  return out << '"' << v.decimal << "\" \"" << v.hex << "\" \"" << v.binary << "\" \""
             << v.foreground << "\" \"" << v.background << "\" \"" << v.foreground_decimal
             << "\" \"" << v.background_decimal << "\" \"" << v.foreground_hex << "\" \""
             << v.background_hex << "\" " << v.blink;
}

// The window's inside starts at screen column 4, row 3: the square of grid cell (r, c) is at
// screen column 2c + 8, row r + 5.
int SquareColumn(Cell c) {
  // Rows and columns of a cell count from 1, so the grid's squares span screen columns 10 to 72,
  // with a free column between neighbours for the brackets.
  return 2 * c.column + 8;
}
int SquareRow(Cell c) {
  return c.row + 5;
}
// Inverts the reading order of the grid: 137 / 32 = 4 and 137 % 32 = 9 give row 5, column 10.
Cell CellOfAttribute(int attribute) {
  return Cell{attribute / 32 + 1, attribute % 32 + 1};
}

// Opens the tool for the tests below and reads its fields and marker back from the screen. The
// parameterised fixtures derive from it to use the same helpers.
class ColorAttributesTest : public ColourToolTest {
 protected:
  void Open(const std::vector<std::uint16_t>& pressed) { OpenTool(ShowColorAttributes, pressed); }

  static Values Shown() {
    // The initialisers follow the order of the members in Values. Each width takes in the blanks
    // around a value, so leftovers of a longer earlier text would show up.
    return Values{TextAt(36, 15, 5),  TextAt(49, 15, 4), TextAt(63, 15, 10), TextAt(22, 17, 17),
                  TextAt(22, 18, 17), TextAt(47, 17, 4), TextAt(47, 18, 4),  TextAt(59, 17, 4),
                  TextAt(59, 18, 4),  TextAt(72, 17, 1)};
  }

  // The pointers and brackets stand at the cell, in white, and nowhere else.
  static void ExpectMarkerOnlyAt(Cell c) {
    int column = SquareColumn(c);
    int row = SquareRow(c);
    // The marker has three parts: brackets around the square, an arrow at the left of its row and
    // an arrow above its column.
    EXPECT_EQ(TextAt(column - 1, row, 3), "(■)");
    EXPECT_EQ(AttrAt(column - 1, row), kMarkerAttr);
    EXPECT_EQ(TextAt(8, row, 1), "→");
    EXPECT_EQ(AttrAt(8, row), kMarkerAttr);
    EXPECT_EQ(TextAt(column, 5, 1), "↓");
    EXPECT_EQ(AttrAt(column, 5), kMarkerAttr);
    // Codes 26 and 25 are the right and down arrows. With both found at the cell above, a total of
    // exactly two proves that no old arrow is left on either edge.
    int pointers = 0;
    int brackets = 0;
    for (int r = 6; r <= 13; ++r) pointers += CharAt(8, r) == 26 ? 1 : 0;
    for (int col = 10; col <= 72; ++col) pointers += CharAt(col, 5) == 25 ? 1 : 0;
    for (int r = 6; r <= 13; ++r) {
      // Starts at column 9, one before the first square, because the opening bracket of column 1
      // stands there.
      for (int col = 9; col <= 73; ++col) brackets += CharAt(col, r) == '(' ? 1 : 0;
    }
    EXPECT_EQ(pointers, 2);
    EXPECT_EQ(brackets, 1);
  }
};

// Numbers are right-aligned with a blank behind them, and binary digits have no leading zeros.
const Values kAttributeZero{
    "   0 ", "  0 ", "        0 ", " Schwarz         ", " Schwarz         ", "  0 ", "  0 ",
    "  0 ",  "  0 ", "N"};

TEST_F(ColorAttributesTest, OpensOnAttributeZero) {
  Open({});
  EXPECT_EQ(TextAt(33, 2, 15), " Farbattribute ");
  EXPECT_EQ(TextAt(1, 25, 50), " Zeigt Näheres über das markierte Farbattribut an ");
  EXPECT_EQ(TextAt(8, 15, 55), "Kombination : ■ │ Dezimal :    0   Hex :   0   Binär : ");
  EXPECT_EQ(TextAt(8, 17, 66),
            "Vordergrund :  Schwarz          Dez. :   0  Hex. :   0  Blink : N ");
  EXPECT_EQ(TextAt(8, 18, 54), "Hintergrund :  Schwarz          Dez. :   0  Hex. :   0");
  EXPECT_EQ(TextAt(8, 20, 65), "[Positionierungstasten] zur Steuerung, [F2] für Zufallsattribut, ");
  EXPECT_EQ(TextAt(8, 21, 19), "mit [ESC] ins Menü.");
  EXPECT_EQ(Shown(), kAttributeZero);
  EXPECT_EQ(CharAt(22, 15), kSquare);
  EXPECT_EQ(AttrAt(22, 15), 0x00) << "the sample of attribute 0 is black on black";
  EXPECT_TRUE(test::RangeHasAttr(36, 15, 5, kValueAttr));
  EXPECT_TRUE(test::RangeHasAttr(22, 18, 17, kValueAttr));
  ExpectMarkerOnlyAt(Cell{1, 1});
}

TEST_F(ColorAttributesTest, FrameWithDividersAndJunctions) {
  Open({});
  EXPECT_EQ(TextAt(5, 4, 3), "┌──");
  EXPECT_EQ(test::Picture(5, 14, 71, 6),
            "├──────────────────┬──────────────────────────────────────────────────┤\n"
            "│  Kombination : ■ │ Dezimal :    0   Hex :   0   Binär :         0   │\n"
            "├──────────────────┴──────────────────────────────────────────────────┤\n"
            "│  Vordergrund :  Schwarz          Dez. :   0  Hex. :   0  Blink : N  │\n"
            "│  Hintergrund :  Schwarz          Dez. :   0  Hex. :   0             │\n"
            "└─────────────────────────────────────────────────────────────────────┘\n");
  // Column 24 is the divider after the sample square; 0x7E is yellow on light grey.
  EXPECT_EQ(AttrAt(24, 15), 0x7E);
}

TEST_F(ColorAttributesTest, EverySquareIsWrittenInItsOwnAttribute) {
  Open({});
  // Attribute 0 is left out here; its square is checked where the marker has moved away from it.
  for (int attribute = 1; attribute < 256; ++attribute) {
    Cell c = CellOfAttribute(attribute);
    EXPECT_EQ(CharAt(SquareColumn(c), SquareRow(c)), kSquare) << attribute;
    EXPECT_EQ(AttrAt(SquareColumn(c), SquareRow(c)), attribute) << attribute;
  }
}

TEST_F(ColorAttributesTest, AttributeTwoFiftyFiveDecodesAsBlinkingWhiteOnLightGrey) {
  Open({keys::kEnd});
  // 255 is 128 + 7 * 16 + 15: the top bit blinks, the next three give background 7 and the low
  // four give foreground 15.
  EXPECT_EQ(Shown(), (Values{" 255 ", " FF ", " 11111111 ", " Weiß            ",
                             " Hellgrau        ", " 15 ", "  7 ", "  F ", "  7 ", "J"}));
  EXPECT_EQ(AttrAt(22, 15), 0xFF);
  ExpectMarkerOnlyAt(Cell{8, 32});
}

TEST_F(ColorAttributesTest, TheOldMarkersAreErasedToBlanks) {
  // The marker passes from cell (1,1) over (2,1) to (2,2), so two old positions have to be erased.
  Open({keys::kDown, keys::kRight});
  // An erased arrow leaves character code 0 in its cell.
  EXPECT_EQ(CharAt(8, 6), 0);
  EXPECT_EQ(CharAt(10, 5), 0);
  EXPECT_EQ(TextAt(9, 6, 3), " ■ ");
  EXPECT_EQ(TextAt(9, 7, 3), " ■(") << "the new bracket stands where the old one was";
  EXPECT_EQ(AttrAt(8, 6), kMarkerAttr) << "frame colour on the window background";
  EXPECT_EQ(AttrAt(10, 6), 0x00) << "the square keeps its own attribute";
}

// Keys pressed from the opening position, attribute 0, and the cell they must end on. The name
// becomes part of the test's name, so it has to be unique and made of letters and digits.
struct MoveCase {
  const char* name;
  std::vector<std::uint16_t> keys;
  Cell cell;
};

// Lets GoogleTest show a case by its name instead of dumping its contents.
void PrintTo(const MoveCase& c, std::ostream* out) {
  *out << c.name;
}

class ColorAttributesMoveTest : public ColorAttributesTest,
                                public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ColorAttributesMoveTest, MarksTheCell) {
  const MoveCase& c = GetParam();
  Open(c.keys);
  // The reverse of CellOfAttribute: cell (8,17) gives 7 * 32 + 16 = 240.
  int attribute = (c.cell.row - 1) * 32 + c.cell.column - 1;
  std::string digits = std::to_string(attribute);
  // The field is four places wide plus a blank, so 240 is expected as " 240 " and 0 as "   0 ".
  EXPECT_EQ(Shown().decimal, std::string(4 - digits.size(), ' ') + digits + " ");
  ExpectMarkerOnlyAt(c.cell);
}

// first, then key n times, then last.
std::vector<std::uint16_t> Pressed(std::vector<std::uint16_t> first, std::uint16_t key, int n,
                                   std::uint16_t last) {
  // first is the function's own copy, so it can be extended and returned without touching the
  // caller's list.
  first.insert(first.end(), n, key);
  first.push_back(last);
  return first;
}

// The page keys work in half rows of 16: PgUp goes forward to the next half's start, PgDn back to
// the start of the half before. From 243, PgUp passes 255 and lands on 0; from 4, PgDn lands on
// 240; from 49, it lands on 32.
INSTANTIATE_TEST_SUITE_P(
    Keys, ColorAttributesMoveTest,
    ::testing::Values(
        MoveCase{"PgUpFromTheLastRowsRightHalfWrapsToTheFirstCell",
                 Pressed({keys::kEnd}, keys::kLeft, 12, keys::kPgUp),
                 {1, 1}},
        MoveCase{"PgDnFromTheFirstRowsLeftHalfWrapsToTheLastRow",
                 Pressed({}, keys::kRight, 4, keys::kPgDn),
                 {8, 17}},
        MoveCase{"PgUpInTheLeftHalfGoesToTheRightHalf", {keys::kDown, keys::kPgUp}, {2, 17}},
        MoveCase{"PgDnInTheRightHalfGoesToItsRowStart",
                 {keys::kDown, keys::kPgUp, keys::kRight, keys::kPgDn},
                 {2, 1}},
        MoveCase{"LeftOnTheFirstCellWrapsToTheLast", {keys::kLeft}, {8, 32}},
        MoveCase{"RightOnTheLastCellWrapsToTheFirst", {keys::kEnd, keys::kRight}, {1, 1}},
        MoveCase{
            "RightOnARowEndGoesToTheNextRow", {keys::kLeft, keys::kDown, keys::kRight}, {2, 1}},
        MoveCase{"UpOnTheFirstRowWrapsInItsColumn", {keys::kRight, keys::kUp}, {8, 2}},
        MoveCase{"DownOnTheLastRowWrapsInItsColumn", {keys::kEnd, keys::kDown}, {1, 32}},
        MoveCase{"HomeGoesToTheFirstCell", {keys::kEnd, keys::kHome}, {1, 1}},
        MoveCase{"TypedAndOtherKeysOnlyRefresh",
                 {keys::kDown, 'H', 'P', keys::kEnter, keys::kF1, keys::kIns},
                 {2, 1}}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST_F(ColorAttributesTest, DirectEntryWindowAsksForTheNumber) {
  Open({keys::kTab, '4', '2'});
  EXPECT_EQ(test::Picture(28, 9, 25, 3),
            "┌───┤ Direkteingabe ├───┐\n"
            "│ Dezimalnummer :   42  │\n"
            "└───────────────────────┘\n");
  EXPECT_EQ(TextAt(1, 25, 27), " Gewünschten Wert eingeben ");
  // The typed 42 is not applied before Enter, so the tool still shows 0 behind the entry window.
  EXPECT_EQ(Shown().decimal, "   0 ");
}

// A number as typed, the attribute marked afterwards, and whether the tone sounds. Numbers above
// 255 end on 255 with the tone.
struct EntryCase {
  const char* typed;
  int attribute;
  bool tone;
};

class ColorAttributesEntryTest : public ColorAttributesTest,
                                 public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ColorAttributesEntryTest, MarksTheNumberEntered) {
  const EntryCase& c = GetParam();
  // Starting on 255 means that entering 0 or 137 really has to move the marker.
  std::vector<std::uint16_t> pressed = {keys::kEnd, keys::kTab};
  for (const char* p = c.typed; *p != '\0'; ++p) pressed.push_back(static_cast<std::uint16_t>(*p));
  pressed.push_back(keys::kEnter);
  Open(pressed);
  ExpectMarkerOnlyAt(CellOfAttribute(c.attribute));
  // Comparing with the flag also checks that a number in range does not sound this tone.
  EXPECT_EQ(Tones(1840, 50) > 0, c.tone);
  // The whole screen came back: the grid under the entry window and the tool's help line.
  Cell under{5, 12};
  // Cell (5,12) is at column 32, row 10, inside the area the entry window covered; its attribute
  // is 4 * 32 + 11 = 139.
  EXPECT_EQ(AttrAt(SquareColumn(under), SquareRow(under)), 4 * 32 + 11);
  EXPECT_EQ(TextAt(1, 25, 50), " Zeigt Näheres über das markierte Farbattribut an ");
}

INSTANTIATE_TEST_SUITE_P(Numbers, ColorAttributesEntryTest,
                         ::testing::Values(EntryCase{"256", 255, true}, EntryCase{"999", 255, true},
                                           EntryCase{"0", 0, false}, EntryCase{"137", 137, false}));

TEST_F(ColorAttributesTest, F2MarksTheDrawnAttribute) {
  // The test makes the draw first, then sets the same seed again right before the tool runs, so
  // the tool's first draw from 0 to 255 is the same number.
  platform::Randomize(11);
  int drawn = platform::Random(256);
  dev.PushKey(keys::kF2);
  dev.PushStop();
  ASSERT_EQ(RunTool([] {
              platform::Randomize(11);
              ShowColorAttributes();
            }),
            RunEnd::kStopped);
  ExpectMarkerOnlyAt(CellOfAttribute(drawn));
}

// A click on a cell moves the marker there as the arrow keys would.
TEST_F(ColorAttributesTest, AClickOnACellMovesTheMarkerThereAsTheKeysDo) {
  // Each case gives a name, a screen position, a mouse button and the keys that must have the same
  // effect. Cell (4,20) is 3 rows down and 19 columns right of the start. A bracket position
  // counts as part of its cell, button 4 acts as Up, and an empty key list means the click does
  // nothing.
  ExpectClicksAsKeys(
      keys::kAltF2,
      {
          {"a square", SquareColumn(Cell{4, 20}), SquareRow(Cell{4, 20}), 1,
           [] {
             std::vector<std::uint16_t> moves(3, keys::kDown);
             moves.insert(moves.end(), 19, keys::kRight);
             return moves;
           }()},
          {"the bracket before a square",
           SquareColumn(Cell{1, 2}) - 1,
           SquareRow(Cell{1, 2}),
           1,
           {keys::kRight}},
          {"the wheel", SquareColumn(Cell{1, 1}), SquareRow(Cell{1, 1}), 4, {keys::kUp}},
          {"the labels below", 20, 18, 1, {}},
      });
}

}  // namespace
}  // namespace zifra::colours
