/*
 * Checks how the bytes of a manual become lines and how those lines are searched. The split tests
 * hand literal contents to SplitManual and compare the whole result, so a surplus or missing line
 * fails too. The shipped manual is read raw from the source tree and measured against the viewer's
 * limits. The search tests must store lines with SetManualLines first, because FindLine takes only
 * a text and a range of line numbers.
 */
#include "manual/manual_lines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "support/program_test.h"

namespace zifra::manual {
namespace {

using Lines = std::vector<std::string>;

// A line end closes a line but opens none: "eins\r\n" is one line, while an empty file still gives
// one empty line. CR LF counts as one end, LF CR as two, hence the empty line between them.
TEST(SplitManualTest, LineEndsFileEndAndFormFeeds) {
  // Literals are split after \x1a and \x0c where a letter from a to f follows, since the escape
  // would otherwise take that letter in as another hex digit.
  struct Case {
    const char* what;
    std::string contents;
    Lines lines;
  } cases[] = {
      {"empty file", "", {""}},
      {"CR LF", "eins\r\nzwei\r\n", {"eins", "zwei"}},
      {"LF", "eins\nzwei\n", {"eins", "zwei"}},
      {"CR alone", "eins\rzwei", {"eins", "zwei"}},
      {"LF CR is two ends", "eins\n\rzwei", {"eins", "", "zwei"}},
      {"empty lines kept", "eins\r\n\r\n\r\nzwei", {"eins", "", "", "zwei"}},
      {"no end on the last line", "eins\r\nzwei", {"eins", "zwei"}},
      {"only a line end", "\r\n", {""}},
      {"character 26 ends the file",
       "eins\r\nzw\x1a"
       "ei\r\ndrei\r\n",
       {"eins", "zw"}},
      {"character 26 after a line end", "eins\r\n\x1a\r\nzwei", {"eins"}},
      {"first form feed only",
       "\x0c"
       "a\x0c"
       "b",
       {" a\x0c"
        "b"}},
      {"form feed alone", "\x0c\r\nText", {" ", "Text"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitManual(c.contents), c.lines) << c.what;
}

// 100 characters go in, the 76 x stay and the 24 y vanish: a long line is cut, not wrapped onto
// the next.
TEST(SplitManualTest, LongLineKeepsItsFirst76CharactersAndTheNextLineFollows) {
  std::string long_line = std::string(76, 'x') + std::string(24, 'y');
  Lines lines = SplitManual(long_line + "\r\nnach\r\n");
  EXPECT_EQ(lines, (Lines{std::string(76, 'x'), "nach"}));
}

// The form feed is character 81, past the cut, so no blank may appear for it.
TEST(SplitManualTest, FormFeedBeyondThe76thCharacterIsCutAwayNotBlanked) {
  Lines lines = SplitManual(std::string(80, 'x') + "\x0c");
  EXPECT_EQ(lines, (Lines{std::string(76, 'x')}));
}

TEST(SplitManualTest, LinesAfterThe1500thAreDropped) {
  std::string contents;
  for (int i = 1; i <= 1600; ++i) contents += "Zeile " + std::to_string(i) + "\r\n";
  Lines lines = SplitManual(contents);
  ASSERT_EQ(lines.size(), 1500u);
  EXPECT_EQ(lines.back(), "Zeile 1500");
}

// The manual that comes with the program must be shown whole: no line cut, none dropped, and
// no byte that the viewer would act on rather than show.
TEST(ShippedManualTest, FitsTheViewerAndNamesEveryMenuEntry) {
  // Binary mode keeps the CR of each line end, which the loop checks.
  std::ifstream file(ZIFRA_SOURCE_DIR "/HANDBUCH.TXT", std::ios::binary);
  ASSERT_TRUE(file) << "HANDBUCH.TXT missing in the source tree";
  std::string contents((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::istringstream raw(contents);
  std::size_t count = 0;
  for (std::string line; std::getline(raw, line); ++count) {
    // getline takes the LF away and leaves the CR. The assertion ends the test on an empty line,
    // so pop_back has a character to remove.
    ASSERT_TRUE(!line.empty() && line.back() == '\r') << "line " << count + 1 << " ends in CR LF";
    line.pop_back();
    EXPECT_LE(line.size(), kManualLineWidth) << "line " << count + 1;
    // Code page 437 letters such as ü lie above 127 and would be negative where char is signed.
    for (char c : line) EXPECT_GE(static_cast<unsigned char>(c), 32) << "line " << count + 1;
  }
  // Strictly below the limit: a manual of exactly kMaxManualLines lines fails as well.
  EXPECT_LT(count, kMaxManualLines);
  for (const char* entry :
       {"About", "Systeminfos", "Ende...", "Taschenrechner", "Kombiübersicht", "Dez ASCII-Tabelle",
        "SwSystem Umwandler", "Hex ASCII-Tabelle", "Tastatur/Scancodes", "Farbencodes",
        "Farbenübersicht", "Alle Kombinationen", "Farbattribute", "Dez. ASCII Liste drucken",
        "Hex. ASCII Liste drucken", "Farbcodes drucken", "Farbattribute drucken"}) {
    // The entries are UTF-8 here and the manual is in code page 437, so umlauts match only after
    // conversion.
    EXPECT_NE(contents.find(Utf8ToCp437(entry)), std::string::npos) << entry;
  }
}

class FindLineTest : public test::ProgramTest {
 protected:
  // A manual of count lines "Zeile n", with some lines given their own text.
  static void Load(int count, const std::vector<std::pair<int, std::string>>& special) {
    Lines lines;
    for (int i = 1; i <= count; ++i) lines.push_back("Zeile " + std::to_string(i));
    for (const auto& [number, text] : special) {
      // Line numbers start at 1 and the vector at 0; a number outside 1 to count would write
      // beyond the lines.
      lines[static_cast<std::size_t>(number - 1)] = Utf8ToCp437(text);
    }
    SetManualLines(lines);
  }
};

TEST_F(FindLineTest, MatchesTheUpperCaseOfEachLineWithinTheRange) {
  Load(30, {{4, "Das Abc"}, {9, "die ÄRA der äste"}, {12, "groß und GROSS"}, {20, "ab"}});
  struct Case {
    std::string text;
    int first, last, line;
  } cases[] = {
      {"AB", 1, 30, 4},        {"AB", 5, 30, 20},  {"AB", 5, 19, 0},      {"AB", 4, 4, 4},
      {"ÄRA", 1, 30, 9},       {"ÄSTE", 1, 30, 9}, {"ZEILE 3", 1, 30, 3}, {"GROß", 1, 30, 12},
      {"GROSS", 1, 30, 12},    {"XYZ", 1, 30, 0},  {"", 1, 30, 0},        {"ab", 1, 30, 0},
      {"ZEILE 30", 1, 99, 30},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindLine(Utf8ToCp437(c.text), c.first, c.last), c.line)
        << c.text << " " << c.first << ".." << c.last;
  }
}

TEST_F(FindLineTest, AManualOfFewerThan20LinesIsNeverSearched) {
  Load(19, {{1, "Treffer"}});
  EXPECT_EQ(FindLine("TREFFER", 1, 19), 0);
  Load(20, {{1, "Treffer"}});
  EXPECT_EQ(FindLine("TREFFER", 1, 20), 1);
}

}  // namespace
}  // namespace zifra::manual
