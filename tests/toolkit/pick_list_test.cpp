/*
 * Drives PickList and the scroll bar and checks both the drawing and the number of the entry
 * chosen, where entries count from 1 and 0 means Esc. The list gives every entry a hotkey, moves a
 * bar with arrows, wheel or clicks, passes over separators, and ends on Enter, a hotkey, Esc, a
 * click or a key from ExitKeys(). Most tests go through Pick, which places the list at a fixed
 * spot, so entry n stands in row 9 + n with its text from column 31.
 */
#include "toolkit/pick_list.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "support/bios_keys.h"
#include "support/screen.h"
#include "support/toolkit_test.h"
#include "toolkit/dialogs.h"
#include "toolkit/keys.h"
#include "toolkit/output.h"

namespace zifra::toolkit {
namespace {

namespace console = platform::console;
using test::AttrAt;
using test::RangeHasAttr;
using test::RunEnd;
using test::TextAt;

using test::keys::kDown;
using test::keys::kEnd;
using test::keys::kEnter;
using test::keys::kEsc;
using test::keys::kHome;
using test::keys::kLeft;
using test::keys::kRight;
using test::keys::kUp;

constexpr PickColors kColors{15, 7, 0, 2, 0, 14, 4};
// Each value is background times 16 plus text colour, taken from kColors: the bar is 14 on 2,
// letters are 0 on 7, the hotkey is 4 on 7, and blanks and frame are 15 on 7.
constexpr std::uint8_t kBar = 0x2E, kLetters = 0x70, kHotkey = 0x74, kBlanks = 0x7F;

PickEntries Entries(const std::vector<std::string>& texts) {
  PickEntries entries;
  for (std::size_t i = 0; i < texts.size(); ++i) entries[i] = texts[i];
  return entries;
}

const PickEntries kSystem =
    Entries({"Systeminformationen...", "Speicherinformationen...", "CMOS Informationen..."});

class PickListTest : public test::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    SetHelpLineEnabled(true);
  }

  // The list framed with its first entry's blank at column 30 of row 10.
  int Pick(const PickEntries& entries, int initial, int count = 20) {
    // The count is an upper limit: the list also ends before the first empty entry, so the default
    // of 20 suits the short lists used here.
    return PickList(30, 10, kColors, initial, count, entries, true, false, "", "Auswahl");
  }

  int PickWithKeys(const PickEntries& entries, int initial,
                   const std::vector<std::uint16_t>& keys) {
    for (std::uint16_t key : keys) dev.PushKey(key);
    // -1 is no possible result, as Esc gives 0, so it marks a list that did not return. The check
    // below is an EXPECT because GoogleTest's ASSERT macros cannot be used in a function that
    // returns a value.
    int chosen = -1;
    EXPECT_EQ(Run([&] { chosen = Pick(entries, initial); }), RunEnd::kReturned);
    return chosen;
  }
};

TEST_F(PickListTest, FramedListLayoutAndHotkeyColours) {
  dev.PushStop();
  ASSERT_EQ(Run([&] { Pick(kSystem, 1, 3); }), RunEnd::kStopped);
  // Width 25: the longest entry plus one; each row is 26 cells from column 30.
  std::string line;
  for (int i = 0; i < 26; ++i) line += "─";
  EXPECT_EQ(TextAt(29, 9, 28), "┌" + line + "┐");
  EXPECT_EQ(TextAt(29, 13, 1), "└");
  EXPECT_EQ(TextAt(56, 13, 1), "┘");
  EXPECT_EQ(TextAt(30, 10, 26), " Systeminformationen...   ");
  EXPECT_TRUE(RangeHasAttr(30, 10, 26, kBar));
  EXPECT_EQ(TextAt(30, 11, 26), " Speicherinformationen... ");
  EXPECT_EQ(AttrAt(30, 11), kBlanks);
  EXPECT_EQ(AttrAt(31, 11), kLetters);
  // The first entry has already taken the S, so this one moves on to its next free letter.
  EXPECT_EQ(AttrAt(32, 11), kHotkey) << "the p of Speicher";
  EXPECT_TRUE(RangeHasAttr(33, 11, 22, kLetters));
  EXPECT_EQ(AttrAt(55, 11), kBlanks);
  EXPECT_EQ(AttrAt(31, 12), kHotkey) << "the C of CMOS";
  EXPECT_EQ(TextAt(1, 25, 9), " Auswahl ");
}

// A click reaches what the keys reach: (column, row, button; 4 and 5 the wheel), then keys.
struct ClickCase {
  const char* name;
  std::vector<std::array<int, 3>> clicks;
  std::vector<std::uint16_t> keys_after;
  std::vector<std::uint16_t> keys_alone;
};

TEST_F(PickListTest, AClickChoosesWhatTheKeysChoose) {
  const PickEntries entries = Entries({"Eins", "Zwei", std::string(kSeparatorMark), "Drei"});
  const ClickCase cases[] = {
      {"a click on an entry chooses it", {{33, 13, 1}}, {}, {kDown, kDown, kEnter}},
      {"upwards", {{31, 10, 1}}, {}, {kUp, kUp, kEnter}},
      {"the separator is no entry", {{33, 12, 1}}, {kEnter}, {kEnter}},
      {"the wheel steps", {{33, 11, 5}}, {kEnter}, {kDown, kEnter}},
      {"a press beside the list closes it", {{10, 20, 1}}, {}, {kEsc}},
      {"the right button is Esc", {{33, 11, 3}}, {}, {kEsc}},
      {"the help line's text is no key", {{3, 25, 1}}, {kEnter}, {kEnter}},
  };
  for (const ClickCase& c : cases) {
    // The click on row 10 starts from entry 4 so that the bar has to travel upwards; the other
    // cases start from entry 1. The separator is entry 3, so two steps lead from 1 to 4 or back.
    int initial = c.clicks[0][1] == 10 ? 4 : 1;
    for (auto [column, row, button] : c.clicks) dev.PushPointer(column, row, button);
    for (std::uint16_t key : c.keys_after) dev.PushKey(key);
    int clicked = -1;
    EXPECT_EQ(Run([&] { clicked = Pick(entries, initial); }), RunEnd::kReturned) << c.name;
    platform::ScreenBuffer shown = console::Buffer();
    // The same choice is replayed with keys on a fresh screen, and both the result and the final
    // picture must match. The second SetUp below clears the state for the next case.
    SetUp();
    EXPECT_EQ(clicked, PickWithKeys(entries, initial, c.keys_alone)) << c.name;
    EXPECT_EQ(shown, console::Buffer()) << c.name;
    SetUp();
  }
}

TEST_F(PickListTest, AnEntryIsChosenOnlyWhenTheButtonIsLetGoOnIt) {
  platform::MouseEvent press;
  press.column = 33;
  press.row = 11;
  dev.PushMouse(press);
  // No release follows the press on row 11, so the list must still be waiting when the stop comes,
  // with the bar already moved to entry 2.
  dev.PushStop();
  ASSERT_EQ(Run([&] { Pick(kSystem, 1, 3); }), RunEnd::kStopped);
  EXPECT_TRUE(RangeHasAttr(30, 11, 26, kBar)) << "highlighted while held";
}

TEST_F(PickListTest, FirstEntryHotkeyIsItsFirstLetter) {
  dev.PushStop();
  // The bar paints its whole row in one colour and hides the hotkey there, so it starts on entry 2
  // to leave the first row's S visible.
  ASSERT_EQ(Run([&] { Pick(kSystem, 2, 3); }), RunEnd::kStopped);
  EXPECT_EQ(AttrAt(31, 10), kHotkey);
  EXPECT_TRUE(RangeHasAttr(30, 11, 26, kBar));
}

TEST_F(PickListTest, FramedListLeavesTheFrameAsOutputWindow) {
  dev.PushKey(kEnter);
  ASSERT_EQ(Run([&] { Pick(kSystem, 1); }), RunEnd::kReturned);
  console::Rect w = console::Window();
  // The window includes the frame: three entries in rows 10 to 12 put its edges on rows 9 and 13,
  // although up to 20 entries were allowed.
  EXPECT_EQ(w.left, 29);
  EXPECT_EQ(w.top, 9);
  EXPECT_EQ(w.right, 56);
  EXPECT_EQ(w.bottom, 13);
}

TEST_F(PickListTest, HotkeyChoosesAtOnceAndShowsTheBarThere) {
  // No Enter follows: the hotkey alone ends the list, but the bar is still moved to the chosen
  // entry first.
  dev.Type("p");
  int chosen = -1;
  ASSERT_EQ(Run([&] { chosen = Pick(kSystem, 1); }), RunEnd::kReturned);
  EXPECT_EQ(chosen, 2);
  EXPECT_TRUE(RangeHasAttr(30, 11, 26, kBar));
  EXPECT_EQ(AttrAt(31, 10), kHotkey);
}

// A starting entry, the keys typed and the number the list must return.
struct KeyCase {
  const char* name;
  int initial;
  std::vector<std::uint16_t> keys;
  int chosen;
};

class PickKeysTest : public PickListTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PickKeysTest, Chooses) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(PickWithKeys(kSystem, c.initial, c.keys), c.chosen);
  EXPECT_EQ(LastExitKey(), 0);
  EXPECT_EQ(dev.KeysLeft(), 0u);
}

// Typed H and M share their codes with the scan codes of Up and Right and move the bar like them.
// P shares its code with Down, but it is also the hotkey of entry 2 and hotkeys are tried first:
// from entry 3 it gives 2, where Down would wrap to 1. A starting entry of 0 or beyond the last
// falls back to 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, PickKeysTest,
    ::testing::Values(
        KeyCase{"SmallP", 1, {'p'}, 2}, KeyCase{"CapitalP", 1, {'P'}, 2},
        KeyCase{"SmallS", 3, {'s'}, 1}, KeyCase{"SmallC", 1, {'c'}, 3},
        KeyCase{"Esc", 2, {kEsc}, 0}, KeyCase{"Enter", 2, {kEnter}, 2},
        KeyCase{"Down", 1, {kDown, kEnter}, 2}, KeyCase{"UpWraps", 1, {kUp, kEnter}, 3},
        KeyCase{"DownWraps", 3, {kDown, kEnter}, 1}, KeyCase{"Right", 1, {kRight, kEnter}, 2},
        KeyCase{"Left", 1, {kLeft, kEnter}, 3}, KeyCase{"Home", 3, {kHome, kEnter}, 1},
        KeyCase{"End", 1, {kEnd, kEnter}, 3}, KeyCase{"TypedHIsUp", 2, {'H', kEnter}, 1},
        KeyCase{"TypedMIsRight", 1, {'M', kEnter}, 2}, KeyCase{"TypedPIsAHotkeyFirst", 3, {'P'}, 2},
        KeyCase{"OthersIgnored", 2, {'x', 0x3B00, kEnter}, 2},
        KeyCase{"InitialAboveCount", 5, {kEnter}, 1}, KeyCase{"InitialZero", 0, {kEnter}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PickListTest, ExitKeysEndTheListInsteadOfMoving) {
  // Left and Right would normally move the bar. Once their scan codes are in the exit set they end
  // the list, and the set stays in force for the lists that follow.
  ExitKeys().set(75);
  ExitKeys().set(77);
  for (std::uint16_t key : {kLeft, kRight}) {
    dev.PushKey(key);
    ASSERT_EQ(Run([&] { Pick(kSystem, 2); }), RunEnd::kReturned);
    EXPECT_EQ(LastExitKey(), key >> 8);
  }
  dev.PushKey(kEnter);
  ASSERT_EQ(Run([&] { Pick(kSystem, 2); }), RunEnd::kReturned);
  EXPECT_EQ(LastExitKey(), 0) << "each list starts with no exit key";
}

TEST_F(PickListTest, SeparatorJoinsTheFrameAndIsPassedOver) {
  PickEntries entries = Entries({"Eins", std::string(kSeparatorMark), "Zwei"});
  dev.PushStop();
  ASSERT_EQ(Run([&] { Pick(entries, 1); }), RunEnd::kStopped);
  // The longest entry has 4 characters, which gives 6 cells inside the frame and 8 with its two
  // sides; the separator replaces the side pieces in its row with joints.
  EXPECT_EQ(TextAt(29, 11, 8), "├──────┤");
  EXPECT_TRUE(RangeHasAttr(29, 11, 8, kBlanks));
  // The separator cannot be chosen but keeps its number, so Zwei is entry 3.
  EXPECT_EQ(PickWithKeys(entries, 1, {kDown, kEnter}), 3);
  EXPECT_EQ(PickWithKeys(entries, 3, {kUp, kEnter}), 1);
  EXPECT_EQ(PickWithKeys(entries, 1, {kUp, kEnter}), 3);
}

TEST_F(PickListTest, SeparatorAtTheEndIsPassedOverWhenWrapping) {
  PickEntries entries = Entries({"Eins", "Zwei", std::string(kSeparatorMark)});
  // Down from 2 passes the separator at 3 and wraps to 1; Up from 1 wraps to 3 and has to go on to
  // 2.
  EXPECT_EQ(PickWithKeys(entries, 2, {kDown, kEnter}), 1);
  EXPECT_EQ(PickWithKeys(entries, 1, {kUp, kEnter}), 2);
}

TEST_F(PickListTest, ListEndsBeforeTheFirstEmptyEntry) {
  PickEntries entries = Entries({"Eins"_cp, "Zwei"_cp, "Drei"_cp, ""_cp, "Fünf"_cp});
  // Fünf lies behind the empty fourth entry and is not part of the list, so End stops at 3.
  EXPECT_EQ(PickWithKeys(entries, 1, {kEnd, kEnter}), 3);
  EXPECT_EQ(TextAt(29, 13, 1), "└") << "the frame closes below the third entry";
}

TEST_F(PickListTest, HotkeysTakeGermanCapitalsAndSkipUsedLetters) {
  // Letters are handed out from the top: Ü, then b because Ü is used, Ä, ß, and A. The last Ab
  // finds both of its letters taken and shows its b again, although typing b picks entry 2. The
  // codes typed below are those of code page 437.
  PickEntries entries = Entries({"über"_cp, "Übersicht"_cp, "ändern"_cp, "ßig"_cp, "Ab", "Ab"});
  EXPECT_EQ(PickWithKeys(entries, 6, {154}), 1) << "Ü";
  EXPECT_EQ(PickWithKeys(entries, 6, {129}), 1) << "ü";
  EXPECT_EQ(PickWithKeys(entries, 1, {'B'}), 2);
  EXPECT_EQ(PickWithKeys(entries, 1, {142}), 3) << "Ä";
  EXPECT_EQ(PickWithKeys(entries, 1, {225}), 4) << "ß";
  EXPECT_EQ(PickWithKeys(entries, 1, {'A'}), 5);
  EXPECT_EQ(PickWithKeys(entries, 1, {'b'}), 2) << "the b of Übersicht comes first";
  dev.PushStop();
  ASSERT_EQ(Run([&] { Pick(entries, 1); }), RunEnd::kStopped);
  EXPECT_EQ(AttrAt(32, 11), kHotkey) << "the b of Übersicht";
  EXPECT_EQ(AttrAt(32, 15), kHotkey) << "the second Ab takes its b";
}

TEST_F(PickListTest, EntryWithoutFreeLetterTakesItsLastCharacter) {
  // A1 takes the a, regardless of case. That leaves a1 with only its last character, the 1, and 1a
  // with its final a, which is marked but never reached because A1 answers first.
  PickEntries entries = Entries({"A1", "a1", "1a"});
  EXPECT_EQ(PickWithKeys(entries, 3, {'1'}), 2);
  EXPECT_EQ(PickWithKeys(entries, 3, {'a'}), 1) << "the first entry with the letter wins";
  dev.PushStop();
  ASSERT_EQ(Run([&] { Pick(entries, 1); }), RunEnd::kStopped);
  EXPECT_EQ(AttrAt(32, 11), kHotkey) << "the 1 of a1";
  EXPECT_EQ(AttrAt(31, 11), kLetters);
  EXPECT_EQ(AttrAt(32, 12), kHotkey) << "the a of 1a, its last character";
  EXPECT_EQ(AttrAt(31, 12), kLetters);
}

TEST_F(PickListTest, UnframedListDrawsFromTheOriginInTheCurrentWindow) {
  SetWindow(11, 3, 70, 22);
  dev.PushStop();
  ASSERT_EQ(Run([&] { PickList(5, 4, kColors, 1, 3, kSystem, false, false, "", ""); }),
            RunEnd::kStopped);
  // The origin (5,4) is absolute (15,6); the first entry's blank lies one right and one below.
  EXPECT_EQ(TextAt(16, 7, 26), " Systeminformationen...   ");
  EXPECT_TRUE(RangeHasAttr(16, 7, 26, kBar));
  // The hotkey is the second letter of the second entry: the blank is at column 16, the S at 17
  // and the p at 18.
  EXPECT_EQ(AttrAt(18, 8), kHotkey);
  EXPECT_EQ(test::AttrAt(15, 6), 0x07) << "no frame";
  EXPECT_EQ(test::AttrAt(1, 25), 0x07) << "no help text, no help line";
}

class ScrollBarTest : public test::ToolkitTest {};

TEST_F(ScrollBarTest, ThumbRowsForAHundredLines) {
  struct Case {
    int current, thumb_row;
  };
  for (Case c : {Case{1, 2}, Case{41, 10}, Case{82, 18}}) {
    SCOPED_TRACE(c.current);
    ScrollBar(80, 2, 18, 1, 19, 19, c.current, 100, false);
    EXPECT_EQ(TextAt(80, 1, 1), "▲");
    EXPECT_EQ(TextAt(80, 19, 1), "▼");
    for (int row = 2; row <= 18; ++row) {
      EXPECT_EQ(TextAt(80, row, 1), row == c.thumb_row ? "♦" : "▒") << "row " << row;
    }
    for (int row = 1; row <= 19; ++row) EXPECT_EQ(AttrAt(80, row), 0x31);
  }
}

TEST_F(ScrollBarTest, NoThumbWhenEverythingFits) {
  ScrollBar(80, 2, 18, 1, 19, 100, 1, 100, false);
  // Without a thumb the track is also drawn in a lighter shade.
  for (int row = 2; row <= 18; ++row) EXPECT_EQ(TextAt(80, row, 1), "░");
}

TEST_F(ScrollBarTest, HalfwayRoundsAwayFromZero) {
  ScrollBar(10, 1, 3, 1, 2, 5, 2, 6, false);  // 2 * 1 / 4 = 0.5
  // 0.5 becomes 1, one row below the start of the track. Rounding halves to even would give 0 and
  // leave the thumb on row 1.
  EXPECT_EQ(TextAt(10, 2, 1), "♦");
}

TEST_F(ScrollBarTest, HorizontalBarInTheCurrentWindow) {
  SetWindow(11, 3, 70, 22);
  // Positions are relative to the window: row 20 is screen row 22, the track 5 to 10 is columns 15
  // to 20 with an arrow on either side, and the thumb at 7 is column 17. A thumb position of 0
  // means none.
  DrawScrollBar(20, 5, 10, 7, true);
  EXPECT_EQ(TextAt(14, 22, 8), "◄▒▒♦▒▒▒►");
  DrawScrollBar(20, 5, 10, 0, true);
  EXPECT_EQ(TextAt(14, 22, 8), "◄░░░░░░►");
}

}  // namespace
}  // namespace zifra::toolkit
