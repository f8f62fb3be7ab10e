/*
 * Drives the number field with scripted keys and checks what it draws, what it returns and which
 * key it reports at the end. A run that ends in a stop shows the field while it is still being
 * edited; a run that ends in Enter, Esc or an exit key shows the returned value and the last
 * redraw. Much depends on the fresh state: the first digit replaces the initial value, but after a
 * key such as Backspace or F1 digits are appended to it.
 */
#include "toolkit/number_field.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/console.h"
#include "support/bios_keys.h"
#include "support/screen.h"
#include "support/toolkit_test.h"
#include "toolkit/dialogs.h"
#include "toolkit/keys.h"
#include "toolkit/output.h"

namespace zifra::toolkit {
namespace {

namespace console = platform::console;
using test::AttrAt;
using test::RangeHasAttr;
using test::RunEnd;
using test::TextAt;

using test::keys::kBackspace;
using test::keys::kEnter;
using test::keys::kEsc;
using test::keys::kF1;
using test::keys::kUp;

// "Dezimalnummer : " at column 5 of row 3: the sign cell is column 21, the digits follow.
constexpr int kSignColumn = 21;

class NumberFieldTest : public test::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    SetHelpLineEnabled(true);
    // Ends at row 24 and so keeps the help line in row 25 outside the window.
    SetWindow(1, 1, 80, 24);
  }

  // The prompt, its position and the default help text are the same for the tests, so the expected
  // columns hold for whichever digit count is passed.
  std::int32_t Edit(int digits, long double initial, bool is_signed,
                    std::string_view help = "Nummer") {
    return EditNumber(5, 3, digits, "Dezimalnummer : ", help, initial, is_signed);
  }

  // The keys are delivered in the order of the list, and a test adds its Enter or stop after them.
  void PushKeys(const std::vector<std::uint16_t>& keys) {
    for (std::uint16_t key : keys) dev.PushKey(key);
  }
};

TEST_F(NumberFieldTest, FreshFieldLayout) {
  // The stop comes while the field waits for its first key, before the redraw that removes the
  // fresh background.
  dev.PushStop();
  ASSERT_EQ(Run([&] { Edit(3, 0, false); }), RunEnd::kStopped);
  // The 16 characters of the prompt take columns 5 to 20, the sign cell is 21, three digits take
  // 22 to 24, and the cursor waits in 25. The value is right-aligned, so its 0 stands in column
  // 24.
  EXPECT_EQ(TextAt(5, 3, 21), "Dezimalnummer :    0 ");
  EXPECT_TRUE(RangeHasAttr(5, 3, 16, 0x7F));
  // The sign cell and the unused digit cells keep the normal field colour; only the value itself
  // is marked as fresh.
  EXPECT_TRUE(RangeHasAttr(kSignColumn, 3, 3, 0x1F));
  EXPECT_EQ(AttrAt(24, 3), 0x2F) << "the untouched value on the fresh background";
  EXPECT_EQ(AttrAt(25, 3), 0x1F);
  EXPECT_EQ(console::Cursor().column, 25);
  EXPECT_EQ(console::Cursor().row, 3);
  EXPECT_TRUE(console::Cursor().visible);
  EXPECT_EQ(TextAt(1, 25, 8), " Nummer ");
}

TEST_F(NumberFieldTest, EnterDrawsTheValueOnceMoreWithoutFreshBackgroundAndBlanksHelp) {
  dev.PushKey(kEnter);
  // Starts at -1 so that the expected 0 must come from the field.
  std::int32_t value = -1;
  ASSERT_EQ(Run([&] { value = Edit(3, 0, false); }), RunEnd::kReturned);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(AttrAt(24, 3), 0x1F);
  EXPECT_EQ(TextAt(1, 25, 8), std::string(8, ' '));
  EXPECT_TRUE(RangeHasAttr(1, 25, 80, 0x70));
  EXPECT_FALSE(console::Cursor().visible);
  EXPECT_EQ(LastExitKey(), 0);
}

TEST_F(NumberFieldTest, FieldWithoutHelpLeavesTheHelpLineAlone) {
  dev.PushKey(kEnter);
  ASSERT_EQ(Run([&] { Edit(3, 0, false, ""); }), RunEnd::kReturned);
  // Even blanking the row would have set its attribute to 0x70.
  EXPECT_EQ(test::AttrAt(1, 25), 0x07);
}

// One row of the key table. The text in shown begins at the sign cell: "-  5 " is the sign, three
// right-aligned digit cells and the cell behind them.
struct EditCase {
  const char* name;
  int digits;
  long double initial;
  bool is_signed;
  std::vector<std::uint16_t> keys;
  const char* shown;  // the sign cell and the digits
  std::int32_t result;
};

class EditKeysTest : public NumberFieldTest, public ::testing::WithParamInterface<EditCase> {};

// Runs each case twice, first stopped to read the screen, then ended with Enter to get the value.
// The first run uses up the keys, so they are queued again for the second.
TEST_P(EditKeysTest, ShowsAndReturns) {
  const EditCase& c = GetParam();
  PushKeys(c.keys);
  dev.PushStop();
  ASSERT_EQ(Run([&] { Edit(c.digits, c.initial, c.is_signed); }), RunEnd::kStopped);
  std::string shown = c.shown;
  EXPECT_EQ(TextAt(kSignColumn, 3, static_cast<int>(shown.size())), shown);

  PushKeys(c.keys);
  dev.PushKey(kEnter);
  std::int32_t value = 0;
  ASSERT_EQ(Run([&] { value = Edit(c.digits, c.initial, c.is_signed); }), RunEnd::kReturned);
  EXPECT_EQ(value, c.result);
}

// Starting from 42, '5' gives 5, but Backspace and then '1' give 421, because the first Backspace
// only ends the fresh state and removes nothing. An initial value that does not fit becomes 0, and
// its sign counts as a character: -123 needs four places where three are allowed. A digit count of
// 0 acts as 1, and 12 as 9. The codes 0x1B00 and 0x0D00 have a zero low byte and carry 27 and 13
// as scan codes; these second halves must not be taken for Esc and Enter.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditKeysTest,
    ::testing::Values(
        EditCase{"FirstDigit", 3, 0, false, {'6'}, "   6 ", 6},
        EditCase{"SecondDigit", 3, 0, false, {'6', '5'}, "  65 ", 65},
        EditCase{"ThirdDigit", 3, 0, false, {'6', '5', '7'}, " 657 ", 657},
        EditCase{"FourthDigitDropped", 3, 0, false, {'6', '5', '7', '4'}, " 657 ", 657},
        EditCase{"ZeroStaysZero", 3, 0, false, {'0'}, "   0 ", 0},
        EditCase{"NoLeadingZero", 3, 0, false, {'0', '7'}, "   7 ", 7},
        EditCase{"FreshDigitReplacesInitial", 3, 42, false, {'5'}, "   5 ", 5},
        EditCase{"FirstBackspaceKeeps", 3, 42, false, {kBackspace}, "  42 ", 42},
        EditCase{"SecondBackspaceRemoves", 3, 42, false, {kBackspace, kBackspace}, "   4 ", 4},
        EditCase{"BackspaceDownToZero",
                 3,
                 42,
                 false,
                 {kBackspace, kBackspace, kBackspace, kBackspace},
                 "   0 ",
                 0},
        EditCase{"AfterBackspaceDigitsAppend", 3, 42, false, {kBackspace, '1'}, " 421 ", 421},
        EditCase{"UnsignedIgnoresMinus", 3, 5, false, {'-'}, "   5 ", 5},
        EditCase{"SignedMinus", 3, 5, true, {'-'}, "-  5 ", -5},
        EditCase{"SignedMinusTwice", 3, 5, true, {'-', '-'}, "   5 ", 5},
        EditCase{"SignedMinusOnZero", 3, 0, true, {'-'}, "   0 ", 0},
        EditCase{"SignedNegativeInitial", 3, -12, true, {}, "- 12 ", -12},
        EditCase{"FreshDigitClearsSign", 3, -12, true, {'3'}, "   3 ", 3},
        EditCase{"UnsignedDropsTheSign", 3, -12, false, {}, "  12 ", 12},
        EditCase{"InitialTooLong", 3, 1234, false, {}, "   0 ", 0},
        EditCase{"InitialTooLongWithSign", 3, -123, true, {}, "   0 ", 0},
        EditCase{"InitialRounded", 3, 2.6L, false, {}, "   3 ", 3},
        EditCase{"NegativeInitialRounded", 3, -2.6L, true, {}, "-  3 ", -3},
        EditCase{"OneDigitReplaces", 1, 0, false, {'5', '7'}, " 7 ", 7},
        EditCase{"DigitsBelowOneCountAsOne", 0, 0, false, {'5', '7'}, " 7 ", 7},
        EditCase{"DigitsAboveNineCountAsNine",
                 12,
                 0,
                 false,
                 {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'},
                 " 123456789 ",
                 123456789},
        EditCase{"ExtendedKeyEndsFreshState", 3, 42, false, {kF1, '5'}, " 425 ", 425},
        EditCase{"OtherCharacterEndsFreshState", 3, 42, false, {'x', '5'}, " 425 ", 425},
        EditCase{
            "ScanCodesOfEnterAndEscDoNotEnd", 3, 42, false, {0x1B00, 0x0D00, '5'}, " 425 ", 425}),
    [](const auto& info) { return std::string(info.param.name); });

// Esc does not bring back the initial value, it returns what has been typed. The 9 stays queued,
// which shows that no key is read after Esc.
TEST_F(NumberFieldTest, EscReturnsTheValueShown) {
  dev.Type("65");
  dev.PushKey(kEsc);
  dev.PushKey('9');
  std::int32_t value = 0;
  ASSERT_EQ(Run([&] { value = Edit(3, 0, false); }), RunEnd::kReturned);
  EXPECT_EQ(value, 65);
  EXPECT_EQ(LastExitKey(), 0);
  EXPECT_EQ(dev.KeysLeft(), 1u);
}

TEST_F(NumberFieldTest, ExitKeysEndTheFieldAndComeBack) {
  // 72 is the scan code of the up arrow and also the character code of 'H'. Exit keys are matched
  // by the bare number, so both end the field and report 72.
  ExitKeys().set(72);
  for (std::uint16_t key : {kUp, static_cast<std::uint16_t>('H')}) {
    SCOPED_TRACE(key);
    // Each pass opens a new fresh field, so the value is 7 both times and not 77.
    dev.Type("7");
    dev.PushKey(key);
    std::int32_t value = 0;
    ASSERT_EQ(Run([&] { value = Edit(3, 0, false); }), RunEnd::kReturned);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(LastExitKey(), 72);
    EXPECT_EQ(AttrAt(24, 3), 0x1F);
  }
}

}  // namespace
}  // namespace zifra::toolkit
