/*
 * Feeds key sequences straight to the calculator's logic, without screen or menu, and compares the
 * display text. Press plays a string into a fresh Calculator and counts the keys that report an
 * error. The tables cover calculations that must succeed; the tests after them cover errors and
 * the random key.
 */
#include "calculator/calculator_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "support/toolkit_test.h"

namespace zifra::calculator {
namespace {

// The keys of a case: letters as capitals, '\b' Backspace, '\r' Enter.
struct Keys {
  Calculator c;
  // Counts the PressKey calls that returned false.
  int errors = 0;
};

// Goes on after a failed key, so a test can see what the keys behind an error do.
Keys Press(std::string_view keys) {
  Keys pressed;
  for (char key : keys) {
    if (!PressKey(pressed.c, static_cast<std::uint8_t>(key))) ++pressed.errors;
  }
  return pressed;
}

struct Case {
  const char* keys;
  const char* shown;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << '"' << c.keys << "\" shows \"" << c.shown << '"';
}

// The random test below uses this fixture through TEST_F and has no parameter, so GetParam is not
// available there.
class CalculatorKeysTest : public test::ToolkitTest, public ::testing::WithParamInterface<Case> {};

// The expected text starts with the sign cell, a blank or a minus, which is why 5 is written " 5".
TEST_P(CalculatorKeysTest, Shows) {
  Keys pressed = Press(GetParam().keys);
  EXPECT_EQ(DisplayText(pressed.c), GetParam().shown) << "keys " << GetParam().keys;
  EXPECT_EQ(pressed.errors, 0);
}

// No operator precedence: 2+3*4 is 5*4 = 20. In "2+*3=" the second operator replaces the first,
// giving 2*3 = 6, and a repeated = does not add again.
INSTANTIATE_TEST_SUITE_P(
    LeftToRight, CalculatorKeysTest,
    ::testing::Values(Case{"", " 0"}, Case{"2+3*", " 5"}, Case{"2+3*4=", " 20"},
                      Case{"2+3\r", " 5"}, Case{"2+3==", " 5"}, Case{"2+*3=", " 6"},
                      Case{"8-10=", "-2"}, Case{"5.+1=", " 6"}, Case{"1/3=", " 0.3333333333"},
                      Case{"2/3=", " 0.6666666667"},
                      // The next operand is the number as shown, not the exact quotient.
                      Case{"1/3*3=", " 0.9999999999"}, Case{"P+1=", " 4.1415926536"}));

// After + and - the percentage is taken of the left operand: 200+10% is 200+20. After * and / it
// is a plain fraction: 200/10% is 200/0.1 = 2000. With nothing pending the number stays.
INSTANTIATE_TEST_SUITE_P(Percent, CalculatorKeysTest,
                         ::testing::Values(Case{"200+10%", " 220"}, Case{"200-10%", " 180"},
                                           Case{"200*10%", " 20"}, Case{"200/10%", " 2000"},
                                           Case{"10%", " 10"}, Case{"200+10%=", " 220"}));

// Angles are in degrees. Functions act on a typed number only, so "5+Q" and "5+2=Q" change
// nothing. Their result can be typed on: 30S gives 0.5, and a 5 makes it 0.55. The root of a
// negative number leaves it unchanged, without an error.
INSTANTIATE_TEST_SUITE_P(Functions, CalculatorKeysTest,
                         ::testing::Values(Case{"S", " 0"}, Case{"C", " 0"}, Case{"T", " 0"},
                                           Case{"Q", " 0"}, Case{"W", " 0"}, Case{"5+Q", " 5"},
                                           Case{"5+2=Q", " 7"}, Case{"30S", " 0.5"},
                                           Case{"30S5", " 0.55"}, Case{"60C", " 0.5"},
                                           Case{"45T", " 1"}, Case{"3Q", " 9"}, Case{"5MQ", " 25"},
                                           Case{"9W", " 3"}, Case{"2W", " 1.4142135624"},
                                           Case{"0W", " 0"}, Case{"4MW", "-4"},
                                           Case{"30MS", "-0.5"}));

// An entry holds 15 characters including the point, so 14 digits and a point leave no room for the
// 5. Backspace down to zero keeps the minus, while M on a zero sets none. E also drops the pending
// operation, and P is ignored once digits are typed.
INSTANTIATE_TEST_SUITE_P(
    Typing, CalculatorKeysTest,
    ::testing::Values(Case{"1234567890123456", " 123456789012345"}, Case{"1.5.2", " 1.52"},
                      Case{"1,5", " 1.5"}, Case{".5", " 0.5"}, Case{"00", " 0"},
                      Case{"12345678901234.5", " 12345678901234."}, Case{"12\b", " 1"},
                      Case{"\b", " 0"}, Case{"5M\b", "-0"}, Case{"M", " 0"}, Case{"0.M", " 0."},
                      Case{"5M", "-5"}, Case{"5MM", " 5"}, Case{"5_", "-5"}, Case{"12E", " 0"},
                      Case{"5+E3=", " 3"}, Case{"P", " 3.14159265359"}, Case{"5P", " 5"},
                      Case{"5-8=P", "-3.14159265359"}, Case{"7+2=\b", " 0"}, Case{"7+2=4", " 4"},
                      Case{"30S\b", " 0."}));

// The exact product is 999999993568952; the expected text agrees in the first 11 digits and so
// pins the precision of stored values. A result of -0.00000000004 rounds to zero at ten decimals
// but keeps its minus.
INSTANTIATE_TEST_SUITE_P(ResultWidth, CalculatorKeysTest,
                         ::testing::Values(Case{"31622776*31622777=", " 999999993569280"},
                                           // 12345.1234499961 as stored, cut after 15 characters.
                                           Case{"12345+0.12345=", " 12345.123449996"},
                                           Case{"0-0.00000000004=", "-0"},
                                           Case{"0.00000000004+0=", " 0"}));

// 31622777 squared is just above ten to the fifteen, while 31622776*31622777 in the table above
// stays just below.
TEST(CalculatorErrorTest, DivisionByZeroAndResultsFromTenToTheFifteen) {
  for (const char* keys :
       {"5/0=", "5/0%", "31622777*31622777=", "999999999999999+0=", "90T", "270T", "99999999Q"}) {
    Keys pressed = Press(keys);
    EXPECT_EQ(pressed.errors, 1) << keys;
    EXPECT_EQ(DisplayText(pressed.c), " 0") << keys;
    EXPECT_FALSE(pressed.c.entry_active) << keys;
  }
}

// The operator that triggered the failing division is kept: "5/0-3=" goes on as 0-3 = -3.
TEST(CalculatorErrorTest, TheInterruptedOperatorBecomesPendingWithZeroOnTheLeft) {
  Keys pressed = Press("5/0=");
  EXPECT_EQ(pressed.c.pending_op, '=');
  pressed = Press("5/0*3=");
  EXPECT_EQ(pressed.errors, 1);
  EXPECT_EQ(DisplayText(pressed.c), " 0");
  pressed = Press("5/0-3=");
  EXPECT_EQ(DisplayText(pressed.c), "-3");
}

TEST_F(CalculatorKeysTest, RandomGivesWholeNumbersBelowAThousandAndKeepsTheSign) {
  // A fixed seed makes the 200 draws the same on each run.
  platform::Randomize(1);
  std::set<std::string> seen;
  Calculator c;
  // Sets up -5, so that the loop can check that R replaces the digits and leaves the sign.
  PressKey(c, '5');
  PressKey(c, 'M');
  for (int i = 0; i < 200; ++i) {
    PressKey(c, 'R');
    ASSERT_EQ(c.sign, '-');
    ASSERT_TRUE(c.entry_active);
    ASSERT_FALSE(c.entry.empty());
    EXPECT_TRUE(c.entry == "0" || c.entry.front() != '0') << c.entry;
    EXPECT_LE(c.entry.size(), 3u) << c.entry;
    EXPECT_EQ(c.entry.find_first_not_of("0123456789"), std::string::npos) << c.entry;
    seen.insert(c.entry);
  }
  // 200 draws from 1000 values repeat some, so the bound is well below 200.
  EXPECT_GT(seen.size(), 100u);
  PressKey(c, '7');
  EXPECT_EQ(c.entry.back(), '7') << "a digit after R is appended";
}

}  // namespace
}  // namespace zifra::calculator
