/*
 * Checks the text helpers on literal values: padding, repeating, trimming, upper-casing,
 * overwriting in place, number formatting and the search along a list of directories. The clock
 * and path tests derive from ToolkitTest and work through its dev: a test sets the time or adds
 * files first, calls the helper, then compares the result and, for the path search, the lookups
 * recorded in dev.entries_asked. Characters above 127 are single code page 437 bytes, so they
 * appear as numbers, escapes or _cp literals.
 */
#include "toolkit/text.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/cp437.h"
#include "support/toolkit_test.h"

namespace zifra::toolkit {
namespace {

using test::ToolkitTest;

TEST(TwoDigitsTest, PadsOnlySingleDigits) {
  EXPECT_EQ(TwoDigits(0), "00");
  EXPECT_EQ(TwoDigits(9), "09");
  EXPECT_EQ(TwoDigits(10), "10");
  EXPECT_EQ(TwoDigits(100), "100");
  EXPECT_EQ(TwoDigits(65535), "65535");
}

class ClockTextTest : public ToolkitTest {};

TEST_F(ClockTextTest, DateAndTimeOfTheSetClock) {
  // The first six values are year, month, day, hour, minute and second; the last two show up in
  // neither string.
  dev.SetTime({1994, 3, 5, 7, 4, 9, 50, 6});
  EXPECT_EQ(DateString(), "05.03.1994");
  EXPECT_EQ(TimeString(), "07:04:09");
  dev.SetTime({2031, 12, 24, 23, 59, 58, 0, 3});
  EXPECT_EQ(DateString(), "24.12.2031");
  EXPECT_EQ(TimeString(), "23:59:58");
}

TEST(RepeatTest, CountsFromZeroToTheTextLimit) {
  EXPECT_EQ(Spaces(0), "");
  EXPECT_EQ(RepeatChar('x', 0), "");
  EXPECT_EQ(Spaces(-4), "");
  EXPECT_EQ(Spaces(3), "   ");
  EXPECT_EQ(RepeatChar(196, 2), "\xC4\xC4");
  // A count of 300 is cut to kMaxText rather than refused.
  EXPECT_EQ(RepeatChar('=', 300).size(), kMaxText);
}

TEST(PadLeftTest, BlanksInFrontUpToTheWidthAndLongerTextsUnchanged) {
  EXPECT_EQ(PadLeft("42", 5), "   42");
  EXPECT_EQ(PadLeft("", 2), "  ");
  EXPECT_EQ(PadLeft("12345", 5), "12345");
  EXPECT_EQ(PadLeft("123456", 3), "123456");
  EXPECT_EQ(PadLeft("7", 300).size(), kMaxText);
}

TEST(GlyphTest, EveryCodeIsOneByteOfItself) {
  // Code 0 is in the list because a NUL must still give a text of size 1, not an empty one.
  for (int code : {0, 7, 65, 176, 255}) {
    ASSERT_EQ(Glyph(code).size(), 1u);
    // Where char is signed, byte 176 would read as -80 without the cast.
    EXPECT_EQ(static_cast<unsigned char>(Glyph(code)[0]), code);
  }
}

TEST(TrimRightTest, RemovesOnlyTrailingFillers) {
  struct Case {
    std::string text, trimmed;
  };
  // Blanks, 0xFF and NUL count as fillers, a tab does not. Texts holding a NUL need the explicit
  // length, and "\xFF" is split from a following "a" because the hex escape would swallow it.
  const std::vector<Case> cases = {
      {"ABC  \xFF", "ABC"},
      {"A B ", "A B"},
      {"", ""},
      {std::string("\0 \xFF \0", 5), ""},
      {std::string("AB\0", 3), "AB"},
      {"x\t", "x\t"},
      {" \xFF"
       "a \xFF",
       " \xFF"
       "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(TrimRight(c.text), c.trimmed) << c.text;
}

TEST(TrimTest, RemovesTheBlanksBeforeAndTheFillersAfter) {
  struct Case {
    std::string text, trimmed;
  };
  // The two ends differ: in front only blanks go, so a leading 0xFF stays, while at the end it is
  // removed.
  const std::vector<Case> cases = {
      {"   48879 ", "48879"},
      {" 1 2\xFF", "1 2"},
      {"\xFF"
       "7",
       "\xFF"
       "7"},
      {"    ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Trim(c.text), c.trimmed) << c.text;
}

TEST(UpCaseGermanTest, UmlautsAndLettersOnly) {
  struct Case {
    std::uint8_t in, out;
  };
  // The backquote and the brace are the neighbours of 'a' and 'z' and catch a range that is one
  // too wide. Codes 225, 130 and 160 are non-ASCII letters that must pass through unchanged.
  for (Case c : {Case{132, 142}, Case{148, 153}, Case{129, 154}, Case{'a', 'A'}, Case{'z', 'Z'},
                 Case{225, 225}, Case{130, 130}, Case{'A', 'A'}, Case{'`', '`'}, Case{'{', '{'},
                 Case{142, 142}, Case{'5', '5'}, Case{160, 160}}) {
    EXPECT_EQ(UpCaseGerman(c.in), c.out) << int(c.in);
  }
  EXPECT_EQ(UpperCase("größe über"_cp), "GRÖßE ÜBER"_cp);
}

TEST(OverwriteAtTest, ReplacesInsertsOrLeavesAlone) {
  // Positions count from 0, so 5 is the form feed, and as many characters are replaced as the new
  // text has.
  Text text = "Zeile\fmit";
  OverwriteAt(text, " ", 5);
  EXPECT_EQ(text, "Zeile mit");
  text = "abc";
  OverwriteAt(text, "XYZ", 2);
  EXPECT_EQ(text, "abXYZ") << "fewer characters are deleted where the text ends sooner";
  text = "abc";
  OverwriteAt(text, "de", 7);
  EXPECT_EQ(text, "abcde") << "appended beyond the end";
  // The limit looks at the sum of both lengths, even where overwriting would not lengthen the
  // text: 250 + 5 = 255 is refused, 249 + 5 = 254 goes ahead.
  text = Text(250, 'x');
  OverwriteAt(text, "12345", 0);
  EXPECT_EQ(text, Text(250, 'x')) << "255 together is not below 255";
  text = Text(249, 'x');
  OverwriteAt(text, "12345", 0);
  EXPECT_EQ(text.substr(0, 6), "12345x");
}

TEST(TruncateTest, ShortensOnlyLongerTexts) {
  Text text = "Handbuch";
  Truncate(text, 4);
  EXPECT_EQ(text, "Hand");
  Truncate(text, 10);
  EXPECT_EQ(text, "Hand");
}

TEST(RealToStrTest, HalvesRoundAwayFromZero) {
  // Values such as 0.125 and 2.5 are exact in binary, so they are true halves; rounding to even
  // would give "0.12" and "2". 0.12499999999999 lies just below a half and must not be lifted by
  // rounding twice.
  struct Case {
    long double value;
    int decimals;
    const char* text;
  } cases[] = {
      {0.125L, 2, "0.13"},
      {-0.125L, 2, "-0.13"},
      {0.5L, 0, "1"},
      {2.5L, 0, "3"},
      {-2.5L, 0, "-3"},
      {9.5L, 0, "10"},
      {0.99951171875L, 3, "1.000"},
      {99.5L, 0, "100"},
      {1.0L / 2048, 10, "0.0004882813"},
      {0.124L, 2, "0.12"},
      {0.12499999999999L, 2, "0.12"},
      {2.2L, 0, "2"},
      {0.0L, 3, "0.000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RealToStr(c.value, 0, c.decimals), c.text) << static_cast<double>(c.value);
  }
}

TEST(RealToStrTest, FixedPointPaddedOnTheLeft) {
  EXPECT_EQ(RealToStr(2.2L, 0, 1), "2.2");
  EXPECT_EQ(RealToStr(3.14159L, 8, 2), "    3.14");
  EXPECT_EQ(RealToStr(-3.14159L, 8, 3), "  -3.142");
  EXPECT_EQ(RealToStr(1234.5678L, 3, 2), "1234.57");
  EXPECT_EQ(RealToStr(0.96L, 0, 1), "1.0");
  EXPECT_EQ(RealToStr(7, 5, 0), "    7");
  EXPECT_EQ(RealToStr(1, 70, 0), std::string(69, ' ') + "1");
  // The digit would stand at position 300, so the cut leaves nothing but blanks.
  EXPECT_EQ(RealToStr(1, 300, 0), std::string(kMaxText, ' ')) << "a text keeps its first 255";
  EXPECT_EQ(IntToStr(-42), "-42");
}

class FindOnPathTest : public ToolkitTest {};

TEST_F(FindOnPathTest, TriesTheNameAloneThenEachDirectory) {
  dev.AddFile("/usr/share/doc/HANDBUCH.TXT", "");
  // A directory that already ends in a slash gets no second one, and the search stops at the first
  // hit, so /opt is not asked.
  EXPECT_EQ(FindOnPath("HANDBUCH.TXT", "/bin:/usr/share/doc/:/opt"), "/usr/share/doc/HANDBUCH.TXT");
  EXPECT_EQ(dev.entries_asked, (std::vector<std::string>{"HANDBUCH.TXT", "/bin/HANDBUCH.TXT",
                                                         "/usr/share/doc/HANDBUCH.TXT"}));
}

TEST_F(FindOnPathTest, DirectoriesDoNotCountAndEmptyPartsAreSkipped) {
  dev.AddDirectory("/bin/HANDBUCH.TXT");
  EXPECT_EQ(FindOnPath("HANDBUCH.TXT", "/bin::/opt/"), "");
  EXPECT_EQ(dev.entries_asked,
            (std::vector<std::string>{"HANDBUCH.TXT", "/bin/HANDBUCH.TXT", "/opt/HANDBUCH.TXT"}));
}

TEST_F(FindOnPathTest, EmptyListLeavesOnlyTheNameAlone) {
  dev.AddFile("HANDBUCH.TXT", "");
  EXPECT_EQ(FindOnPath("HANDBUCH.TXT", ""), "HANDBUCH.TXT");
  EXPECT_EQ(FindOnPath("FEHLT.TXT", ""), "");
  // The list grows across both calls, one lookup for each name.
  EXPECT_EQ(dev.entries_asked, (std::vector<std::string>{"HANDBUCH.TXT", "FEHLT.TXT"}));
}

TEST_F(FindOnPathTest, LongPathsAreNotCut) {
  std::string directory = "/home/" + std::string(80, 'd');
  // 6 + 80 + 1 + 12 characters make a path of 99, which must come back whole.
  dev.AddFile(directory + "/HANDBUCH.TXT", "");
  EXPECT_EQ(FindOnPath("HANDBUCH.TXT", directory), directory + "/HANDBUCH.TXT");
}

}  // namespace
}  // namespace zifra::toolkit
