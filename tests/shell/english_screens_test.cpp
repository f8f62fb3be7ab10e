// The shell's screens in English: the same keys draw the same frames, shadows and fields as in
// German, with the English texts in the German texts' cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/messages.h"
#include "shared/program_state.h"
#include "shell/menu.h"
#include "shell/startup.h"
#include "support/bios_keys.h"
#include "support/languages.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::shell {
namespace {

namespace keys = test::keys;
using test::RunEnd;
using test::ScreenDump;
using test::TextAt;

// A text and the cell where it starts, counted from 1. The text is UTF-8 and is converted before
// its cells are counted.
struct Shown {
  int column, row;
  std::string text;
};

// One walk through the program, drawn once in German and once more in English or the pseudo
// language. The frames of the two screens are compared, and `shown` is looked up on the English
// one.
struct EnglishScreen {
  std::string name;
  std::vector<std::uint16_t> german_keys;
  std::vector<std::uint16_t> english_keys;  // empty: the German keys
  // Most walks are stopped while the program waits for a key; only the farewell runs to the
  // program's end.
  RunEnd end = RunEnd::kStopped;
  std::vector<Shown> shown;
  // Above 0, Draw runs StartUp alone, which is where the message about command-line parameters
  // appears.
  int arguments = 0;
};

void PrintTo(const EnglishScreen& screen, std::ostream* out) {
  *out << screen.name;
}

// The pull-downs in English, each entry with its help line, as the user reads them.
struct EnglishEntry {
  int menu, line;
  std::string entry, help;
};
const std::vector<EnglishEntry>& EnglishEntries() {
  static const std::vector<EnglishEntry> entries = {
      {1, 1, "About         Alt-F1", "Name, version, copyright, etc."},
      {1, 2, "System info        ►", "Detailed system info"},
      {1, 4, "Quit...        Alt-X", "Quits the program"},
      {2, 1, "Calculator...        F2", "Calculator"},
      {2, 3, "Char overview...     F3", "Full overview (formerly index field!)"},
      {2, 4, "Dec ASCII table      F4", "Complete 2-page overview, values and characters only"},
      {3, 1, "Base converter...       F5", "Converts between number systems"},
      {3, 2, "Hex ASCII table         F6", "Complete hexadecimal ASCII table"},
      {4, 1, "Keys/Scan codes...      F7", "Shows the keyboard and scan codes of a key"},
      {5, 1, "Colour codes...         F8", "Shows the text mode colour codes"},
      {5, 2, "Colour overview...      F9", "An overview of all text mode colours"},
      {5, 3, "All combinations       F10", "All text mode colour pairs (attributes)"},
      {5, 4, "Attributes...       Alt-F2", "Browse the text mode colour attributes"},
      {6, 1, "Print dec. ASCII list", "Prints a list of all ASCII characters (dec)"},
      {6, 2, "Print hex. ASCII list", "Prints a list of all ASCII characters (hex)"},
      {6, 4, "Print colour codes", "Prints a list of all colours"},
      {6, 5, "Print attributes", "Prints a list of all attributes"},
  };
  return entries;
}

// Left column of each pull-down's entry text, indexed by menu number minus 1. The frames do not
// move with the language, so the same columns hold in German.
const int kPullLeft[kMenuCount] = {2, 9, 18, 38, 48, 54};
const char kMenuBar[] = "  ZIFRA  Decimal  Number Systems      Keyboard  Colours Print    ";

std::vector<EnglishScreen> Screens() {
  std::vector<EnglishScreen> screens = {
      {"Desktop",
       {},
       {},
       RunEnd::kStopped,
       {{1, 1, kMenuBar}, {6, 24, "Z I F R A"}, {21, 24, "Version 2.2"}}},
      {"About",
       {keys::kAltF1},
       {},
       RunEnd::kStopped,
       {{37, 8, " About"},
        {36, 11, "Z I F R A"},
        {35, 19, "[    OK    ]"},
        {1, 25, " Press any [key] to go on "}}},
      {"QuitQuestion",
       {keys::kAltX},
       {},
       RunEnd::kStopped,
       {{36, 13, "   Quit  "},
        {23, 15, "Do you really want to QUIT ZIFRA?  "},
        {27, 17, "    Yes     "},
        {42, 17, "[    No    ]"},
        {1, 25, " Choose with the [cursor keys] or the [hotkey] "}}},
      {"QuitQuestionOnYes",
       {keys::kAltX, keys::kTab},
       {},
       RunEnd::kStopped,
       {{27, 17, "[   Yes    ]"}, {42, 17, "     No     "}}},
      {"Farewell",
       {keys::kAltX, 'j'},
       {keys::kAltX, 'y'},
       RunEnd::kProgramEnded,
       {{36, 8, " Goodbye "}, {36, 11, "Z I F R A"}, {35, 12, "Version 2.2"}}},
      {"ArgumentMessage",
       {},
       {},
       RunEnd::kStopped,
       {{1, 2, "ZIFRA: Command-line parameters are not supported!     "},
        {1, 3, "Press any key to go on...      "}},
       1},
  };
  // Adds one walk for each entry, which checks the bar, the entry and its help line together. The
  // names, such as Menu2Line3, have to be unique and free of spaces because gtest builds the test
  // names from them.
  for (const EnglishEntry& e : EnglishEntries()) {
    EnglishScreen screen;
    screen.name = "Menu" + std::to_string(e.menu) + "Line" + std::to_string(e.line);
    // The first menu is open when the program starts, so menu 1 needs no Right and menu 6 needs
    // five.
    for (int m = 1; m < e.menu; ++m) screen.german_keys.push_back(keys::kRight);
    for (int l = 1; l < e.line; ++l) {
      if (!(e.menu == 1 && l == 3) && !(e.menu == 2 && l == 2) && !(e.menu == 6 && l == 3)) {
        screen.german_keys.push_back(keys::kDown);
      }
    }
    int column = kPullLeft[e.menu - 1];
    screen.shown = {{1, 1, kMenuBar},
                    {column, e.line + 2, " " + e.entry + " "},
                    {2, 25, "F1 Manual   │ " + e.help}};
    screens.push_back(screen);
  }
  return screens;
}

class EnglishScreensTest : public test::ProgramTest,
                           public ::testing::WithParamInterface<EnglishScreen> {
 protected:
  // With both flags false the screen is German. The pseudo language is chosen by its own flag with
  // english left false, so it walks with the German keys.
  platform::ScreenBuffer Draw(bool english, bool pseudo = false) {
    const EnglishScreen& screen = GetParam();
    // A test draws twice, so each drawing starts from a fresh program. The language is set after
    // this and before the run, which would otherwise draw in German.
    SetUp();
    if (english) test::SpeakEnglish();
    if (pseudo) test::SpeakPseudo();
    dev.SetArgumentCount(screen.arguments);
    // Only the farewell has keys of its own: its question is answered with j in German and y in
    // English. An empty list falls back to the German keys.
    bool own_keys = english && !screen.english_keys.empty();
    for (std::uint16_t key : own_keys ? screen.english_keys : screen.german_keys) dev.PushKey(key);
    dev.PushStop();
    RunEnd end = screen.arguments > 0 ? Run([] { StartUp(); }) : RunProgram();
    // Checked in each language, because a walk that ends differently would leave a screen not
    // worth comparing.
    EXPECT_EQ(end, screen.end) << (english ? "English" : "German") << "\n" << ScreenDump();
    return test::ScreenNow();
  }
};

TEST_P(EnglishScreensTest, KeepsTheGermanFramesAndShowsTheEnglishTexts) {
  platform::ScreenBuffer german = Draw(false);
  platform::ScreenBuffer english = Draw(true);
  // Frames are compared between the two drawings; the texts are then checked against the table, as
  // matching frames alone would not show that anything was translated.
  EXPECT_EQ(test::FrameDifferences(german, english), "") << ScreenDump(english);
  for (const Shown& s : GetParam().shown) {
    // The width is the number of code page 437 bytes, one for each cell. The UTF-8 length would be
    // too large: │ and ► take three bytes but a single cell.
    EXPECT_EQ(TextAt(s.column, s.row, static_cast<int>(Utf8ToCp437(s.text).size())), s.text);
  }
}

// Every text at the full length its budget allows: no frame moves, nothing is cut, nothing is
// left in German. The answer to the quit question is a letter of the language, so the walks that
// answer it are left to the German and English ones.
TEST_P(EnglishScreensTest, KeepsTheGermanFramesInThePseudoLanguage) {
  if (!GetParam().english_keys.empty()) GTEST_SKIP() << "answers with a letter of the language";
  platform::ScreenBuffer german = Draw(false);
  platform::ScreenBuffer pseudo = Draw(false, true);
  EXPECT_EQ(test::PseudoDifferences(german, pseudo), "") << ScreenDump(pseudo);
}

// A catalogue from elsewhere with texts that would run over their frames or drive the terminal:
// each of them stays German, the rest of the catalogue is used.
class BadCatalogueTest : public test::ProgramTest {
 protected:
  platform::ScreenBuffer Draw(const std::vector<std::uint16_t>& keys, bool bad_catalogue) {
    SetUp();
    if (bad_catalogue) {
      // The catalogue as a whole must be accepted although most of its entries are unusable. The
      // question has 37 characters against 35 in German and the calculator entry 24 against 23;
      // the next texts hold bells, a line break and an escape sequence that clears a terminal.
      // Only "Decimal" fits and is free of control characters.
      EXPECT_TRUE(platform::Speak(
          platform::Language::kEnglish,
          test::CatalogueOf({
              {"Wollen Sie ZIFRA wirklich BEENDEN ?", "Do you really want to quit ZIFRA now?"},
              {" Beenden ", "\aQuit\a"},
              {"Taschenrechner...    F2", "Pocket calculator...  F2"},
              {"Kombiübersicht...    F3", "Char\r\noverview    F3"},
              {"Tastatur", "\x1b[2J"},
              {"Dezimal", "Decimal"},
          })));
    }
    for (std::uint16_t key : keys) dev.PushKey(key);
    dev.PushStop();
    // Neither walk quits the program, so both must be stopped at a key wait, with the good and the
    // bad texts still on the screen.
    EXPECT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
    return test::ScreenNow();
  }
};

TEST_F(BadCatalogueTest, TheFramesStandAndTheBadTextsAreGerman) {
  struct Case {
    const char* what;
    // The same keys are used with and without the catalogue, so any difference between the two
    // screens comes from its texts.
    std::vector<std::uint16_t> keys;
    std::vector<Shown> shown;
  } cases[] = {
      {"quit question",
       {keys::kAltX},
       {{36, 13, " Beenden "}, {23, 15, "Wollen Sie ZIFRA wirklich BEENDEN ? "}}},
      {"Dezimal pull-down",
       {keys::kRight},
       {{1, 1, "  ZIFRA  Decimal  Stellenwertsysteme  Tastatur"},
        {9, 3, " Taschenrechner...    F2 "},
        {9, 5, " Kombiübersicht...    F3 "}}},
  };
  for (const Case& c : cases) {
    // Drawn without the catalogue, as the measure for the frames. In the second case the bar must
    // read Decimal next to a Tastatur that stayed German, which shows that entries are rejected
    // one by one.
    platform::ScreenBuffer german = Draw(c.keys, false);
    platform::ScreenBuffer shown = Draw(c.keys, true);
    EXPECT_EQ(test::FrameDifferences(german, shown), "") << c.what << "\n" << ScreenDump(shown);
    for (const Shown& s : c.shown) {
      EXPECT_EQ(TextAt(s.column, s.row, static_cast<int>(Utf8ToCp437(s.text).size())), s.text)
          << c.what;
    }
  }
}

// The walks' names become the test names, so a failure tells which screen it was.
INSTANTIATE_TEST_SUITE_P(Shell, EnglishScreensTest, ::testing::ValuesIn(Screens()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zifra::shell
