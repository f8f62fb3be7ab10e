/*
 * Tests the menu bar, the pull-downs, the navigation and the mouse. MenuTest starts the shell
 * without its main loop, so a test sets Menu() directly, calls a drawing or navigation function
 * and reads the cells or the state. MenuClickTest instead runs the whole program twice, once with
 * the mouse and once with keys, and compares the two outcomes. Both rest on the geometry computed
 * in SetUp, from which positions are taken.
 */
#include "shell/menu.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/cp437.h"
#include "shared/program_state.h"
#include "shell/startup.h"
#include "support/bios_keys.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::shell {
namespace {

using test::AttrAt;
using test::CharAt;
using test::RangeHasAttr;
using test::TextAt;

class MenuTest : public test::ProgramTest {
 protected:
  void SetUp() override {
    // The base comes first, then the shell's start, then the geometry that the drawing functions
    // and cell lookups use.
    ProgramTest::SetUp();
    StartUp();
    ComputeMenuGeometry();
  }

  // Puts the pull-down of the current menu on the screen as the main loop does.
  void ShowCurrentPullDown() {
    // The frame has to be there before the entries are drawn into it.
    OpenPullDown(Menu().CurrentMenu);
    DrawPullDownItems();
  }
};

// A title field is the title with a blank on both sides, so "ZIFRA" takes 7 cells from column 2
// and the next begins at 9. The pull width is the longest entry plus one, 20 + 1 = 21 in menu 1.
// The right frame stands at left + width + 1; for menu 6 that would be 56 + 25 + 1 = 82, so it is
// moved left to 54 and ends in column 80.
TEST_F(MenuTest, GeometryGivesTheTitleFieldsAndPullDownPositions) {
  struct Row {
    int title_column, pull_width, pull_left;
  } expected[] = {{2, 21, 2}, {9, 24, 9}, {18, 27, 18}, {38, 27, 38}, {48, 27, 48}, {56, 25, 54}};
  for (int m = 1; m <= kMenuCount; ++m) {
    const MenuGeometry& g = Geometry(m);
    EXPECT_EQ(g.TitleColumn, expected[m - 1].title_column) << m;
    EXPECT_EQ(g.PullWidth, expected[m - 1].pull_width) << m;
    EXPECT_EQ(g.PullLeft, expected[m - 1].pull_left) << m;
  }
}

// A click finds the menu and the entry where DrawMenuBar and DrawPullDownItems put them.
TEST_F(MenuTest, CellsFindTheTitleAndTheEntryDrawnThere) {
  // Fields touch without a gap: column 8 still belongs to menu 1 and column 9 to menu 2. Zero
  // means no title, as left of the first, behind the last, or in another row.
  struct Case {
    int column, row, menu;
  } titles[] = {{1, 1, 0},  {2, 1, 1},  {8, 1, 1},  {9, 1, 2},  {17, 1, 2},
                {18, 1, 3}, {37, 1, 3}, {64, 1, 6}, {65, 1, 0}, {2, 2, 0}};
  for (const Case& c : titles) EXPECT_EQ(MenuAt(c.column, c.row), c.menu) << c.column << c.row;
  DrawMenuBar(false);
  for (int m = 1; m <= kMenuCount; ++m) {
    CellSpan title = TitleCells(m);
    EXPECT_EQ(TextAt(title.column, 1, title.width), " " + MenuTitle(m) + " ") << m;
  }
  Menu().CurrentMenu = 6;
  ShowCurrentPullDown();
  EXPECT_EQ(EntryAt(6, 54, 3), 1);
  EXPECT_EQ(EntryAt(6, 79, 7), 5);
  EXPECT_EQ(EntryAt(6, 53, 4), 0) << "the frame";
  EXPECT_EQ(EntryAt(6, 60, 5), 0) << "a separator starts nothing";
  EXPECT_EQ(EntryAt(6, 60, 8), 0) << "below the last entry";
  for (int line = 1; line <= EntryCount(6); ++line) {
    CellSpan entry = EntryCells(6, line);
    EXPECT_TRUE(RangeHasAttr(entry.column, entry.row, entry.width,
                             line == 1   ? 0x2E
                             : line == 3 ? 0x74
                                         : 0x70))
        << line;
  }
}

TEST_F(MenuTest, MenuBarHighlightsOnlyTheCurrentTitle) {
  Menu().CurrentMenu = 3;
  DrawMenuBar(false);
  EXPECT_EQ(TextAt(1, 1, 65), "  ZIFRA  Dezimal  Stellenwertsysteme  Tastatur  Farben  Drucken  ");
  EXPECT_TRUE(RangeHasAttr(2, 1, 16, 0x70));
  EXPECT_TRUE(RangeHasAttr(18, 1, 20, 0x2E));
  EXPECT_TRUE(RangeHasAttr(38, 1, 27, 0x70));
  EXPECT_EQ(AttrAt(1, 1), 0x71) << "the rest of row 1 keeps the desktop colours";
  EXPECT_EQ(AttrAt(65, 1), 0x71);
  // With true no title is highlighted, not even the current one; the 63 cells are all six fields.
  DrawMenuBar(true);
  EXPECT_TRUE(RangeHasAttr(2, 1, 63, 0x70));
}

TEST_F(MenuTest, MonochromeMenuBarIsWhiteOnBlackWithTheHighlightBlackOnGrey) {
  dev.SetMonochrome(true);
  // SetUp has already started the shell in colour, so it is reset and started again for the new
  // display type to take effect.
  ResetShell();
  StartUp();
  ComputeMenuGeometry();
  DrawMenuBar(false);
  EXPECT_EQ(AttrAt(2, 1), 0x70);
  EXPECT_EQ(AttrAt(9, 1), 0x0F);
}

// Four entries fill rows 3 to 6, with the frame in rows 2 and 7. The separator is checked from
// column 1 because it replaces the frame's side pieces with joints.
TEST_F(MenuTest, PullDownOfTheFirstMenuWithSeparatorJoiningTheFrame) {
  ShowCurrentPullDown();
  EXPECT_EQ(TextAt(1, 2, 24), "┌──────────────────────┐");
  EXPECT_EQ(TextAt(1, 3, 24), "│ About         Alt-F1 │");
  EXPECT_TRUE(RangeHasAttr(2, 3, 22, 0x2E));
  EXPECT_EQ(TextAt(1, 5, 24), "├──────────────────────┤");
  EXPECT_TRUE(RangeHasAttr(1, 5, 24, 0x74));
  EXPECT_EQ(TextAt(2, 6, 22), " Ende...        Alt-X ");
  EXPECT_TRUE(RangeHasAttr(2, 6, 22, 0x70));
  EXPECT_EQ(AttrAt(1, 2), 0x74) << "red frame on light grey";
  // The shadow: column 25 from row 3 to 7, and row 8 from column 2 to 25.
  EXPECT_EQ(AttrAt(25, 2), 0x71);
  for (int row = 3; row <= 7; ++row) EXPECT_EQ(AttrAt(25, row), 0x08) << row;
  EXPECT_EQ(AttrAt(1, 8), 0x71);
  EXPECT_TRUE(RangeHasAttr(2, 8, 24, 0x08));
  // Row 12 lies outside the pull-down and shows the untouched pattern: the shadow changes
  // attributes, not characters.
  EXPECT_EQ(TextAt(2, 8, 24), TextAt(2, 12, 24)) << "the pattern stays under the shadow";
}

TEST_F(MenuTest, DruckenPullDownEndsInColumn80WithoutRightShadow) {
  Menu().CurrentMenu = 6;
  ShowCurrentPullDown();
  EXPECT_EQ(TextAt(53, 2, 28), "┌──────────────────────────┐");
  EXPECT_EQ(TextAt(53, 4, 28), "│ Hex. ASCII Liste drucken │");
  EXPECT_EQ(TextAt(53, 7, 28), "│ Farbattribute drucken    │");
  EXPECT_EQ(TextAt(53, 8, 28), "└──────────────────────────┘");
  // The shadow lies one column to the right of the frame, which would be 54 to 81; the cell beyond
  // the screen is left out, hence 27 cells and not 28.
  EXPECT_TRUE(RangeHasAttr(54, 9, 27, 0x08)) << "bottom shadow runs to column 80";
  EXPECT_EQ(AttrAt(53, 9), 0x71);
  for (int row = 2; row <= 8; ++row) EXPECT_NE(AttrAt(80, row), 0x08) << "no right shadow";
}

TEST_F(MenuTest, ErasingAPullDownBringsBackThePatternWithTheShadowArea) {
  Menu().CurrentMenu = 2;
  ShowCurrentPullDown();
  ErasePullDown(2);
  // Columns 8 to 35 and rows 2 to 8 are the frame (8 to 34, 2 to 7) with its shadow.
  for (int row = 2; row <= 8; ++row) {
    EXPECT_EQ(TextAt(8, row, 28), TextAt(40, 12, 28)) << row;
    EXPECT_TRUE(RangeHasAttr(8, row, 28, 0x71)) << row;
  }
}

TEST_F(MenuTest, UpAndDownSkipSeparatorsAndWrap) {
  struct Case {
    int menu, item;
    std::uint8_t key;
    int expected;
  } cases[] = {
      {1, 2, 80, 4}, {1, 4, 80, 1}, {1, 1, 72, 4}, {1, 4, 72, 2}, {2, 1, 80, 3},
      {2, 3, 72, 1}, {6, 2, 80, 4}, {6, 5, 80, 1}, {4, 1, 80, 1}, {4, 1, 72, 1},
  };
  for (const Case& c : cases) {
    // The last field starts false, so true afterwards shows that the entries were drawn by
    // MenuNavigate itself.
    Menu() = MenuState{c.menu, c.item, c.menu, false};
    MenuNavigate(c.key);
    EXPECT_EQ(Menu().CurrentItem, c.expected) << c.menu << "/" << c.item << " key " << int(c.key);
    // With a single line the highlight cannot move, so nothing is drawn again.
    EXPECT_EQ(Menu().PullDownDrawn, c.menu != 4) << "Tastatur has one line";
  }
}

TEST_F(MenuTest, LeftAndRightWrapAndResetTheHighlight) {
  // Starts on the last menu with entry 4, so one Right (77) shows both the wrap to menu 1 and the
  // reset to entry 1. Left (75) then wraps back.
  Menu() = MenuState{6, 4, 6, true};
  MenuNavigate(77);
  EXPECT_EQ(Menu().CurrentMenu, 1);
  EXPECT_EQ(Menu().CurrentItem, 1);
  EXPECT_FALSE(Menu().PullDownDrawn);
  Menu().CurrentItem = 2;
  MenuNavigate(75);
  EXPECT_EQ(Menu().CurrentMenu, 6);
  EXPECT_EQ(Menu().CurrentItem, 1);
  // 13 is no arrow code and must leave the menu alone.
  MenuNavigate(13);
  EXPECT_EQ(Menu().CurrentMenu, 6);
}

TEST_F(MenuTest, StatusTextWithAndWithoutTheManual) {
  Menu() = MenuState{2, 1, 2, true};
  ShowManualHint(true);
  EXPECT_EQ(TextAt(1, 25, 30), " F1 Handbuch │ Taschenrechner ");
  EXPECT_TRUE(RangeHasAttr(1, 25, 80, 0x70));
  shared::SetHelpEnabled(false);
  // The text moves to the place of the hint, and the blanks behind it must wipe out the longer old
  // line.
  ShowManualHint(true);
  EXPECT_EQ(TextAt(1, 25, 30), " Taschenrechner               ");
  // Blanks the line up to column 80, the last cell of the screen, where writing must not scroll
  // the picture; the next two checks look at the top and at row 24.
  ShowManualHint(false);
  EXPECT_EQ(test::ScreenRow(25), std::string(80, ' '));
  EXPECT_EQ(CharAt(1, 1), ' ') << "nothing scrolled";
  EXPECT_EQ(test::TextAt(1, 24, 14), "     Z I F R A");
}

// The first cell of a text on the screen; 0 and 0 where it is not shown.
std::pair<int, int> Find(const platform::ScreenBuffer& screen, const std::string& cp437) {
  std::string text;
  for (std::size_t at = 0; at < screen.size(); at += 2)
    text.push_back(static_cast<char>(screen[at]));
  std::size_t at = text.find(cp437);
  if (at == std::string::npos) return {0, 0};
  return {static_cast<int>(at) % platform::kColumns + 1,
          static_cast<int>(at) / platform::kColumns + 1};
}

struct ClicksCase {
  const char* name;
  // The keys that must lead to the same outcome as the clicks.
  std::vector<std::uint16_t> keys;
  // Where to click (column, row, button), or a wheel notch (button 4 up, 5 down).
  std::vector<std::array<int, 3>> clicks;
};

class MenuClickTest : public MenuTest {
 protected:
  Outcome WithKeys(const std::vector<std::uint16_t>& keys) {
    // OutcomeOf gets the input as a callback that queues it, so each outcome comes from a run of
    // its own.
    return OutcomeOf([&] {
      for (std::uint16_t key : keys) dev.PushKey(key);
    });
  }
  Outcome WithClicks(const std::vector<std::array<int, 3>>& clicks,
                     const std::vector<std::uint16_t>& keys_before = {}) {
    return OutcomeOf([&] {
      // These go first, so that a box such as the quit question is open when the clicks arrive.
      for (std::uint16_t key : keys_before) dev.PushKey(key);
      for (auto [column, row, button] : clicks) dev.PushPointer(column, row, button);
    });
  }
};

// The click and the keys that reach the same thing give the same screen.
TEST_F(MenuClickTest, AClickDoesWhatTheKeysDo) {
  using namespace test::keys;
  CellSpan third = TitleCells(3);
  CellSpan last = TitleCells(6);
  CellSpan entry = EntryCells(1, 2);
  CellSpan separator = EntryCells(1, 3);
  // The keys follow from the start on menu 1, entry 1. Left wraps to menu 6, so it equals a click
  // on the last title. Up wraps to entry 4, two rows below entry 2, so it equals a click at
  // entry.row + 2.
  const ClicksCase cases[] = {
      {"a title opens its menu", {kRight, kRight}, {{third.column + 3, 1, 1}}},
      {"a title to the left",
       {kRight, kRight, kLeft},
       {{third.column, 1, 1}, {TitleCells(2).column, 1, 1}}},
      {"the last title", {kLeft}, {{last.column + last.width - 1, 1, 1}}},
      {"an entry is started", {kDown, kEnter}, {{entry.column + 2, entry.row, 1}}},
      {"the entry after a separator", {kUp, kEnter}, {{entry.column, entry.row + 2, 1}}},
      {"a separator starts nothing", {}, {{separator.column, separator.row, 1}}},
      {"the wheel steps through the entries", {kDown}, {{entry.column, entry.row, 5}}},
      {"a click on the desktop changes nothing", {}, {{40, 20, 1}}},
      {"the right button is Esc", {kEsc}, {{40, 20, 3}}},
      {"the help line's F1 opens the manual", {kF1}, {{3, 25, 1}}},
  };
  for (const ClicksCase& c : cases) {
    EXPECT_EQ(WithClicks(c.clicks), WithKeys(c.keys)) << c.name;
  }
}

TEST_F(MenuClickTest, AnEntryStartsOnlyWhenTheButtonIsLetGoOnIt) {
  using namespace test::keys;
  CellSpan entry = EntryCells(1, 4);
  Outcome pressed = OutcomeOf([&] {
    // A single mouse event is queued and no release follows. Up alone also ends on entry 4 without
    // starting it, so the outcomes must agree.
    platform::MouseEvent press;
    press.column = entry.column;
    press.row = entry.row;
    dev.PushMouse(press);
  });
  EXPECT_EQ(pressed, WithKeys({kUp})) << "highlighted, not started";
}

TEST_F(MenuClickTest, TheQuitQuestionIsAnsweredByItsButtons) {
  using namespace test::keys;
  Outcome asked = WithKeys({kAltX});
  // The buttons are looked up in the picture, so the test does not depend on where the box stands.
  auto [yes_column, yes_row] = Find(asked.screen, "Ja");
  auto [no_column, no_row] = Find(asked.screen, "Nein");
  ASSERT_NE(yes_row, 0) << asked;
  Outcome yes = WithClicks({{yes_column, yes_row, 1}}, {kAltX});
  EXPECT_EQ(yes.end, test::RunEnd::kProgramEnded);
  // The low bytes are the letters: 0x6A is 'j' for "Ja", and 0x6E below is 'n' for "Nein".
  EXPECT_EQ(yes, WithKeys({kAltX, 0x246A}));
  EXPECT_EQ(WithClicks({{no_column + 1, no_row, 1}}, {kAltX}), WithKeys({kAltX, 0x316E}));
  // Button 3 counts as Esc even on top of a button of the box.
  EXPECT_EQ(WithClicks({{no_column + 1, no_row, 3}}, {kAltX}), WithKeys({kAltX, kEsc}));
  EXPECT_EQ(WithClicks({{40, 20, 1}}, {kAltX}), asked) << "a click beside the buttons";
}

}  // namespace
}  // namespace zifra::shell
