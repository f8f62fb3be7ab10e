// The character tools in English: every screen keeps the German screen's frames, fields and
// colours, and shows its English texts in the German texts' cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "chartools/base_converter.h"
#include "chartools/character_overview.h"
#include "chartools/character_table.h"
#include "chartools/keyboard_viewer.h"
#include "platform/cp437.h"
#include "support/bios_keys.h"
#include "support/languages.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::chartools {
namespace {

namespace keys = test::keys;
using test::ScreenDump;
using test::TextAt;

// An English text expected at a screen cell.
struct Shown {
  int column, row;
  std::string text;
};

// One parameter of the suite: a tool, the keys pressed in it, and the English texts expected
// afterwards. German texts are not listed, because the German screen is drawn in the test itself
// and serves as the reference for the layout.
struct Screen {
  const char* name;
  std::function<void()> tool;
  std::vector<std::uint16_t> keys;
  std::vector<Shown> english;
  // The tables poll the keyboard while they draw a page: a key waits until the page is drawn.
  bool page_by_page = false;
  // The two status bytes of the keyboard, copied to the virtual machine by Draw before the tool
  // starts.
  std::uint8_t shift_flags = 0;
  std::uint8_t extended_shift_flags = 0;
};

// GoogleTest prints a failing parameter through this operator; the name replaces a dump of its
// bytes.
std::ostream& operator<<(std::ostream& out, const Screen& s) {
  return out << s.name;
}

// Screen::tool takes no arguments, so the flag that selects decimal or hexadecimal is fixed in
// these two wrappers.
void DecimalTable() {
  ShowCharacterTable(false);
}
void HexadecimalTable() {
  ShowCharacterTable(true);
}

constexpr int kLookMs = 10'000;

// Counts screen cells rather than bytes: an umlaut takes two bytes in UTF-8 but one in code page
// 437, so size() of the text itself would be too large.
int Cells(const std::string& utf8) {
  return static_cast<int>(Utf8ToCp437(utf8).size());
}
// The count must not be negative, since the cast would turn it into a huge length; texts given to
// Description may therefore fill at most 30 cells.
std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}
// The high byte 0x1E is the scan code, the low byte 0x41 the character A.
constexpr std::uint16_t kKeyA = 0x1E41;

// Keyboard viewer cells: the key kind, the description field of 31 cells, the glyph.
Shown KeyKind(const std::string& text) {
  // Callers pad the shorter kinds with blanks themselves, so a remainder of a longer one is
  // noticed.
  return {37, 10, text};
}
Shown Description(const std::string& text) {
  // "Uppercase A" has 11 cells, so 19 blanks follow and the field is 1 + 11 + 19 = 31 cells; the
  // blanks make sure that nothing stands behind the text.
  return {36, 11, " " + text + Blanks(30 - Cells(text))};
}

const std::vector<Shown> kViewerLabels = {
    {34, 2, "╡ Key codes ╞"},
    {36, 5, "Decimal       : Hexadecimal   :"},
    {15, 6, "Keyboard code      :"},
    {15, 7, "Extended code      :"},
    {15, 8, "Scan code          :"},
    {15, 10, "Key type           :"},
    {15, 11, "Key description    :"},
    {15, 12, "Character          :"},
    {15, 14, "Shift keys 1       :"},
    {15, 15, "Shift keys 2       :"},
    {15, 16, "Mode"},
    {1, 25, " Shows details of every key you press "},
};

// esc_count: the Esc presses still needed to leave.
Screen Viewer(const char* name, std::uint16_t key, std::vector<Shown> english,
              char esc_count = '2') {
  // The vector is a by-value parameter, so the fixed labels are appended to this call's own list.
  english.insert(english.end(), kViewerLabels.begin(), kViewerLabels.end());
  english.push_back(
      {15, 21, std::string("Press any [key(s)] to see them, back with ") + esc_count + " * [ESC]"});
  return Screen{name, ShowKeyboardViewer, {key}, english};
}

// Builds the cases in the order of the suite's indices. In the base converter case the low bytes
// of 0x0332, 0x0635 and 0x0635 type 255, six Down presses take the input base from 10 to 16, and
// Tab switches that row off, while the binary row still shows 11111111.
std::vector<Screen> Screens() {
  std::vector<Screen> screens = {
      {"character overview on A",
       ShowCharacterOverview,
       {kKeyA},
       {{31, 3, "╡  Char overview ╞"},
        {8, 15, "Char    :"},
        {24, 15, "Decimal :"},
        {42, 15, "Hex :"},
        {55, 15, "Binary :"},
        {8, 17, "Available on the keyboard          :"},
        {45, 17, " Yes  "},
        {54, 17, "Critical   :"},
        {67, 17, " No   "},
        {8, 19, "[Cursor keys] move the cursor, [Tab] opens the"},
        {8, 20, "direct entry, [F2] picks at random; any other key jumps"},
        {8, 21, "to its ASCII character. [ESC] goes back to the menu."},
        {1, 25, " Shows details of all ASCII characters "}}},
      {"decimal table, page 1",
       DecimalTable,
       {},
       {{27, 3, "╡   Decimal ASCII table   ╞"},
        {69, 4, " Page 1"},
        {1, 25, " Any [key] turns the page; [ESC] goes back to the menu "}},
       true},
      {"decimal table, page 2",
       DecimalTable,
       {keys::kSpace},
       {{27, 3, "╡   Decimal ASCII table   ╞"}, {69, 4, " Page 2"}},
       true},
      {"hexadecimal table, page 1",
       HexadecimalTable,
       {},
       {{25, 3, "╡   Hexadecimal ASCII table   ╞"},
        {68, 4, " Page 1"},
        {1, 25, " Any [key] turns the page; [ESC] goes back to the menu "}},
       true},
      {"hexadecimal table, page 2",
       HexadecimalTable,
       {keys::kSpace},
       {{25, 3, "╡   Hexadecimal ASCII table   ╞"}, {68, 4, " Page 2"}},
       true},
      // 255 typed, then the base 16 row, which is switched off; rows 3 to 9 were never on.
      {"base converter with rows switched off",
       RunBaseConverter,
       {0x0332, 0x0635, 0x0635, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown,
        keys::kDown, keys::kTab},
       {{26, 2, "╡      Base converter      ╞"},
        {11, 5, Blanks(23) + "11111111 "},
        {16, 6, Blanks(17) + "Off "},
        {22, 19, Blanks(6) + "Off "},
        {21, 13, Blanks(7) + "255 "},
        {51, 5, "[Arrow keys] choose the"},
        {51, 6, "input base, [L] clears"},
        {51, 7, "all, [ESC] goes back to"},
        {51, 8, "the menu. [Tab] and"},
        {51, 9, "[Space] switch the row"},
        {51, 10, "on and off."},
        {51, 11, "Valid keys :"},
        {6, 21, "Input base   :  16          "},
        {1, 25, " Converts numbers between bases 2-16 in both directions "}}},
      Viewer("keyboard viewer: a letter", 0x1E61,
             {KeyKind("Normal key     "), Description("Lowercase a")}),
      Viewer("keyboard viewer: an umlaut", 0x2884,
             {KeyKind("Normal key     "), Description("Lowercase ä")}),
      Viewer("keyboard viewer: a shifted umlaut", 0x1A9A, {Description("Uppercase Ü")}),
      Viewer("keyboard viewer: a shifted letter", kKeyA, {Description("Uppercase A")}),
      Viewer("keyboard viewer: a digit", 0x0635, {Description("Digit 5")}),
      Viewer("keyboard viewer: Ctrl F5", 0x6200,
             {KeyKind("Special key(s)"), Description("Ctrl F5")}),
      Viewer("keyboard viewer: Alt F10", 0x7100, {Description("Alt F10")}),
      Viewer("keyboard viewer: Shift F12", 0x8800, {Description("Shift F12")}),
      Viewer("keyboard viewer: the pad's plus", 0x4E2B, {Description("Keypad +")}),
      Viewer("keyboard viewer: the main plus", 0x1B2B, {Description("Char +")}),
      Viewer("keyboard viewer: left arrow", keys::kLeft, {Description("Left arrow")}),
      Viewer("keyboard viewer: down arrow", keys::kDown, {Description("Down arrow")}),
      Viewer("keyboard viewer: Ctrl right arrow", 0x7400, {Description("Ctrl Right arrow")}),
      Viewer("keyboard viewer: Ctrl PgDn", 0x7600, {Description("Ctrl PgDn")}),
      Viewer("keyboard viewer: Home", keys::kHome, {Description("Home ")}),
      Viewer("keyboard viewer: Ctrl Break", 0x2E03, {Description("Ctrl Break")}),
      Viewer("keyboard viewer: Alt and the numeric pad", 65,
             {KeyKind("No key         "), Description("Alt + 65 on the keypad")}),
  };
  // Esc is itself the pressed key here, so one more press is enough to leave and the count shown
  // is 1.
  Screen held = Viewer("keyboard viewer: Shift keys and lock modes held", keys::kEsc,
                       {Description("Escape"),
                        {36, 14, " Alt L.Ctrl L.Shift "},
                        {36, 15, " R.Shift "},
                        {27, 16, "Caps   :  On  "},
                        {27, 17, "Num    :  Off "},
                        {27, 18, "Scroll :  On  "},
                        {27, 19, "Insert :  Off "}},
                       '1');
  // 0x5F is 0x40 + 0x10 + 0x0F: Caps and Scroll on, then Alt, Ctrl and both Shift keys held. Bits
  // 0x20 and 0x80 are clear, so Num and Insert read Off.
  held.shift_flags = 0x5F;
  screens.push_back(held);
  Screen right_keys =
      Viewer("keyboard viewer: right Ctrl and AltGr held", keys::kEnter,
             {Description("Enter"), {36, 14, " Alt  "}, {36, 15, " AltGr R.Ctrl  "}});
  right_keys.shift_flags = 0x0C;
  // The extended byte tells right from left: with 0x04 and 0x08 set, Ctrl appears as R.Ctrl
  // instead of L.Ctrl, and AltGr is added while Alt stays in the first line.
  right_keys.extended_shift_flags = 0x0C;
  screens.push_back(right_keys);
  return screens;
}

class EnglishScreensTest : public test::ProgramTest, public ::testing::WithParamInterface<Screen> {
 protected:
  // The screen drawn from a fresh start, with the screen's keys, up to the wait for the next.
  platform::ScreenBuffer Draw() {
    const Screen& s = GetParam();
    // Set in each call, because the test resets the machine between its two drawings.
    dev.shift_flags = s.shift_flags;
    dev.extended_shift_flags = s.extended_shift_flags;
    for (std::uint16_t key : s.keys) {
      if (s.page_by_page) dev.PushWait(kLookMs);
      dev.PushKey(key);
    }
    // One more wait lets the last page finish before the stop ends the run.
    if (s.page_by_page) dev.PushWait(kLookMs);
    dev.PushStop();
    // EXPECT rather than ASSERT, as a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(RunTool(s.tool), test::RunEnd::kStopped) << ScreenDump();
    return test::ScreenNow();
  }
};

TEST_P(EnglishScreensTest, KeepsTheGermanFramesAndShowsTheEnglishTexts) {
  platform::ScreenBuffer german = Draw();
  // A fresh machine for the second drawing; the language is chosen after this reset and before
  // Draw, while the first drawing runs in the German default.
  ProgramTest::SetUp();
  test::SpeakEnglish();
  platform::ScreenBuffer english = Draw();
  EXPECT_EQ(test::FrameDifferences(german, english), "") << ScreenDump(english);
  for (const Shown& shown : GetParam().english) {
    // The width is in cells, so texts with umlauts or frame characters are read at their full
    // length and no further.
    EXPECT_EQ(TextAt(shown.column, shown.row, Cells(shown.text)), shown.text)
        << "column " << shown.column << ", row " << shown.row << "\n"
        << ScreenDump(english);
  }
}

// Every text at the full length its budget allows: no frame moves, nothing is cut, nothing is
// left in German.
TEST_P(EnglishScreensTest, KeepsTheGermanFramesInThePseudoLanguage) {
  platform::ScreenBuffer german = Draw();
  ProgramTest::SetUp();
  test::SpeakPseudo();
  platform::ScreenBuffer pseudo = Draw();
  EXPECT_EQ(test::PseudoDifferences(german, pseudo), "") << ScreenDump(pseudo);
}

INSTANTIATE_TEST_SUITE_P(CharacterTools, EnglishScreensTest, ::testing::ValuesIn(Screens()));

}  // namespace
}  // namespace zifra::chartools
