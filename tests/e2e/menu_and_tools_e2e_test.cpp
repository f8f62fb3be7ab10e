// Menus, the about screen and the character tools through the real terminal path.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"

namespace zifra::test {
namespace {

// xterm's bytes for the keys pressed here.
constexpr const char* kDown = "\x1b[B";
constexpr const char* kLeft = "\x1b[D";
constexpr const char* kEsc = "\x1b";
constexpr const char* kAltF1 = "\x1b[1;3P";

// Every test gets a program of its own: the fixture's session is constructed first, and SetUp then
// holds the test back until the program reads keys, so that no key is typed too early.
class MenuAndToolsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump(); }

  // Types a key and waits until the screen shows its effect.
  void Press(const std::string& bytes, const std::function<bool()>& effect) {
    session.Type(bytes);
    // The effect alone may show while the rest of the screen is still being drawn, so the screen
    // must settle too before a test reads other cells. A failed ASSERT leaves only this helper,
    // and the test itself goes on.
    ASSERT_TRUE(session.WaitFor(effect, kStepMs) && WaitUntilSettled(session))
        << "after " << Printable(bytes) << "\n"
        << session.ScreenDump();
  }

  // The bar of the current entry or title is yellow on green. On a blank cell only the green
  // background counts.
  bool Highlighted(int column, int row) {
    CellColors colors = session.ColorsAt(column, row);
    // A blank shows no foreground.
    bool blank = session.TextAt(column, row, 1) == " ";
    return (blank || colors.fg == kYellow) && colors.bg == kGreen;
  }

  bool FirstPullDownOpen() { return session.TextAt(2, 3, 22) == " About         Alt-F1 "; }

  // Makes the escape byte readable in failure messages: "\x1b[B" becomes "ESC[B".
  static std::string Printable(const std::string& bytes) {
    std::string shown;
    for (char ch : bytes) shown += ch == '\x1b' ? std::string("ESC") : std::string(1, ch);
    return shown;
  }

  PtySession session{ZIFRA_BINARY, Size(80, 25)};
};

TEST_F(MenuAndToolsEndToEnd, ArrowsMoveThroughThePullDownAndToTheLastMenu) {
  ASSERT_TRUE(Highlighted(2, 3)) << session.ScreenDump();
  Press(kDown, [&] { return Highlighted(2, 4); });
  EXPECT_EQ(session.TextAt(2, 4, 22), " Systeminfos        ► ");
  // Row 5 holds the separator, so the second step down goes from row 4 to row 6.
  Press(kDown, [&] { return Highlighted(2, 6); });
  EXPECT_EQ(session.TextAt(2, 6, 22), " Ende...        Alt-X ") << "the separator is passed over";
  EXPECT_EQ(session.TextAt(1, 5, 24), "├──────────────────────┤");
  EXPECT_EQ(session.ColorsAt(1, 5).fg, kRed);
  // Left from the first menu wraps round to the last one, whose box of 28 cells from column 53
  // ends at column 80.
  Press(kLeft, [&] { return session.TextAt(53, 2, 28) == "┌──────────────────────────┐"; });
  EXPECT_TRUE(Highlighted(56, 1)) << "Drucken is the current menu";
  EXPECT_TRUE(Highlighted(55, 3));
  std::string pattern;
  // The character takes several bytes in UTF-8, so it is appended as a string, once for each of
  // the 24 cells the old box covered.
  for (int i = 0; i < 24; ++i) pattern += "░";
  EXPECT_EQ(session.TextAt(1, 3, 24), pattern) << "the old pull-down is gone";
}

TEST_F(MenuAndToolsEndToEnd, AltF1ShowsTheAboutScreenAndAnyKeyLeavesIt) {
  Press(kAltF1, [&] { return session.TextAt(37, 8, 6) == " Über "; });
  EXPECT_EQ(session.TextAt(36, 11, 9), "Z I F R A");
  EXPECT_EQ(session.TextAt(35, 19, 12), "[    OK    ]");
  EXPECT_FALSE(FirstPullDownOpen()) << "the tool runs over the clean desktop";
  Press("x", [&] { return FirstPullDownOpen(); });
  EXPECT_FALSE(session.ScreenContains(" Über "));
  EXPECT_TRUE(Highlighted(2, 3));
}

TEST_F(MenuAndToolsEndToEnd, EachCharacterToolOpensWithItsFunctionKeyAndEscLeavesIt) {
  struct Tool {
    const char* key;
    const char* name;
    std::string title;
  } tools[] = {
      {"\x1bOR", "F3", " Kombiübersicht "},
      {"\x1bOS", "F4", " Dezimale ASCII- Tabelle "},
      {"\x1b[15~", "F5", " Stellenwertsystemwandler "},
      {"\x1b[17~", "F6", " Hexadezimale ASCII- Tabelle "},
  };
  for (const Tool& tool : tools) {
    Press(tool.key, [&] { return session.ScreenContains(tool.title); });
    EXPECT_FALSE(FirstPullDownOpen()) << tool.name;
    // Esc must bring the pull-down back before the next round, as each function key is pressed
    // from that same state.
    Press(kEsc, [&] { return FirstPullDownOpen(); });
    EXPECT_FALSE(session.ScreenContains(tool.title)) << tool.name;
  }
}

}  // namespace
}  // namespace zifra::test
