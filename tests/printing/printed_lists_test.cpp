/*
 * Checks the four printed lists byte for byte, and what becomes of them when a key is typed, a
 * write fails or the job cannot be sent. AsciiTable, ColorTable and AttributeTable rebuild the
 * expected output on their own, and a List pairs such a builder with the program's print function.
 * The tests script keys and printer behaviour first, run the print function to its end or to a
 * stop, and then read the device's record of bytes, jobs, dropped lists and control writes.
 * Printer behaviour is tied to write numbers counted from 1: the initialise command is 1, the
 * header is 2.
 */
#include "printing/printed_lists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "colours/colour_names.h"
#include "platform/cp437.h"
#include "printing/print_fixture.h"
#include "support/bios_keys.h"
#include "toolkit/keys.h"

namespace zifra::printing {
namespace {

namespace keys = test::keys;
using test::ScreenDump;
using test::TextAt;

constexpr std::uint16_t kKeyX = 0x2D78;
constexpr int kReadingMs = 10'000;

// What a list sends: the initialise command of the confirmation and the header, its lines,
// and what follows the last line.
struct Expected {
  std::string head;
  std::vector<std::string> lines;
  std::string tail;

  // Gives what has gone out when a list stops after line_count whole lines, so Through(0) is the
  // head alone. line_count must not exceed lines.size(); the tail comes only with All.
  std::string Through(std::size_t line_count) const {
    std::string bytes = head;
    for (std::size_t i = 0; i < line_count; ++i) bytes += lines[i];
    return bytes;
  }
  std::string All() const { return Through(lines.size()) + tail; }
};

std::string Header(const std::string& words) {
  return "\x1b@  ZIFRA, " + words + "\n\r\r\n";
}

const char* Name(int color) {
  return colours::ColorNames()[static_cast<std::size_t>(color)].c_str();
}

Expected AsciiTable(bool hexadecimal) {
  Expected list{
      Header(hexadecimal ? "Hexadezimale ASCII Tabelle" : "Dezimale ASCII Tabelle"), {}, "\f\r\n"};
  for (int row = 0; row < 32; ++row) {
    std::string line;
    // A line runs across eight columns 32 codes apart: row 1 holds 1, 33, 65 and so on up to 225.
    for (int code = row; code < 256; code += 32) {
      line += "  ";
      // Codes 0 and 255 leave as a plain blank. The others follow ESC ^, so that code 10, for one,
      // is printed as a character instead of feeding a line.
      line += code == 0 || code == 255 ? std::string(" ") : "\x1b^" + std::string(1, char(code));
      char value[8];
      std::snprintf(value, sizeof value, hexadecimal ? "%02Xh" : "%3d", code);
      line += std::string(" = ") + value;
    }
    list.lines.push_back(line + "\r\n");
  }
  return list;
}

Expected ColorTable() {
  Expected list{Header("Farbtabelle") +
                    "  Dez:  Hex:    Name :       Vordergrund :  Hintergrund :  Blinkend :\r\n",
                {},
                ""};
  // Colours 0 to 15, then the same with 128 added for blinking. Only 0 to 7 count as a background
  // here, so 128 to 143 get Nein in that column as 8 to 15 do.
  for (int value :
       {0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,
        128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143}) {
    char line[128];
    std::snprintf(line, sizeof line, "%6d%6X    %s%11s  Ja%11s%s%7s%s\r\n", value, value,
                  Name(value % 128), "", "", value < 8 ? "  Ja" : "Nein", "",
                  value > 127 ? "  Ja" : " Nein");
    list.lines.emplace_back(line);
  }
  return list;
}

Expected AttributeTable() {
  Expected list{
      Header("Farbattribute") + "  Dez:  Hex:    Vordergrund :     Hintergrund :  Blinkend :\r\n",
      {},
      ""};
  for (int a = 0; a < 256; ++a) {
    char line[128];
    // The low four bits are the foreground, the next three the background, the top one blinking.
    // For 143, hexadecimal 8F, that is 15 on 0 with Ja.
    std::snprintf(line, sizeof line, "%6d%6X     %2d %s    %2d %s       %s\r\n", a, a, a % 16,
                  Name(a % 16), (a / 16) % 8, Name((a / 16) % 8), a > 127 ? "  Ja" : "Nein");
    // The form feed belongs to the line it follows, so Through(59) ends with the first one. The
    // breaks make pages of 59, 64, 63, 63 and 7 lines.
    bool page_ends = a == 58 || a == 122 || a == 185 || a == 248;
    list.lines.push_back(std::string(line) + (page_ends ? "\f" : ""));
  }
  return list;
}

// One printed list with what the tests need to know of it. expected is a function, so the colour
// names are read when a test runs and not while the constants below are initialised. abortable
// says whether Esc stops the list, which also decides if the progress window offers it.
struct List {
  const char* name;
  std::string title;
  std::function<void()> print;
  std::function<Expected()> expected;
  bool abortable;
};

const List kDecimal{"decimal", "ASCII Tabelle drucken...", [] { PrintAsciiTable(false); },
                    [] { return AsciiTable(false); }, true};
const List kHexadecimal{"hexadecimal", "ASCII Tabelle drucken...", [] { PrintAsciiTable(true); },
                        [] { return AsciiTable(true); }, true};
const List kColors{"colours", "Farbtabelle drucken...", PrintColorTable, ColorTable, false};
const List kAttributes{"attributes", "Farbattribute drucken...", PrintColorAttributes,
                       AttributeTable, true};

void PrintTo(const List& list, std::ostream* os) {
  *os << list.name;
}

class PrintedListsTest : public test::PrintTest {
 protected:
  // Answers the list's question with Enter and runs it until it returns. Keys pushed before the
  // call are read first, and a list that still waits for a key fails the test.
  void Print(const List& list) {
    dev.PushKey(keys::kEnter);
    RunToEnd(list.print);
  }
};

class EveryList : public PrintedListsTest, public ::testing::WithParamInterface<List> {};

// What a shown screen holds from a cell on, for ASCII text.
std::string ShownAt(const platform::ScreenBuffer& screen, int column, int row, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    text += static_cast<char>(screen[platform::CellOffset(column + i, row)]);
  }
  return text;
}

TEST_P(EveryList, SendsExactlyItsBytesAsOneJob) {
  Print(GetParam());
  EXPECT_EQ(dev.printed, GetParam().expected().All());
  // substr(2) cuts off ESC @, which is printed but is not part of the job.
  EXPECT_EQ(dev.jobs, std::vector<std::string>{GetParam().expected().All().substr(2)})
      << "the list after the readiness check is one job";
  EXPECT_EQ(dev.list_abortable, GetParam().abortable);
  EXPECT_TRUE(dev.control_writes.empty());
  EXPECT_EQ(TextAt(19, 11, 10), " Drucke...");
  EXPECT_EQ(TextAt(19, 13, 16), GetParam().abortable ? " <ESC> = Abbruch" : std::string(16, ' '));
  EXPECT_EQ(ShownAt(printer.screen_at_list_start, 19, 11, 10), " Drucke...")
      << "the progress window is on the screen before the first byte of the list\n"
      << ScreenDump(printer.screen_at_list_start);
}

TEST_P(EveryList, DecliningSendsNothing) {
  dev.PushKey(keys::kEsc);
  RunToEnd(GetParam().print);
  EXPECT_EQ(printer.writes, 0);
  const std::string& title = GetParam().title;
  EXPECT_EQ(TextAt(20, 11, static_cast<int>(title.size())), title) << "the question stays";
}

INSTANTIATE_TEST_SUITE_P(Lists, EveryList,
                         ::testing::Values(kDecimal, kHexadecimal, kColors, kAttributes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintedListsTest, CharacterEntriesAsTheyLeaveForThePrinter) {
  Print(kDecimal);
  std::string head = Header("Dezimale ASCII Tabelle");
  EXPECT_TRUE(dev.printed.substr(head.size()).starts_with("    =   0  \x1b^  =  32  \x1b^@ =  64"))
      << "codes 0, 32 and 64 open line 0";
  dev.printed.clear();
  printer.Install();
  Print(kHexadecimal);
  EXPECT_NE(dev.printed.find("  \x1b^\n = 0Ah  \x1b^* = 2Ah"), std::string::npos);
  EXPECT_NE(dev.printed.find("  \x1b^\xdf = DFh    = FFh\r\n\f\r\n"), std::string::npos);
}

TEST_F(PrintedListsTest, AListPrintedToAFileSaysWhereOnTheHelpLineForAWhile) {
  const std::string deep = "/home/" + std::string(70, 'x') + "/liste-2.pdf";
  struct Case {
    std::string file;
    std::string note;
  };
  // The cut note fills the 79 cells: 14 for the words with their blanks, 3 for the dots and 62 for
  // the end of the path.
  const Case cases[] = {
      {"/tmp/liste.pdf", "Gedruckt nach /tmp/liste.pdf "},
      // Cut from the left to the help line's 79 cells.
      {deep, "Gedruckt nach ..." + deep.substr(deep.size() - 62)},
  };
  for (const Case& c : cases) {
    // Starts the program up afresh for each case, so a note left by the one before cannot pass for
    // this one.
    SetUp();
    dev.list_file = c.file;
    Print(kColors);
    dev.PushStop();
    ASSERT_EQ(Run([] { toolkit::GetKey(); }), test::RunEnd::kStopped);
    EXPECT_EQ(TextAt(2, 25, static_cast<int>(c.note.size())), c.note) << ScreenDump();
  }
  SetUp();
  Print(kColors);
  dev.PushStop();
  ASSERT_EQ(Run([] { toolkit::GetKey(); }), test::RunEnd::kStopped);
  EXPECT_EQ(TextAt(1, 25, 80).find("Gedruckt"), std::string::npos) << "not for a printer device";
}

TEST_F(PrintedListsTest, AFailedListSaysNothingOfAFile) {
  dev.list_file = "/tmp/liste.pdf";
  printer.end_list_result = test::ScriptedPrinter::kFault;
  // Print pushes a second Enter: one answers the question, the other closes the error box.
  dev.PushKey(keys::kEnter);
  Print(kColors);
  dev.PushStop();
  ASSERT_EQ(Run([] { toolkit::GetKey(); }), test::RunEnd::kStopped);
  EXPECT_EQ(TextAt(1, 25, 80).find("Gedruckt"), std::string::npos) << ScreenDump();
}

TEST_F(PrintedListsTest, ColorLineOf143) {
  Print(kColors);
  // The line is spelled out here rather than taken from ColorTable, so the column widths are
  // checked on their own. It is the last line, and nothing follows it, so it must end the output.
  std::string line = "   143    8F    Weiß       "_cp + std::string(11, ' ') + "  Ja" +
                     std::string(11, ' ') + "Nein" + std::string(7, ' ') + "  Ja\r\n";
  ASSERT_GE(dev.printed.size(), line.size());
  EXPECT_EQ(dev.printed.substr(dev.printed.size() - line.size()), line);
}

TEST_F(PrintedListsTest, AttributePagesAndTheirLines) {
  Print(kAttributes);
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t feed; (feed = dev.printed.find('\f', start)) != std::string::npos;) {
    pages.push_back(dev.printed.substr(start, feed - start));
    start = feed + 1;
  }
  pages.push_back(dev.printed.substr(start));
  ASSERT_EQ(pages.size(), 5u);
  // Each page's opening and its count of line ends. The first has 61 for 59 lines, as the header
  // and the column titles add one each.
  const std::vector<std::pair<const char*, int>> firsts_and_line_ends = {
      {"\x1b@", 61}, {"    59", 64}, {"   123", 63}, {"   186", 63}, {"   249", 7}};
  for (std::size_t page = 0; page < pages.size(); ++page) {
    int line_ends = 0;
    for (std::size_t at = 0; (at = pages[page].find("\r\n", at)) != std::string::npos; at += 2) {
      ++line_ends;
    }
    EXPECT_TRUE(pages[page].starts_with(firsts_and_line_ends[page].first)) << "page " << page;
    EXPECT_EQ(line_ends, firsts_and_line_ends[page].second) << "page " << page;
    EXPECT_EQ(pages[page].find("Dez:") != std::string::npos, page == 0) << "page " << page;
  }
  std::string last = "   255    FF     15 Weiß"_cp + std::string(11, ' ') + " 7 Hellgrau" +
                     std::string(12, ' ') + "Ja\r\n";
  EXPECT_TRUE(pages[4].ends_with(last));
}

// A key typed while the given write goes on; each character-table line is written as its 8
// entries and its line end, each attribute line as 7 fields, after the initialise command and
// the header.
struct KeyCase {
  List list;
  std::uint16_t key;
  int during_write;
  // Lines printed before the key is seen; all of them when it does not abort.
  std::size_t lines_printed;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.list.name << ", key " << std::hex << c.key << std::dec << " during write "
      << c.during_write;
}

class KeyDuringPrint : public PrintedListsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyDuringPrint, EscAbortsWithAResetOtherKeysAreUsedUp) {
  const KeyCase& c = GetParam();
  printer.keys_during[c.during_write] = c.key;
  Print(c.list);
  Expected expected = c.list.expected();
  bool aborts = c.lines_printed < expected.lines.size();
  EXPECT_EQ(dev.printed, aborts ? expected.Through(c.lines_printed) : expected.All());
  const std::vector<std::uint8_t> pulse = {0x08, 0x0C};
  EXPECT_EQ(dev.control_writes, aborts ? pulse : std::vector<std::uint8_t>{});
  EXPECT_EQ(dev.KeysLeft(), 0u);
  // KeysLeft counts the device's queue only. F1 comes in two halves, and this shows that the
  // second was read as well.
  EXPECT_FALSE(platform::KeyPressed());
  EXPECT_EQ(dev.jobs.size(), aborts ? 0u : 1u) << "an aborted list is no job";
  EXPECT_EQ(dev.dropped_lists, aborts ? 1 : 0);
}

// A printer that holds a write of the fourth character-table line up for a minute, as a busy
// printer does, while a key is typed.
class HeldPrint : public PrintedListsTest {
 protected:
  // Two writes for the initialise command and the header, nine for each of three lines, and one
  // more: write 30, the first of the fourth line.
  static constexpr int kHeldWrite = 2 + 9 * 3 + 1;

  void PrintHeld(std::uint16_t key) {
    printer.holds[kHeldWrite] = 60'000;
    dev.PushKey(keys::kEnter);
    dev.PushKey(key, 500);
    RunToEnd(kDecimal.print);
  }
};

TEST_F(HeldPrint, EscAbortsAtOnceAndTheHeldBytesAreNotSent) {
  PrintHeld(keys::kEsc);
  EXPECT_EQ(dev.printed, AsciiTable(false).Through(3));
  EXPECT_EQ(dev.control_writes, (std::vector<std::uint8_t>{0x08, 0x0C}));
  EXPECT_TRUE(dev.jobs.empty());
  EXPECT_EQ(dev.dropped_lists, 1);
  platform::LocalTime now = dev.Now();
  // The key comes at half a second, so the clock must still show second 0; had the abort waited
  // for the write, a minute would have passed.
  EXPECT_EQ(now.minute * 60 + now.second, 0) << "the abort does not wait for the printer";
}

TEST_F(HeldPrint, AnotherKeyIsDroppedAndTheListGoesOnWithEveryByteOnce) {
  PrintHeld(kKeyX);
  EXPECT_EQ(dev.printed, AsciiTable(false).All());
  EXPECT_EQ(dev.jobs.size(), 1u);
  EXPECT_EQ(dev.KeysLeft(), 0u);
  EXPECT_FALSE(platform::KeyPressed());
}

TEST_F(PrintedListsTest, AListThatCannotBeSentAsAJobShowsTheErrorBox) {
  printer.end_list_result = 160;
  dev.PushKey(keys::kEnter);
  RunToStop(kColors.print);
  EXPECT_EQ(TextAt(12, 12, 52), "Es ist ein Fehler während des Druckens aufgetreten !")
      << ScreenDump();
  EXPECT_EQ(dev.printed, ColorTable().All());
}

// Write 2 + 9 * 3 = 29 ends the third line of a character table, and write 2 + 7 * 5 = 37 ends the
// fifth of the attributes, so an Esc there leaves 3 or 5 whole lines. Write 2 is the header, so an
// Esc during it lets no line out.
INSTANTIATE_TEST_SUITE_P(Keys, KeyDuringPrint,
                         ::testing::Values(KeyCase{kDecimal, keys::kEsc, 2 + 9 * 3, 3},
                                           KeyCase{kHexadecimal, keys::kEsc, 2, 0},
                                           KeyCase{kAttributes, keys::kEsc, 2 + 7 * 5, 5},
                                           KeyCase{kDecimal, kKeyX, 2 + 9 * 3, 32},
                                           KeyCase{kAttributes, keys::kF1, 2 + 7 * 5, 256}));

TEST_F(PrintedListsTest, ColorTableLeavesKeysAlone) {
  printer.keys_during[5] = keys::kEsc;
  Print(kColors);
  EXPECT_EQ(dev.printed, ColorTable().All());
  EXPECT_TRUE(dev.control_writes.empty());
  // This list takes no keys while it prints, so the Esc stays queued for whoever reads next.
  EXPECT_EQ(dev.KeysLeft(), 1u);
}

// A write that fails: the list stops there, unfinished, and the error box waits for a key.
struct FailCase {
  List list;
  int failing_write;
  // Whole lines sent before the failing one; the header counts as line -1.
  int lines_sent;
};

void PrintTo(const FailCase& c, std::ostream* os) {
  *os << c.list.name << ", write " << c.failing_write << " fails";
}

class WriteFails : public PrintedListsTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(WriteFails, StopsTheListAndReports) {
  const FailCase& c = GetParam();
  printer.failing_writes = {c.failing_write};
  dev.PushKey(keys::kEnter);
  // The user reads the box before the key.
  dev.PushWait(kReadingMs);
  // Were this key typed during the list, an abortable one would use it up, and nothing would be
  // left to close the box.
  dev.PushKey(keys::kEnter);
  RunToEnd(c.list.print);
  Expected expected = c.list.expected();
  EXPECT_EQ(printer.writes, c.failing_write) << "nothing is sent after the failure";
  // Through(0) already holds the header, so a failure in the header itself needs the bare
  // initialise command.
  std::string sent = c.lines_sent < 0 ? "\x1b@" : expected.Through(std::size_t(c.lines_sent));
  ASSERT_TRUE(dev.printed.starts_with(sent));
  std::string rest = expected.All().substr(sent.size());
  std::string unfinished = dev.printed.substr(sent.size());
  EXPECT_TRUE(rest.starts_with(unfinished));
  // What went out of the broken line must be less than a line. The smaller size matters in the
  // tail, where only three bytes are due.
  EXPECT_LT(unfinished.size(), std::min(rest.size(), expected.lines[0].size()));
  EXPECT_EQ(dev.KeysLeft(), 0u) << "the error box took the second key";
  EXPECT_TRUE(dev.control_writes.empty());
  EXPECT_TRUE(dev.jobs.empty()) << "a failed list is no job";
  EXPECT_EQ(dev.dropped_lists, 1);
  EXPECT_EQ(TextAt(19, 11, 10), " Drucke...") << "the screen is back as before the box";
}

// Write 2 + 9 * 4 + 4 = 42 is the fourth entry of the fifth line, so 4 lines are whole. In the
// attribute list each form feed is a write too: 3 come before the 201st line and 4 before the last
// one, whose seventh field is write 2 + 7 * 255 + 4 + 7, the same as 2 + 7 * 256 + 4. The case
// with 32 lines fails in the tail.
INSTANTIATE_TEST_SUITE_P(Failures, WriteFails,
                         ::testing::Values(FailCase{kDecimal, 2, -1},
                                           FailCase{kDecimal, 2 + 9 * 4 + 4, 4},
                                           FailCase{kColors, 2 + 9 * 10 + 6, 10},
                                           FailCase{kAttributes, 2 + 7 * 200 + 3 + 3, 200},
                                           FailCase{kDecimal, 2 + 9 * 32 + 2, 32},
                                           FailCase{kAttributes, 2 + 7 * 256 + 4, 255}));

TEST_F(PrintedListsTest, FailureShowsTheErrorBox) {
  printer.failing_writes = {2 + 9 * 4 + 4};
  dev.PushKey(keys::kEnter);
  RunToStop(kDecimal.print);
  EXPECT_EQ(TextAt(12, 12, 52), "Es ist ein Fehler während des Druckens aufgetreten !")
      << ScreenDump();
  EXPECT_EQ(TextAt(32, 15, 12), "[    OK    ]");
}

// The Drucken menu is the last one, left of the first; its lines 1, 2, 4 and 5 print.
struct MenuCase {
  int downs;
  std::string header;
};

void PrintTo(const MenuCase& c, std::ostream* os) {
  *os << c.header;
}

class DruckenMenu : public PrintedListsTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(DruckenMenu, EntryPrintsItsListAndTheMenuComesBack) {
  dev.PushKey(keys::kLeft);
  for (int i = 0; i < GetParam().downs; ++i) dev.PushKey(keys::kDown);
  dev.PushKey(keys::kEnter);
  dev.PushKey(keys::kEnter);
  // Printing takes a while; the stop comes after it.
  dev.PushWait(kReadingMs);
  dev.PushStop();
  ASSERT_EQ(RunProgram(), test::RunEnd::kStopped) << ScreenDump();
  EXPECT_TRUE(dev.printed.starts_with(Header(GetParam().header))) << dev.printed.substr(0, 40);
  EXPECT_NE(test::ScreenRow(3).find("Dez. ASCII Liste drucken"), std::string::npos) << ScreenDump();
  EXPECT_EQ(test::ScreenRow(11).find("Drucke..."), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Entries, DruckenMenu,
                         ::testing::Values(MenuCase{0, "Dezimale ASCII Tabelle"},
                                           MenuCase{1, "Hexadezimale ASCII Tabelle"},
                                           MenuCase{2, "Farbtabelle"},
                                           MenuCase{3, "Farbattribute"}));

}  // namespace
}  // namespace zifra::printing
