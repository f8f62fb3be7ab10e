/*
 * Feeds printer byte streams to InterpretPrintout and compares the sheets of text it returns. A
 * table fixes the result of particular sequences, and a run over random bytes checks that no sheet
 * outgrows the grid.
 */
#include "platform/host/printer/pages.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zifra::platform::host {
namespace {

using namespace std::string_literals;
using Sheets = std::vector<std::vector<std::string>>;

// Keeps only the lines of each page, so that a blank sheet can be written as {} in the table.
Sheets LinesOf(const std::vector<PrintoutPage>& pages) {
  Sheets sheets;
  for (const PrintoutPage& page : pages) sheets.push_back(page.lines);
  return sheets;
}

// Streams that hold a NUL are written with the s suffix, which keeps the literal's full length;
// without it the string would end at the first NUL.
struct StreamCase {
  const char* what;
  std::string bytes;
  Sheets sheets;
};

// Octal escapes, so that no character after one is read as part of it: 033 is ESC.
const std::vector<StreamCase> kStreams = {
    {"nothing prints no sheet", "", {}},
    {"CR LF ends a line", "ab\r\ncd", {{"ab", "cd"}}},
    {"LF alone also returns the carriage", "ab\ncd", {{"ab", "cd"}}},
    {"a list's header and its empty line", "\033@  Z\n\r\r\nx\r\n", {{"  Z", "", "x"}}},
    {"CR prints over the line, blanks leave it", "abc\r  X", {{"abX"}}},
    {"ESC ^ prints control codes as glyphs",
     "\033^\001\033^\r\033^\033\033^\f",
     {{"\001\r\033\f"}}},
    {"ESC ^ of 0, 32 and 255 prints a blank", "a\033^\0b\033^ c\033^\377d"s, {{"a b c d"}}},
    {"ESC @ returns the carriage", "abc\033@d", {{"dbc"}}},
    {"FF starts a new sheet", "a\fb", {{"a"}, {"b"}}},
    {"FF and a line end after the last line add no sheet", "a\f\r\n", {{"a"}}},
    {"FF on a blank sheet feeds it out", "\f\fa", {{}, {}, {"a"}}},
    {"the 67th line goes on the next sheet", "a" + std::string(66, '\n') + "b", {{"a"}, {"b"}}},
    {"the 81st column goes on the next line", std::string(81, 'x'), {{std::string(80, 'x'), "x"}}},
    {"code page 437's upper half prints", "\200\341\333\376", {{"\200\341\333\376"}}},
    {"255 prints a blank", "a\377b", {{"a b"}}},
    {"NUL, BEL, BS, TAB and DEL are skipped", "a\0\a\b\t\177b"s, {{"ab"}}},
    {"an unknown escape is skipped with its command", "a\033Eb\033Fc", {{"abc"}}},
    {"an escape's parameter is no form feed", "\033A\fa\0333\nb", {{"ab"}}},
    {"ESC C NUL n has two parameters", "\033C\0\fa"s, {{"a"}}},
    {"bit image data is skipped", "\033K\003\0\f\n\ra\033*\040\001\0\f\f\fb"s, {{"ab"}}},
    {"tab stops run up to NUL", "\033B\n\f\0a\033b\001\f\0b"s, {{"ab"}}},
    {"an extended command's data is skipped", "\033(U\001\0\fa"s, {{"a"}}},
    {"a lone ESC at the end", "ab\033", {{"ab"}}},
    {"ESC ^ without its code at the end", "ab\033^", {{"ab"}}},
    {"a bit image cut short at the end", "ab\033K\377\377\f", {{"ab"}}},
};

// In the bit image case, ESC K with the count 3, 0 swallows FF, LF and CR, and ESC * with 32, 1, 0
// swallows three form feeds. One form feed left over would put the b on a second sheet.
TEST(InterpretPrintoutTest, ByteSequences) {
  for (const StreamCase& stream : kStreams) {
    EXPECT_EQ(LinesOf(InterpretPrintout(stream.bytes)), stream.sheets) << stream.what;
  }
}

TEST(InterpretPrintoutTest, AnyBytesStayOnTheGrid) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> control(0, 5);
  // Six characters, matching the range 0 to 5 of control: change both together.
  const std::string likely = "\x1b^@\r\n\f";
  for (int run = 0; run < 200; ++run) {
    std::string bytes;
    for (int i = 0; i < 2000; ++i) {
      // Picks below 64, a quarter of all, become one of the likely characters, so that escapes,
      // line ends and form feeds meet often. Other bytes below 64 do not occur in these runs.
      int pick = byte(random);
      bytes += pick < 64 ? likely[static_cast<std::size_t>(control(random))] : char(pick);
    }
    for (const PrintoutPage& page : InterpretPrintout(bytes)) {
      ASSERT_LE(page.lines.size(), static_cast<std::size_t>(kPrintoutLines));
      for (const std::string& line : page.lines) {
        ASSERT_LE(line.size(), static_cast<std::size_t>(kPrintoutColumns));
      }
    }
  }
}

}  // namespace
}  // namespace zifra::platform::host
