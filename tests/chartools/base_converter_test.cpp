/*
 * Drives the base converter with queued keys, texts and clicks, then checks the text, colours and
 * tones it leaves behind. OpenWith queues F5, the steps and a stop before it runs the program
 * once, so a test sees the screen as it stands after the last step. The geometry helpers turn a
 * base or a digit into screen cells, and Shows builds the padded text that Field should read
 * there. The window opens with base 10 as the input base and the rows 2, 10 and 16 shown, so
 * presses of Up and Down are counted from 10.
 */
#include "chartools/base_converter.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "platform/console.h"
#include "support/bios_keys.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::chartools {
namespace {

namespace keys = test::keys;
using test::AttrAt;
using test::RangeHasAttr;
using test::RunEnd;
using test::ScreenDump;
using test::TextAt;

// Where each base's value field stands in the window, whose inside starts at screen column 3,
// row 3; base b has window row b + 1.
constexpr std::array<int, 17> kFieldColumn = {0,  0,  9,  14, 16, 17, 18, 18, 19,
                                              19, 19, 19, 19, 19, 20, 20, 20};
// Digit places per base, as many as the largest value, 999999999, needs: 30 in base 2, 10 in base
// 9, 8 in base 16. The first two entries are padding, so that a base indexes the table directly.
constexpr std::array<int, 17> kFieldWidth = {0,  0, 30, 19, 15, 13, 12, 11, 10,
                                             10, 9, 9,  9,  9,  8,  8,  8};

// The high hex digit is the background and the low one the text colour, so the three label forms
// share background 7 and differ only in their text.
constexpr std::uint8_t kLabelAttr = 0x70;
constexpr std::uint8_t kMarkedLabelAttr = 0x7E;
constexpr std::uint8_t kDecimalLabelAttr = 0x7F;
constexpr std::uint8_t kFieldAttr = 0x1F;
constexpr std::uint8_t kValidMarkerAttr = 0x4E;
constexpr std::uint8_t kDimMarkerAttr = 0x78;

// The table counts columns inside the window; adding 2 gives the screen column. Base 10 gives 19 +
// 2 = 21, the blank before its digits, which fill 22 to 30.
int FieldColumn(int base) {
  return kFieldColumn[static_cast<std::size_t>(base)] + 2;
}
int FieldWidth(int base) {
  return kFieldWidth[static_cast<std::size_t>(base)];
}
int Row(int base) {
  return base + 3;
}

// One piece of input, either a key code or a text. The constructors are implicit, which lets a
// braced list mix both, as in {"255", keys::kUp}. A text that is not empty takes precedence over
// the key.
struct Step {
  Step(std::uint16_t k) : key(k) {}
  Step(const char* t) : text(t) {}
  std::uint16_t key = 0;
  std::string text;
};

class BaseConverterTest : public test::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    dev.AddFile("HANDBUCH.TXT", "Handbuch");
  }

  // F5 from the menu, then the keys, up to the wait for the next key. Codes below 256 are
  // typed as their character; texts are typed.
  void OpenWith(std::initializer_list<Step> steps) {
    dev.PushKey(keys::kF5);
    for (const Step& step : steps) {
      if (!step.text.empty()) {
        dev.Type(step.text);
      } else if (step.key < 0x100) {
        dev.Type(std::string(1, static_cast<char>(step.key)));
      } else {
        dev.PushKey(step.key);
      }
    }
    // The stop has to be queued behind the steps, because the run ends when it is reached.
    dev.PushStop();
    // A failed assertion leaves only this helper; the calling test still goes on to its own
    // checks.
    ASSERT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
  }

  // The whole field of a row: a blank, the digit places and a blank.
  static std::string Field(int base) {
    return TextAt(FieldColumn(base), Row(base), FieldWidth(base) + 2);
  }

  static std::string Shows(int base, const std::string& digits) {
    // Digits are right-aligned: 255 in base 10 gets six blanks of padding besides the blank at
    // either end. The subtraction is unsigned, so the digits must not be longer than the field.
    return " " + std::string(static_cast<std::size_t>(FieldWidth(base)) - digits.size(), ' ') +
           digits + " ";
  }

  static std::string Off(int base) { return Shows(base, "Aus"); }

  static std::uint8_t MarkerAttr(int digit) {
    // Markers stand four to a row, 6 columns and 2 rows apart: digit 13 is at column 53 + 6 = 59,
    // row 13 + 6 = 19. The cell read is the opening bracket.
    return AttrAt(53 + 6 * (digit % 4), 13 + 2 * (digit / 4));
  }

  // Pitch and length must both match, because they tell the refusals apart: 5000/1 for a digit too
  // many, 1840/40 for a digit outside the base, 1850/10 for switching the decimal row.
  int Tones(int hertz, int milliseconds) const {
    int count = 0;
    for (const auto& tone : dev.tones) {
      count += tone.hertz == hertz && tone.milliseconds == milliseconds ? 1 : 0;
    }
    return count;
  }
};

// A click on a base's row makes it the input base, as Up and Down do; the digits typed after
// it count in that base.
TEST_F(BaseConverterTest, AClickOnARowMakesItTheInputBase) {
  // From base 10, 6 Downs reach 16 and 8 Ups reach 2. The wheel does not pick the row under it:
  // over row 5 it still counts as a single Up.
  ExpectClicksAsKeys(
      keys::kF5,
      {
          {"a row below", 10, Row(16), 1, std::vector<std::uint16_t>(6, keys::kDown)},
          {"a row above, on its value", 40, Row(2), 1, std::vector<std::uint16_t>(8, keys::kUp)},
          {"the wheel", 10, Row(5), 4, {keys::kUp}},
          {"the texts beside the rows", 60, Row(6), 1, {}},
      },
      "1");
}

TEST_F(BaseConverterTest, StartScreen) {
  OpenWith({});
  EXPECT_EQ(TextAt(27, 2, 26), " Stellenwertsystemwandler ");
  EXPECT_EQ(TextAt(1, 25, 69),
            " Wandelt Stellenwertsysteme von 2-16 in beide Richtungen hin und her ");
  EXPECT_EQ(TextAt(4, 4, 46), "┌────────────────────────────────────────────┐");
  EXPECT_EQ(TextAt(51, 5, 27), "Mit [Pfeiltasten]  eingabe-");
  EXPECT_EQ(TextAt(51, 9, 27), "Menü.  [Tab]   und  [Space]");
  EXPECT_EQ(TextAt(51, 11, 17), "Mögliche Tasten :");
  EXPECT_EQ(TextAt(6, 21, 28), "Eingabeaktiv :  10er System ");
  EXPECT_TRUE(RangeHasAttr(21, 21, 13, 0x31));
  for (int base = 2; base <= 16; ++base) {
    bool shown = base == 2 || base == 10 || base == 16;
    EXPECT_EQ(Field(base), shown ? Shows(base, "0") : Off(base)) << base;
    EXPECT_TRUE(RangeHasAttr(FieldColumn(base), Row(base), FieldWidth(base) + 2, kFieldAttr));
  }
  for (int digit = 0; digit < 16; ++digit) {
    EXPECT_EQ(MarkerAttr(digit), digit < 10 ? kValidMarkerAttr : kDimMarkerAttr) << digit;
  }
  EXPECT_EQ(TextAt(53, 13, 23), "[ 0 ] [ 1 ] [ 2 ] [ 3 ]");
  EXPECT_EQ(TextAt(53, 19, 23), "[ C ] [ D ] [ E ] [ F ]");
  platform::HardwareCursor cursor = platform::console::Cursor();
  // 21 + 9 + 1 = 31, the blank behind the last digit place.
  EXPECT_EQ(cursor.column, FieldColumn(10) + FieldWidth(10) + 1);
  EXPECT_EQ(cursor.row, Row(10));
}

TEST_F(BaseConverterTest, LabelsInBothForms) {
  OpenWith({});
  // Each label leaves a blank cell on both sides of its value field.
  EXPECT_EQ(TextAt(6, Row(2), 41), " 2.." + std::string(31, ' ') + "0  ..2");
  EXPECT_TRUE(RangeHasAttr(6, Row(2), 4, kLabelAttr));
  EXPECT_TRUE(RangeHasAttr(44, Row(2), 3, kLabelAttr));
  EXPECT_EQ(TextAt(6, Row(16), 42), "16............." + std::string(9, ' ') + "0  .............16");
  EXPECT_EQ(TextAt(6, Row(9), 41), " 9............" + std::string(9, ' ') + "Aus  ............9");
  EXPECT_EQ(TextAt(6, Row(10), 42), "10 ►►►►►►►►►►►" + std::string(10, ' ') + "0  ◄◄◄◄◄◄◄◄◄◄◄◄ 10");
  EXPECT_TRUE(RangeHasAttr(6, Row(10), 14, kMarkedLabelAttr));
  EXPECT_TRUE(RangeHasAttr(33, Row(10), 15, kMarkedLabelAttr));
}

TEST_F(BaseConverterTest, TwoFiftyFiveInEveryShownBase) {
  OpenWith({"255"});
  EXPECT_EQ(Field(2), Shows(2, "11111111"));
  EXPECT_EQ(Field(10), Shows(10, "255"));
  EXPECT_EQ(Field(16), Shows(16, "FF"));
  EXPECT_EQ(Field(8), Off(8));
  EXPECT_TRUE(dev.tones.empty());
}

// Moving changes the labels, the status line and the markers but no value field, so row 9 stays
// off although it is now the input row. The decimal label left behind shows dots again, in an
// attribute of its own.
TEST_F(BaseConverterTest, UpGoesToBaseNineAndDimsItsMarker) {
  OpenWith({"255", keys::kUp});
  EXPECT_EQ(TextAt(6, 21, 28), "Eingabeaktiv :   9er System ");
  EXPECT_TRUE(RangeHasAttr(6, Row(9), 4, kMarkedLabelAttr));
  EXPECT_TRUE(RangeHasAttr(6, Row(10), 4, kDecimalLabelAttr));
  EXPECT_EQ(TextAt(6, Row(10), 3), "10.");
  for (int digit = 0; digit < 16; ++digit) {
    EXPECT_EQ(MarkerAttr(digit), digit < 9 ? kValidMarkerAttr : kDimMarkerAttr) << digit;
  }
  EXPECT_EQ(Field(9), Off(9)) << "the rows are not redrawn";
  EXPECT_EQ(Field(10), Shows(10, "255"));
}

TEST_F(BaseConverterTest, TheNumberIsConvertedIntoTheNewBase) {
  // 255 is 313 in base 9; without its last digit 31 is 28.
  OpenWith({"255", keys::kUp, keys::kBackspace});
  EXPECT_EQ(Field(10), Shows(10, "28"));
  EXPECT_EQ(Field(2), Shows(2, "11100"));
  EXPECT_EQ(Field(16), Shows(16, "1C"));
}

TEST_F(BaseConverterTest, DownTwiceFromNineReachesElevenWithDigitA) {
  OpenWith({"255", keys::kUp, keys::kDown, keys::kDown, keys::kTab});
  EXPECT_EQ(TextAt(6, 21, 28), "Eingabeaktiv :  11er System ");
  // Tab shows the hidden row with the converted number: 255 = 2 * 121 + 1 * 11 + 2.
  EXPECT_EQ(Field(11), Shows(11, "212"));
  for (int digit = 0; digit < 16; ++digit) {
    EXPECT_EQ(MarkerAttr(digit), digit < 11 ? kValidMarkerAttr : kDimMarkerAttr) << digit;
  }
}

// Presses count from base 10 and wrap between 2 and 16: 6 Downs give 16, a seventh gives 2. The
// name becomes part of the test's name, so it must be unique and free of blanks and punctuation.
struct WrapCase {
  const char* name;
  std::uint16_t key;
  int presses;
  int base;
  int valid_digits;
};

class BaseWrapTest : public BaseConverterTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(BaseWrapTest, MarksTheDigitsOfTheBase) {
  const WrapCase& c = GetParam();
  dev.PushKey(keys::kF5);
  for (int press = 0; press < c.presses; ++press) dev.PushKey(c.key);
  dev.PushStop();
  ASSERT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
  EXPECT_EQ(TextAt(21, 21, 3), (c.base < 10 ? "  " : " ") + std::to_string(c.base));
  EXPECT_TRUE(RangeHasAttr(6, Row(c.base), 2, kMarkedLabelAttr));
  for (int digit = 0; digit < 16; ++digit) {
    EXPECT_EQ(MarkerAttr(digit), digit < c.valid_digits ? kValidMarkerAttr : kDimMarkerAttr)
        << digit;
  }
}

// H and P have the codes 0x48 and 0x50, which are also the scan codes of Up and Down; here they
// arrive as plain letters.
INSTANTIATE_TEST_SUITE_P(Bases, BaseWrapTest,
                         ::testing::Values(WrapCase{"DownToSixteen", keys::kDown, 6, 16, 16},
                                           WrapCase{"DownPastSixteenToTwo", keys::kDown, 7, 2, 2},
                                           WrapCase{"UpToTwo", keys::kUp, 8, 2, 2},
                                           WrapCase{"UpPastTwoToSixteen", keys::kUp, 9, 16, 16},
                                           WrapCase{"LetterHIsUp", 'h', 1, 9, 9},
                                           WrapCase{"LetterPIsDown", 'P', 1, 11, 11}),
                         [](const ::testing::TestParamInfo<WrapCase>& info) {
                           return info.param.name;
                         });

// Base 10 takes nine digits. The tenth is dropped rather than shifted in, and the total of one
// tone shows that the first nine were silent.
TEST_F(BaseConverterTest, TheTenthDigitIsDroppedWithAHighBeep) {
  OpenWith({"1000000000"});
  EXPECT_EQ(Field(10), Shows(10, "100000000"));
  EXPECT_EQ(Tones(5000, 1), 1);
  EXPECT_EQ(dev.tones.size(), 1u);
}

TEST_F(BaseConverterTest, TheLargestValue) {
  OpenWith({"999999999", "9"});
  EXPECT_EQ(Field(10), Shows(10, "999999999"));
  EXPECT_EQ(Field(16), Shows(16, "3B9AC9FF"));
  EXPECT_EQ(Field(2), Shows(2, "111011100110101100100111111111"));
  EXPECT_EQ(Tones(5000, 1), 1);
}

// Backspace edits the converted number, but a digit typed into a hidden row replaces it: 255 is
// 313 in base 9, yet 7 gives 7 and not 3137. The row is switched on as well.
TEST_F(BaseConverterTest, TypingIntoARowThatIsOffStartsAfresh) {
  OpenWith({"255", keys::kUp, "7"});
  EXPECT_EQ(Field(9), Shows(9, "7"));
  EXPECT_EQ(Field(10), Shows(10, "7"));
  EXPECT_EQ(Field(2), Shows(2, "111"));
  EXPECT_EQ(Field(16), Shows(16, "7"));
  EXPECT_EQ(Field(8), Off(8));
}

TEST_F(BaseConverterTest, BackspaceOnTheLastDigitAndZeroOnZeroLeaveZero) {
  OpenWith({"5", keys::kBackspace, "0", "0"});
  EXPECT_EQ(Field(10), Shows(10, "0"));
  EXPECT_EQ(Field(2), Shows(2, "0"));
  EXPECT_TRUE(dev.tones.empty());
}

TEST_F(BaseConverterTest, DigitsOutsideTheBaseBeep) {
  OpenWith({"12", keys::kUp, keys::kUp, keys::kUp, keys::kUp, keys::kUp, keys::kUp, keys::kUp,
            keys::kUp, "2", "A", "1"});
  // 12 is 1100 in base 2; the 2 and the A are refused, the 1 is appended.
  EXPECT_EQ(Field(2), Shows(2, "11001"));
  EXPECT_EQ(Field(10), Shows(10, "25"));
  EXPECT_EQ(Tones(1840, 40), 2);
}

// The decimal row cannot be switched off. The six keys give one tone apiece, and the total of 6
// rules out any other sound.
TEST_F(BaseConverterTest, SwitchingTheDecimalRowOnlyBeeps) {
  OpenWith({"42", keys::kTab, keys::kSpace, keys::kIns, keys::kDel, "r", "S"});
  EXPECT_EQ(Field(10), Shows(10, "42"));
  EXPECT_EQ(Tones(1850, 10), 6);
  EXPECT_EQ(dev.tones.size(), 6u);
}

class RowToggleTest : public BaseConverterTest,
                      public ::testing::WithParamInterface<std::uint16_t> {};

// Row 9 on, row 8 on, row 9 off again: each press switches the row of the input base.
TEST_P(RowToggleTest, SwitchesTheRowOfTheInputBase) {
  std::uint16_t key = GetParam();
  OpenWith({"255", keys::kUp, key, keys::kUp, key, keys::kDown, key});
  EXPECT_EQ(Field(8), Shows(8, "377"));
  EXPECT_EQ(Field(9), Off(9));
  EXPECT_EQ(Field(10), Shows(10, "255"));
  EXPECT_TRUE(dev.tones.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, RowToggleTest,
                         ::testing::Values(keys::kTab, keys::kSpace, keys::kIns, keys::kDel,
                                           std::uint16_t{'r'}, std::uint16_t{'S'}));

TEST_F(BaseConverterTest, AShownRowFollowsTheValue) {
  OpenWith({keys::kUp, keys::kUp, keys::kTab, keys::kDown, keys::kDown, "100"});
  EXPECT_EQ(Field(8), Shows(8, "144"));
}

// L sets the value to 0 but keeps the choice of shown rows: row 9, switched on before, stays on,
// and row 3 stays off.
TEST_F(BaseConverterTest, LClearsAll) {
  OpenWith({"255", keys::kUp, keys::kTab, "l"});
  EXPECT_EQ(Field(9), Shows(9, "0"));
  EXPECT_EQ(Field(10), Shows(10, "0"));
  EXPECT_EQ(Field(16), Shows(16, "0"));
  EXPECT_EQ(Field(3), Off(3));
}

// Six Downs reach base 16, where all four digits are valid: 10 * 4096 + 11 * 256 + 12 * 16 + 13 =
// 43981. The scan codes of F7 to F10, 0x41 to 0x44, equal the codes of the letters A to D.
TEST_F(BaseConverterTest, FunctionKeysSevenToTenAreTheDigitsAToD) {
  OpenWith({keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kF7,
            keys::kF8, keys::kF9, keys::kF10});
  EXPECT_EQ(Field(16), Shows(16, "ABCD"));
  EXPECT_EQ(Field(10), Shows(10, "43981"));
  EXPECT_TRUE(dev.tones.empty());
}

TEST_F(BaseConverterTest, FunctionKeysSevenToTenBeepWhereTheDigitsAreInvalid) {
  // In base 11 the digit A is still valid, so F7 is appended, while the other three keys are
  // refused with a tone each.
  OpenWith({keys::kDown, "1", keys::kF7, keys::kF8, keys::kF9, keys::kF10});
  EXPECT_EQ(Field(11), Shows(11, "1A"));
  EXPECT_EQ(Tones(1840, 40), 3);
}

// Base 16 accepts all sixteen digits, so a key mistaken for a digit would lengthen the 1 instead
// of being refused.
TEST_F(BaseConverterTest, OtherExtendedKeysDoNothing) {
  OpenWith({keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, "1",
            keys::kLeft, keys::kRight, keys::kHome, keys::kEnd, keys::kPgUp, keys::kPgDn, keys::kF1,
            keys::kF2, keys::kF3, keys::kF4, keys::kF5, keys::kF6});
  EXPECT_EQ(Field(16), Shows(16, "1"));
  EXPECT_EQ(Field(10), Shows(10, "1"));
  EXPECT_TRUE(dev.tones.empty());
  EXPECT_EQ(TextAt(27, 2, 26), " Stellenwertsystemwandler ");
}

TEST_F(BaseConverterTest, EscLeavesAtOnce) {
  OpenWith({"255", keys::kUp, keys::kTab, keys::kEsc});
  EXPECT_EQ(TextAt(2, 3, 22), " About         Alt-F1 ");
  EXPECT_EQ(TextAt(27, 2, 26), "░░░░░░░░░░░░░░░░░░░░░░░░░░");
}

TEST_F(BaseConverterTest, StellenwertsystemeMenuStartsIt) {
  dev.PushKey(keys::kRight);
  dev.PushKey(keys::kRight);
  dev.PushKey(keys::kEnter);
  dev.PushStop();
  ASSERT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
  EXPECT_EQ(TextAt(27, 2, 26), " Stellenwertsystemwandler ");
}

}  // namespace
}  // namespace zifra::chartools
