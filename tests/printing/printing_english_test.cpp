// Printing in English: the dialogs keep the German frames with English texts in them, and the
// printed lists keep every column where the German lists have it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "printing/print_fixture.h"
#include "printing/printed_lists.h"
#include "support/bios_keys.h"
#include "support/languages.h"
#include "support/placed_texts.h"

namespace zifra::printing {
namespace {

namespace keys = test::keys;
using test::ScreenDump;
using test::ScriptedPrinter;

// Not ready, as the BIOS reports a printer that is switched off or out of paper.
constexpr std::uint8_t kOffline = 0xC8;

// One scripted run of a print command. Shown lets `printer` set up the scripted printer, types
// `keys`, and the tests compare the screen that is left with the German one; `english` is looked
// up only in the English run, not in the pseudo one.
struct Dialog {
  const char* name;
  std::function<void()> print;
  std::function<void(ScriptedPrinter&)> printer;
  // Typed in order before the stop. An empty list leaves the command waiting at its first
  // question, so that question is what gets compared.
  std::vector<std::uint16_t> keys;
  // The screen as the list began rather than where the keys ran out.
  bool at_list_start;
  // Column, row and text, counted from 1. These are samples that must be found on the screen, not
  // all of its text.
  std::vector<test::PlacedText> english;
};

void PrintTo(const Dialog& dialog, std::ostream* os) {
  *os << dialog.name;
}

// Scripts nothing: with no failing writes, holds or statuses set, the printer passes writes and
// status queries on to the virtual devices.
void Ready(ScriptedPrinter& /*printer*/) {}

// The scripts work by counting. A single kOffline in `statuses` answers only the first status
// query, after which the devices answer again; failing write 3 lets two writes through and returns
// kFault for the third. PrintColorAttributes shows a cancel hint in its progress window and
// PrintColorTable does not, so each has its own progress case.
const Dialog kDialogs[] = {
    {"question",
     PrintColorTable,
     Ready,
     {},
     false,
     {{35, 9, "╡  Print  ╞"},
      {20, 11, "Print colour table..."},
      {20, 13, "Do you want to start printing? "},
      {2, 25, "Choose whether you want to start printing or not"}}},
    {"question_of_the_character_table",
     [] { PrintAsciiTable(true); },
     Ready,
     {},
     false,
     {{20, 11, "Print ASCII table..."}}},
    {"not_ready",
     PrintColorAttributes,
     [](ScriptedPrinter& printer) { printer.statuses = {kOffline}; },
     {keys::kEnter},
     false,
     {{20, 11, "Print attributes..."},
      {20, 13, "Try again? "},
      {20, 17, "Error: printer not ready!  "}}},
    {"progress",
     PrintColorAttributes,
     Ready,
     {keys::kEnter},
     true,
     {{19, 11, " Printing"}, {19, 13, " <ESC> = Cancel"}}},
    {"progress_without_cancel",
     PrintColorTable,
     Ready,
     {keys::kEnter},
     true,
     {{19, 11, " Printing "}}},
    {"error",
     PrintColorAttributes,
     [](ScriptedPrinter& printer) { printer.failing_writes = {3}; },
     {keys::kEnter},
     false,
     {{35, 10, "╡ Hmm... ╞"},
      {12, 12, "An error occurred while printing! "},
      {12, 13, "The printout cannot be continued now! "}}},
};

// Runs the same command several times within one test. Each helper calls SetUp itself, and a run
// in which no language is chosen after that is the German one.
class PrintingLanguages : public test::PrintTest {
 protected:
  // The print command run afresh in one language, up to the wait for the key after the keys.
  platform::ScreenBuffer Shown(bool english, const Dialog& dialog) {
    // Repeated for every run, since a test calls this twice and must not carry keys, output or
    // language from one run into the next.
    SetUp();
    // pseudo_ counts only when english is true, so Shown(false, ...) gives the German screen
    // whatever pseudo_ holds.
    if (english) pseudo_ ? test::SpeakPseudo() : test::SpeakEnglish();
    // The fixture's printer has counted the writes of the run before.
    ScriptedPrinter fresh{dev};
    // Must come before the run so that the writes reach this printer. Its count starts at 0, which
    // makes failing write 3 the third write of this very run.
    fresh.Install();
    dialog.printer(fresh);
    for (std::uint16_t key : dialog.keys) dev.PushKey(key);
    dev.PushStop();
    // Returning and being stopped at a key wait are both accepted, because some dialogs wait for
    // an answer and others finish by themselves. Running out of keys means that the script no
    // longer fits the dialog.
    EXPECT_NE(Run(dialog.print), test::RunEnd::kKeysExhausted);
    // BeginList stores the first of these screens before it passes the call on. If no list ever
    // began it would still be the zeroed buffer.
    return dialog.at_list_start ? fresh.screen_at_list_start : test::ScreenNow();
  }

  // What a list sends in one language, split into its lines.
  std::vector<std::string> Lines(bool english, const std::function<void()>& print) {
    SetUp();
    if (english) test::SpeakEnglish();
    // Answers the question whether to start printing; without it no bytes would be sent.
    dev.PushKey(keys::kEnter);
    RunToEnd(print);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = dev.printed.find("\r\n", start)) != std::string::npos;) {
      lines.push_back(dev.printed.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  bool pseudo_ = false;
};

class PrintDialogsInEnglish : public PrintingLanguages,
                              public ::testing::WithParamInterface<Dialog> {};

// Every text at the full length its budget allows: no frame moves, nothing is cut, nothing is
// left in German.
TEST_P(PrintDialogsInEnglish, KeepTheGermanFramesInThePseudoLanguage) {
  platform::ScreenBuffer german = Shown(false, GetParam());
  pseudo_ = true;
  platform::ScreenBuffer pseudo = Shown(true, GetParam());
  EXPECT_EQ(test::PseudoDifferences(german, pseudo), "") << ScreenDump(pseudo);
}

TEST_P(PrintDialogsInEnglish, KeepTheGermanFramesWithTheirEnglishTexts) {
  platform::ScreenBuffer german = Shown(false, GetParam());
  platform::ScreenBuffer english = Shown(true, GetParam());
  // Both helpers describe what is wrong in a string, so an empty one means that the screens agree.
  EXPECT_EQ(test::FrameDifferences(german, english), "") << ScreenDump(english);
  EXPECT_EQ(test::TextsNotShown(english, GetParam().english), "") << ScreenDump(english);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, PrintDialogsInEnglish, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

struct EnglishList {
  const char* name;
  std::function<void()> print;
  std::string header;
  std::string columns;
};

void PrintTo(const EnglishList& list, std::ostream* os) {
  *os << list.name;
}

class PrintedListsInEnglish : public PrintingLanguages,
                              public ::testing::WithParamInterface<EnglishList> {};

// Where each column title ends: its colon, which stands at the right edge of its values.
std::vector<std::size_t> Colons(const std::string& line) {
  // For "  Dec:  Hex:    Name :" this gives 5, 11 and 21.
  std::vector<std::size_t> colons;
  for (std::size_t at = line.find(':'); at != std::string::npos; at = line.find(':', at + 1)) {
    colons.push_back(at);
  }
  return colons;
}

TEST_P(PrintedListsInEnglish, HeaderAndColumnTitlesInEnglishEveryColumnWhereItWas) {
  std::vector<std::string> german = Lines(false, GetParam().print);
  std::vector<std::string> english = Lines(true, GetParam().print);
  // Must hold before the loop below, which indexes both lists by the German count.
  ASSERT_EQ(english.size(), german.size());
  ASSERT_GE(english.size(), 3u);
  EXPECT_EQ(english[0], "\x1b@  ZIFRA" + GetParam().header + "\n\r")
      << "the header and the bytes that make an empty line after it";
  EXPECT_EQ(english[1], GetParam().columns);
  EXPECT_EQ(Colons(english[1]), Colons(german[1]));
  // Starts at 1 because the header may change its length with the language. From the column titles
  // on, every line must be as long as its German counterpart.
  for (std::size_t line = 1; line < german.size(); ++line) {
    EXPECT_EQ(english[line].size(), german[line].size()) << german[line] << "\n" << english[line];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, PrintedListsInEnglish,
    ::testing::Values(
        EnglishList{"colours", PrintColorTable, ", Colour table",
                    "  Dec:  Hex:    Name :        Foreground :   Background :  Blinking :"},
        EnglishList{"attributes", PrintColorAttributes, ", Attributes",
                    "  Dec:  Hex:     Foreground :      Background :  Blinking :"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintingLanguages, EnglishColourLinesReadBack) {
  std::vector<std::string> lines = Lines(true, PrintColorTable);
  // Header and column titles, then 32 values. Index 31 holds 143, which is 128 + 15: the blinking
  // bit 0x80 plus colour 15, so the index is not the value in the second half.
  ASSERT_EQ(lines.size(), 2u + 32u);
  // Values 7, 8 and 143: the last dark colour, the first light one and a blinking one.
  EXPECT_EQ(lines[2 + 7], "     7     7    Light grey " + std::string(11, ' ') + " Yes" +
                              std::string(11, ' ') + " Yes" + std::string(7, ' ') + "   No");
  EXPECT_EQ(lines[2 + 8], "     8     8    Dark grey  " + std::string(11, ' ') + " Yes" +
                              std::string(11, ' ') + "  No" + std::string(7, ' ') + "   No");
  EXPECT_EQ(lines[2 + 31], "   143    8F    White      " + std::string(11, ' ') + " Yes" +
                               std::string(11, ' ') + "  No" + std::string(7, ' ') + " Yes");
}

TEST_F(PrintingLanguages, EnglishAttributeLinesReadBack) {
  std::vector<std::string> lines = Lines(true, PrintColorAttributes);
  // Here the index is the value. The low four bits are the foreground, the next three the
  // background and the top bit blinking: 221 is 0xDD, so foreground 13, background 5 and blinking.
  // Names fill 11 cells, which "Lt. magenta" uses up exactly.
  ASSERT_EQ(lines.size(), 2u + 256u);
  const std::string after_foreground(4, ' '), after_background(7, ' ');
  EXPECT_EQ(lines[2 + 30], "    30    1E     14 Yellow     " + after_foreground + " 1 Blue       " +
                               after_background + "  No");
  // The form feed has no CR LF after it, so Lines leaves it at the front of the line for 59.
  EXPECT_EQ(lines[2 + 59], "\f    59    3B     11 Light cyan " + after_foreground +
                               " 3 Cyan       " + after_background + "  No")
      << "a new page still begins after 58";
  EXPECT_EQ(lines[2 + 221], "   221    DD     13 Lt. magenta" + after_foreground +
                                " 5 Magenta    " + after_background + " Yes");
}

TEST_F(PrintingLanguages, EnglishCharacterTableHeader) {
  // Both forms share one header apart from the word for the number system; the lines after it are
  // not looked at here.
  for (bool hexadecimal : {false, true}) {
    std::vector<std::string> lines = Lines(true, [hexadecimal] { PrintAsciiTable(hexadecimal); });
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], std::string("\x1b@  ZIFRA, ") + (hexadecimal ? "Hexadecimal" : "Decimal") +
                            " ASCII table\n\r");
  }
}

}  // namespace
}  // namespace zifra::printing
