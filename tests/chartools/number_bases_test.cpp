/*
 * Checks number texts in bases 2 to 16 in both directions against digits made by integer division.
 * One sample of values feeds the writing test and the reading test, so both meet the same edges
 * around powers of a base. The reading tests also look at the screen, because refusals and bad
 * characters are reported as text at the cursor. Cursor position is therefore shared state: a test
 * moves it to a fresh row, or clears the window, before it reads another message.
 */
#include "chartools/number_bases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "support/languages.h"
#include "support/screen.h"
#include "support/toolkit_test.h"

namespace zifra::chartools {
namespace {

using test::TextAt;

// The digits of n in base b by plain integer division, independent of the real arithmetic.
std::string IntegerDigits(std::uint64_t n, int base) {
  // The loop below yields no digits for 0, so its text is given here.
  if (n == 0) return "0";
  std::string digits;
  for (; n > 0; n /= static_cast<std::uint64_t>(base)) {
    // The remainder is the lowest digit, so each new one goes in front: 26 in base 16 gives A,
    // then 1, read as "1A".
    digits.insert(digits.begin(), "0123456789ABCDEF"[n % static_cast<std::uint64_t>(base)]);
  }
  return digits;
}

std::vector<std::uint64_t> SampleValues() {
  constexpr std::uint64_t kMax = 999'999'999;
  std::vector<std::uint64_t> values;
  // Small numbers are taken without gaps; the later groups only sample, and duplicates between
  // groups do no harm.
  for (std::uint64_t n = 0; n <= 4096; ++n) values.push_back(n);
  // A stride prime to every base spreads the sample over all digit patterns.
  for (std::uint64_t n = 4097; n <= kMax; n += 49'999) values.push_back(n);
  for (int base = 2; base <= 16; ++base) {
    for (std::uint64_t power = static_cast<std::uint64_t>(base); power <= kMax;
         power *= static_cast<std::uint64_t>(base)) {
      // A power and its neighbours are where the digit count changes: in base 2, 7 is "111", 8 is
      // "1000" and 9 is "1001".
      values.push_back(power - 1);
      values.push_back(power);
      values.push_back(power + 1);
    }
  }
  // The stride ends at 999,984,097, so the upper limit has to be added by hand.
  values.insert(values.end(), {kMax - 1, kMax, 65535, 65536});
  return values;
}

TEST(FormatInBaseTest, MatchesIntegerConversionInEveryBase) {
  const std::vector<std::uint64_t> values = SampleValues();
  for (int base = 2; base <= 16; ++base) {
    for (std::uint64_t n : values) {
      // ASSERT ends the test at the first mismatch, which keeps one fault from printing thousands
      // of failures.
      ASSERT_EQ(FormatInBase(static_cast<long double>(n), base), IntegerDigits(n, base))
          << n << " in base " << base;
    }
  }
}

TEST(FormatInBaseTest, KnownTexts) {
  EXPECT_EQ(FormatInBase(65, 2), "1000001");
  EXPECT_EQ(FormatInBase(255, 16), "FF");
  EXPECT_EQ(FormatInBase(999'999'999, 16), "3B9AC9FF");
  // 999,999,999 lies between 2^29 and 2^30, hence 30 binary digits.
  EXPECT_EQ(FormatInBase(999'999'999, 2).size(), 30u);
  // 255 uses the shortened top position, 256 the table's.
  EXPECT_EQ(FormatInBase(255, 2), "11111111");
  EXPECT_EQ(FormatInBase(256, 2), "100000000");
  for (int base = 2; base <= 16; ++base) EXPECT_EQ(FormatInBase(0, base), "0") << base;
}

TEST(FormatInBaseTest, LargestValuesOfTheTopPositionAndBeyond) {
  // These are 2^31 - 1, 10^11 - 1 and 7^12 - 1, so each text is the base's highest digit repeated.
  EXPECT_EQ(FormatInBase(2'147'483'647.0L, 2), std::string(31, '1'));
  EXPECT_EQ(FormatInBase(99'999'999'999.0L, 10), "99999999999");
  EXPECT_EQ(FormatInBase(13'841'287'200.0L, 7), std::string(12, '6'));
  // Past the top position its digit takes the whole quotient.
  EXPECT_EQ(FormatInBase(2'147'483'648.0L, 2), "2" + std::string(30, '0'));
  // The quotient at the top position 3^19 is 16, one past F, and is written as G.
  EXPECT_EQ(FormatInBase(16 * std::pow(3.0L, 19), 3), "G" + std::string(19, '0'));
}

class ParseInBaseTest : public test::ToolkitTest {
 protected:
  // What the messages left at the top-left, where the cursor starts.
  std::string Written(int length) { return TextAt(1, 1, length); }
};

TEST_F(ParseInBaseTest, ReadsDigitsBackExactly) {
  const std::vector<std::uint64_t> values = SampleValues();
  for (int base = 2; base <= 16; ++base) {
    for (std::uint64_t n : values) {
      ASSERT_EQ(ParseInBase(IntegerDigits(n, base), base), static_cast<long double>(n))
          << n << " in base " << base;
    }
  }
  EXPECT_EQ(ParseInBase("1F", 16), 31);
  // A blank row shows that valid digits leave no message.
  EXPECT_EQ(Written(20), std::string(20, ' '));
}

TEST_F(ParseInBaseTest, EmptyAndZeroComeBeforeTheBaseCheck) {
  EXPECT_EQ(ParseInBase("0", 1), 0);
  EXPECT_EQ(ParseInBase("", 17), 0);
  // Must come before the next call, which does write a message to this row.
  EXPECT_EQ(Written(20), std::string(20, ' '));
  EXPECT_EQ(ParseInBase("1", 17), 0);
  EXPECT_EQ(Written(19), "Nur zw. 2 und 16 ! ");
}

TEST_F(ParseInBaseTest, LengthLimitsOfBaseTwoAndTheLetterBases) {
  EXPECT_EQ(ParseInBase(std::string(35, '1'), 2), std::pow(2.0L, 35) - 1);
  EXPECT_EQ(ParseInBase("1" + std::string(28, '0'), 16), std::pow(2.0L, 112));
  // The limit of 29 digits does not hold for base 10: 30 digits are read. The result is compared
  // as a ratio, with a relative tolerance of 2^-39 instead of equality.
  long double ten_to_29 = ParseInBase("1" + std::string(29, '0'), 10);
  EXPECT_NEAR(ten_to_29 / 1e29L, 1.0L, 0x1p-39L);
  EXPECT_EQ(Written(20), std::string(20, ' '));

  EXPECT_EQ(ParseInBase(std::string(36, '1'), 2), 0);
  EXPECT_EQ(Written(20), "Max. 35 Stellen !!! ");
  // A fresh row keeps the second message apart from the first.
  platform::console::GotoXY(1, 2);
  EXPECT_EQ(ParseInBase(std::string(30, '1'), 16), 0);
  EXPECT_EQ(TextAt(1, 2, 20), "Max. 29 Stellen !!! ");
}

TEST_F(ParseInBaseTest, BadCharactersCountZeroWithOneMessageEach) {
  EXPECT_EQ(ParseInBase("1f", 16), 16);
  EXPECT_EQ(Written(13), "Unzulässig ! ");
  platform::console::GotoXY(1, 2);
  // Both a and g count 0, leaving 1 * 16 + 0 = 16, and their two messages stand side by side.
  EXPECT_EQ(ParseInBase("a1g", 16), 16);
  EXPECT_EQ(TextAt(1, 2, 25), "Unzulässig !Unzulässig ! ");
  // Digits are not checked against the base.
  EXPECT_EQ(ParseInBase("19", 8), 17);
}

struct RefusalCase {
  std::string text;
  int base;
  std::string german, english;
};

TEST_F(ParseInBaseTest, RefusalsInTheLanguageSpoken) {
  const std::vector<RefusalCase> cases = {
      {"1", 17, "Nur zw. 2 und 16 !", "Only 2 to 16! "},
      {std::string(36, '1'), 2, "Max. 35 Stellen !!!", "Max. 35 digits!!! "},
      {std::string(30, '1'), 16, "Max. 29 Stellen !!!", "Max. 29 digits!!! "},
      {"g", 16, "Unzulässig !", "Invalid! "},
  };
  // German has to run first, since the loop switches to English and not back.
  for (bool english : {false, true}) {
    if (english) test::SpeakEnglish();
    for (const RefusalCase& c : cases) {
      platform::console::ClearWindow();
      platform::console::GotoXY(1, 1);
      EXPECT_EQ(ParseInBase(c.text, c.base), 0) << c.german;
      const std::string& message = english ? c.english : c.german;
      // Padding counts screen cells, not UTF-8 bytes: "Unzulässig !" has 13 bytes but 12 cells, so
      // 8 blanks follow.
      EXPECT_EQ(Written(20), message + std::string(20 - Utf8ToCp437(message).size(), ' '));
    }
  }
}

TEST_F(ParseInBaseTest, DigitValues) {
  const std::string digits = "0123456789ABCDEF";
  for (int d = 0; d < 16; ++d) EXPECT_EQ(DigitValue(digits[static_cast<std::size_t>(d)]), d);
  EXPECT_EQ(Written(12), std::string(12, ' '));
  // Slash and colon border the range 0 to 9, @ and G border A to F, and a is a lower-case digit.
  for (char bad : {'a', 'G', '@', '/', ':'}) {
    platform::console::GotoXY(1, 3);
    EXPECT_EQ(DigitValue(bad), 0) << bad;
    EXPECT_EQ(TextAt(1, 3, 12), "Unzulässig !") << bad;
  }
}

TEST(HexDigitsTest, FixedCountOfDigits) {
  // The count takes digits from the low end: extra high digits are cut, missing ones become zeros,
  // and a count of 0 gives an empty text.
  EXPECT_EQ(HexDigits(0x1234, 2), "34");
  EXPECT_EQ(HexDigits(0xABCD, 6), "00ABCD");
  EXPECT_EQ(HexDigits(0xFFFF, 4), "FFFF");
  EXPECT_EQ(HexDigits(0x00A, 1), "A");
  EXPECT_EQ(HexDigits(0xBEEF, 0), "");
}

}  // namespace
}  // namespace zifra::chartools
