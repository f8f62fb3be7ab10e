/*
 * Opens the character overview with F3, feeds it keys and clicks, and checks the value fields, the
 * grid of 256 codes and the highlight. Input is queued first and the program then runs up to the
 * stop, so the checks see the state after the last key. Shown reads the value fields, while
 * GridColumn and GridRow translate a code into its cell, on which Highlighted and ExpectWholeGrid
 * build. The random tests bypass the menu and run the tool directly, because the generator has to
 * be seeded just before the overview draws from it.
 */
#include "chartools/character_overview.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "shared/program_state.h"
#include "support/bios_keys.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::chartools {
namespace {

namespace keys = test::keys;
using test::AttrAt;
using test::CharAt;
using test::RangeHasAttr;
using test::RunEnd;
using test::ScreenDump;
using test::TextAt;

// Colour scheme: text black on light grey, values blue on cyan, highlight yellow on red.
constexpr std::uint8_t kTextAttr = 0x70;
constexpr std::uint8_t kValueAttr = 0x31;
constexpr std::uint8_t kMarkAttr = 0x4E;

// Filled by position, so Shown and the case tables depend on this order. The texts are whole
// fields with their blanks: decimal 65 is "  65 " and a no is " Nein ".
struct Values {
  std::string glyph, decimal, hex, binary, keyboard, critical;
};

class CharacterOverviewTest : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    dev.AddFile("HANDBUCH.TXT", "Handbuch");
  }

  // F3 from the menu, then the keys already pushed, up to the wait for the next key.
  void OpenWith(const std::function<void()>& push_keys) {
    dev.PushKey(keys::kF3);
    // The callback only queues input; nothing reacts to it until RunProgram, so the screen cannot
    // be checked inside it.
    push_keys();
    dev.PushStop();
    ASSERT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
  }

  // The value fields, which stand at window row 12 and 14 of the window that starts at
  // screen column 5, row 4.
  static Values Shown() {
    return Values{TextAt(19, 15, 1),  TextAt(34, 15, 5), TextAt(48, 15, 4),
                  TextAt(63, 15, 10), TextAt(45, 17, 6), TextAt(67, 17, 6)};
  }

  // The screen column of the glyph of a code in the grid, and its row.
  static int GridColumn(int code) { return 2 * (code % 32 + 1) + 7; }
  // Glyphs stand 2 columns apart, 32 codes to a row: F, code 70, is at column 2 * (6 + 1) + 7 =
  // 21, row 2 + 6 = 8.
  static int GridRow(int code) { return code / 32 + 6; }

  // Every code stands in its cell as a glyph, control codes included.
  static void ExpectWholeGrid() {
    // CharAt gives the stored code, which tells code 0 from a blank (32), while TextAt shows both
    // as a space.
    for (int code = 0; code < 256; ++code) {
      EXPECT_EQ(CharAt(GridColumn(code), GridRow(code)), code) << code;
    }
  }

  static std::string DecimalField(int code) {
    std::string digits = std::to_string(code);
    return std::string(4 - digits.size(), ' ') + digits + " ";
  }

  // The mark spans the glyph and the column on either side, and neighbours share that column: code
  // 0 covers 8 to 10, code 1 covers 10 to 12. Requiring all three cells keeps a neighbour of the
  // marked code from counting as marked.
  static bool Highlighted(int code) {
    return RangeHasAttr(GridColumn(code) - 1, GridRow(code), 3, kMarkAttr);
  }
};

void ExpectValues(const Values& got, const Values& want, const std::string& what) {
  EXPECT_EQ(got.glyph, want.glyph) << what;
  EXPECT_EQ(got.decimal, want.decimal) << what;
  EXPECT_EQ(got.hex, want.hex) << what;
  EXPECT_EQ(got.binary, want.binary) << what;
  EXPECT_EQ(got.keyboard, want.keyboard) << what;
  EXPECT_EQ(got.critical, want.critical) << what;
}

TEST_F(CharacterOverviewTest, OpensOnCharacterZero) {
  OpenWith([] {});
  EXPECT_EQ(TextAt(32, 3, 16), " Kombiübersicht ");
  EXPECT_EQ(TextAt(1, 25, 43), " Zeigt nähere Daten aller ASCII-Zeichen an ");
  EXPECT_EQ(TextAt(8, 15, 65), "Zeichen :     │ Dezimal :    0    Hex :   0    Binär :         0 ");
  EXPECT_EQ(TextAt(8, 17, 65), "Zeichen auf der Tastatur vorhanden :  Nein  │ Bedenklich :  Nein ");
  EXPECT_EQ(TextAt(8, 21, 63), "springt der Cursor zu deren ASCII- Zeichen. Mit [ESC] ins Menü.");
  ExpectValues(Shown(), {" ", "   0 ", "  0 ", "        0 ", " Nein ", " Nein "}, "code 0");
  EXPECT_TRUE(RangeHasAttr(18, 15, 3, kValueAttr));
  EXPECT_TRUE(RangeHasAttr(34, 15, 5, kValueAttr));
  EXPECT_TRUE(Highlighted(0));
  EXPECT_FALSE(Highlighted(1));
}

TEST_F(CharacterOverviewTest, FrameDividersAndGrid) {
  OpenWith([] {});
  EXPECT_EQ(TextAt(6, 5, 3), "┌──");
  EXPECT_EQ(TextAt(72, 18, 3), "──┘");
  EXPECT_EQ(TextAt(6, 14, 17), "├───────────────┬");
  // The divider at column 22 belongs to row 15 and the one at column 52 to row 17, so the line
  // between them on row 16 has a joint pointing up at 22 and one pointing down at 52. 0xB3 is the
  // code of the vertical line.
  EXPECT_EQ(CharAt(22, 15), 0xB3);
  EXPECT_EQ(TextAt(22, 16, 1), "┴");
  EXPECT_EQ(TextAt(52, 16, 1), "┬");
  EXPECT_EQ(TextAt(52, 17, 1), "│");
  EXPECT_EQ(TextAt(52, 18, 1), "┴");
  EXPECT_EQ(AttrAt(52, 17), 0x7E);
  ExpectWholeGrid();
  EXPECT_EQ(AttrAt(GridColumn(7), GridRow(7)), kTextAttr);
}

struct JumpCase {
  std::uint16_t key;
  int code;
  Values values;
};

class TypedKeyTest : public CharacterOverviewTest,
                     public ::testing::WithParamInterface<JumpCase> {};

// The highlight must move without a trace: the cell of code 0, where the overview opens, goes back
// to the text attribute and still holds its code.
TEST_P(TypedKeyTest, JumpsToTheCharacterOfItsCode) {
  const JumpCase& c = GetParam();
  OpenWith([&] { dev.PushKey(c.key); });
  ExpectValues(Shown(), c.values, std::to_string(c.code));
  EXPECT_TRUE(Highlighted(c.code));
  EXPECT_FALSE(Highlighted(0));
  EXPECT_EQ(AttrAt(GridColumn(0), GridRow(0)), kTextAttr);
  EXPECT_EQ(CharAt(GridColumn(0), GridRow(0)), 0) << "the old cell keeps its glyph";
}

// Control codes that arrive as keys select themselves, Enter (13) and Backspace (8) included. Tab
// and Esc have other jobs here: Tab opens the number entry and Esc leaves. The last field is Ja
// for 7, 8, 10, 12 and 13 and Nein for the other codes listed.
INSTANTIATE_TEST_SUITE_P(
    Codes, TypedKeyTest,
    ::testing::Values(
        JumpCase{'A', 65, {"A", "  65 ", " 41 ", "  1000001 ", " Ja   ", " Nein "}},
        JumpCase{'a', 97, {"a", "  97 ", " 61 ", "  1100001 ", " Ja   ", " Nein "}},
        JumpCase{keys::kEnter, 13, {"♪", "  13 ", "  D ", "     1101 ", " Nein ", " Ja   "}},
        JumpCase{keys::kBackspace, 8, {"◘", "   8 ", "  8 ", "     1000 ", " Nein ", " Ja   "}},
        JumpCase{keys::kSpace, 32, {" ", "  32 ", " 20 ", "   100000 ", " Ja   ", " Nein "}},
        JumpCase{0x0007, 7, {"•", "   7 ", "  7 ", "      111 ", " Nein ", " Ja   "}},
        JumpCase{0x000A, 10, {"◙", "  10 ", "  A ", "     1010 ", " Nein ", " Ja   "}},
        JumpCase{0x000C, 12, {"♀", "  12 ", "  C ", "     1100 ", " Nein ", " Ja   "}},
        JumpCase{0x007F, 127, {"⌂", " 127 ", " 7F ", "  1111111 ", " Nein ", " Nein "}},
        JumpCase{0x0081, 129, {"ü", " 129 ", " 81 ", " 10000001 ", " Ja   ", " Nein "}},
        JumpCase{0x00E1, 225, {"ß", " 225 ", " E1 ", " 11100001 ", " Ja   ", " Nein "}},
        JumpCase{0x00FF, 255, {"\u00A0", " 255 ", " FF ", " 11111111 ", " Nein ", " Nein "}}));

// A click on a cell moves the cursor there, as the keys that reach it do; beside the grid it
// does nothing.
TEST_F(CharacterOverviewTest, AClickOnACellMovesTheCursorThereAsTheKeysDo) {
  // Cells meet without a gap: column 22, between F at 21 and G at 23, counts for F, and column 8,
  // left of the first glyph of a row, counts for that glyph. The wheel steps down from the current
  // character instead of going to the cell under it, and the right button acts as Esc.
  ExpectClicksAsKeys(keys::kF3,
                     {
                         {"the glyph of F", GridColumn('F'), GridRow('F'), 1, {'F'}},
                         {"the cell's right half", GridColumn('F') + 1, GridRow('F'), 1, {'F'}},
                         {"the cell's left edge, shared with the one before",
                          GridColumn(64) - 1,
                          GridRow(64),
                          1,
                          {'@'}},
                         {"the last cell", GridColumn(255), GridRow(255), 1, {keys::kEnd}},
                         {"the wheel", GridColumn(90), GridRow(90), 5, {keys::kDown}},
                         {"the labels below the grid", 20, 15, 1, {}},
                         {"the right button", GridColumn(90), GridRow(90), 3, {keys::kEsc}},
                     });
}

// The overview opens on code 0, so a case that needs another starting place first types a
// character or presses End.
struct MoveCase {
  const char* name;
  std::vector<std::uint16_t> keys;
  int code;
};

class MoveTest : public CharacterOverviewTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, EndsOnTheCharacter) {
  OpenWith([&] {
    for (std::uint16_t key : GetParam().keys) dev.PushKey(key);
  });
  int code = GetParam().code;
  EXPECT_EQ(Shown().decimal, DecimalField(code));
  EXPECT_TRUE(Highlighted(code));
  // Counting the marks over the whole grid shows that no key on the way left an old one behind.
  int highlighted = 0;
  for (int other = 0; other < 256; ++other) highlighted += Highlighted(other) ? 1 : 0;
  EXPECT_EQ(highlighted, 1);
}

// Left and Right step through the codes and wrap at the ends. Up and Down subtract or add 32 and
// wrap within the column: 3 - 32 + 256 = 227, and 227 + 32 - 256 = 3. PgUp and PgDn stay in the
// row of 64 to 95, so A (65) goes to 95 and Z (90) to 64.
INSTANTIATE_TEST_SUITE_P(
    Keys, MoveTest,
    ::testing::Values(MoveCase{"LeftOnZeroWrapsToTheLast", {keys::kLeft}, 255},
                      MoveCase{"RightOnTheLastWrapsToZero", {keys::kEnd, keys::kRight}, 0},
                      MoveCase{"LeftAtARowStartGoesUpARow", {'@', keys::kLeft}, 63},
                      MoveCase{"RightAtARowEndGoesDownARow", {'?', keys::kRight}, 64},
                      MoveCase{"UpOnTheFirstRowWrapsInItsColumn", {0x0003, keys::kUp}, 227},
                      MoveCase{"DownOnTheLastRowWrapsInItsColumn", {0x00E3, keys::kDown}, 3},
                      MoveCase{"PgUpGoesToTheRowEnd", {'A', keys::kPgUp}, 95},
                      MoveCase{"PgDnGoesToTheRowStart", {'Z', keys::kPgDn}, 64},
                      MoveCase{"HomeGoesToZero", {'Z', keys::kHome}, 0},
                      MoveCase{"EndGoesToTheLast", {keys::kEnd}, 255},
                      MoveCase{"OtherExtendedKeysDoNothing", {'Z', keys::kF1, keys::kIns}, 90}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST_F(CharacterOverviewTest, DirectEntryWindowAsksForTheNumber) {
  OpenWith([&] {
    dev.PushKey(keys::kTab);
    dev.Type("65");
  });
  EXPECT_EQ(test::Picture(28, 11, 25, 3),
            "┌───┤ Direkteingabe ├───┐\n"
            "│ Dezimalnummer :   65  │\n"
            "└───────────────────────┘\n");
  EXPECT_EQ(TextAt(1, 25, 27), " Gewünschten Wert eingeben ");
  EXPECT_EQ(Shown().decimal, "   0 ") << "nothing selected before the field ends";
}

// Numbers above 255 select 255 with a beep, while 255 itself is silent. Esc ends the field as
// Enter does and still selects the 65.
struct EntryCase {
  const char* typed;
  std::uint16_t end_key;
  int code;
  bool beeps;
};

class DirectEntryTest : public CharacterOverviewTest,
                        public ::testing::WithParamInterface<EntryCase> {};

// The entry window covers parts of the grid rows 11 to 13, which hold the codes from 160 up, so
// checking the whole grid afterwards shows whether the hidden cells came back.
TEST_P(DirectEntryTest, SelectsTheNumberEntered) {
  const EntryCase& c = GetParam();
  OpenWith([&] {
    dev.PushKey(keys::kTab);
    dev.Type(c.typed);
    dev.PushKey(c.end_key);
  });
  EXPECT_EQ(Shown().decimal, DecimalField(c.code));
  EXPECT_TRUE(Highlighted(c.code));
  bool beeped = false;
  for (const auto& tone : dev.tones) beeped |= tone.hertz == 1840 && tone.milliseconds == 50;
  EXPECT_EQ(beeped, c.beeps);
  // The entry window is gone: the grid under it is whole and the help line is the overview's.
  ExpectWholeGrid();
  EXPECT_EQ(TextAt(1, 25, 43), " Zeigt nähere Daten aller ASCII-Zeichen an ");
}

INSTANTIATE_TEST_SUITE_P(Numbers, DirectEntryTest,
                         ::testing::Values(EntryCase{"300", keys::kEnter, 255, true},
                                           EntryCase{"256", keys::kEnter, 255, true},
                                           EntryCase{"255", keys::kEnter, 255, false},
                                           EntryCase{"0", keys::kEnter, 0, false},
                                           EntryCase{"65", keys::kEsc, 65, false}));

TEST_F(CharacterOverviewTest, EscReturnsToTheMenuAsItWas) {
  OpenWith([&] { dev.PushKey(keys::kEsc); });
  EXPECT_EQ(TextAt(2, 3, 22), " About         Alt-F1 ");
  EXPECT_TRUE(RangeHasAttr(2, 3, 22, 0x2E));
  EXPECT_EQ(TextAt(32, 3, 16), "░░░░░░░░░░░░░░░░");
  EXPECT_EQ(shared::MainKey(), 27) << "the overview leaves its last key";
}

// Esc first closes the window that F3 opened, so the title read at the end comes from the menu
// entry.
TEST_F(CharacterOverviewTest, DezimalMenuEntryOpensIt) {
  OpenWith([&] {
    dev.PushKey(keys::kEsc);
    dev.PushKey(keys::kRight);
    dev.PushKey(keys::kDown);
    dev.PushKey(keys::kEnter);
  });
  EXPECT_EQ(TextAt(32, 3, 16), " Kombiübersicht ");
}

// F2 is random; the tool is run directly after the start-up with a known seed.
class RandomCharacterTest : public CharacterOverviewTest {
 protected:
  // A seed whose first draw is 0, and the second draw that follows it.
  static std::pair<std::uint32_t, int> SeedDrawingZeroFirst() {
    // Tries seeds upwards until the first draw is 0; the next call continues the same sequence and
    // so predicts the overview's second draw. The generator is left advanced, so it has to be
    // seeded again before the overview runs.
    for (std::uint32_t seed = 1;; ++seed) {
      platform::Randomize(seed);
      if (platform::Random(256) == 0) return {seed, platform::Random(256)};
    }
  }

  int SelectedAfterF2(std::uint32_t seed) {
    dev.PushKey(keys::kF2);
    dev.PushStop();
    EXPECT_EQ(RunTool([&] {
                // Seeding directly before the call keeps draws made during the start-up from
                // shifting the sequence.
                platform::Randomize(seed);
                ShowCharacterOverview();
              }),
              RunEnd::kStopped);
    return std::stoi(Shown().decimal);
  }
};

TEST_F(RandomCharacterTest, F2SelectsTheDrawnCharacter) {
  platform::Randomize(7);
  int first = platform::Random(256);
  // A first draw of 0 would be drawn again and the prediction would not hold, so seed 7 is usable
  // only while this is true.
  ASSERT_NE(first, 0);
  EXPECT_EQ(SelectedAfterF2(7), first);
  EXPECT_TRUE(Highlighted(first));
}

TEST_F(RandomCharacterTest, ADrawOfZeroIsDrawnOnceMore) {
  auto [seed, second] = SeedDrawingZeroFirst();
  EXPECT_EQ(SelectedAfterF2(seed), second);
}

}  // namespace
}  // namespace zifra::chartools
