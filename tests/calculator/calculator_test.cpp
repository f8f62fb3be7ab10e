/*
 * Runs the program with scripted keys and mouse clicks and checks what the calculator leaves on
 * the simulated screen. A test queues its input first, ends it with a stop mark and then starts
 * the run, which comes back when the program asks for a key beyond the script; the screen is read
 * after that. Tests with several runs call SetUp again in between. Expected positions are given in
 * window cells and converted to screen cells, and colours are compared as PC text attributes.
 */
#include "calculator/calculator.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/console.h"
#include "platform/platform.h"
#include "support/bios_keys.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::calculator {
namespace {

namespace keys = test::keys;
using test::AttrAt;
using test::CharAt;
using test::RangeHasAttr;
using test::RunEnd;
using test::ScreenDump;
using test::ScreenRow;
using test::TextAt;

// The window's inside starts at screen column 21, row 4.
constexpr int Column(int column) {
  return column + 20;
}
constexpr int Row(int row) {
  return row + 3;
}

constexpr std::uint8_t kDisplayAttr = 0x1F;
constexpr std::uint8_t kKeyAttr = 0x1E;
constexpr std::uint8_t kHotLetterAttr = 0x1F;
// The colour scheme's window background is light grey; shadows are half blocks in it.
constexpr std::uint8_t kShadowBelowAttr = 0x07;
// The glyph fills the lower half of its cell. Beside a key it is black on light grey, below a key
// light grey on black, so the dark halves join into a shadow set off by half a row.
constexpr std::uint8_t kShadowRightAttr = 0x70;
constexpr std::uint8_t kHalfBlock = 220;

struct Step {
  // Both constructors are implicit, so a script can mix key codes and strings in one braced list.
  // Script tells them apart by the empty text, so a string step must not be empty.
  Step(std::uint16_t k) : key(k) {}
  Step(const char* t) : text(t) {}
  std::uint16_t key = 0;
  std::string text;
};

class CalculatorTest : public test::ProgramTest {
 protected:
  // F2 from the menu, then the keys, up to the wait for the next key.
  void OpenWith(std::initializer_list<Step> steps) {
    dev.PushKey(keys::kF2);
    Script(steps);
    dev.PushStop();
    // A failed ASSERT leaves this helper, not the test that called it; the checks there still run.
    ASSERT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
  }

  void Script(std::initializer_list<Step> steps) {
    for (const Step& step : steps) {
      if (step.text.empty()) {
        dev.PushKey(step.key);
      } else {
        dev.Type(step.text);
      }
    }
  }

  static std::string Display() { return TextAt(Column(7), Row(2), 28); }
  static std::string Shows(const std::string& number) {
    // The number ends in cell 27 of 28, with a blank behind it, so it may have at most 27
    // characters. Callers include the sign place: " 0" for zero, "-20" for a negative number,
    // while the error word has none.
    return std::string(27 - number.size(), ' ') + number + " ";
  }
  static bool CalculatorShown() {
    return ScreenRow(Row(0)).find("╡ Rechner ╞") != std::string::npos;
  }
};

TEST_F(CalculatorTest, WindowHelpLineAndDisplay) {
  OpenWith({});
  EXPECT_TRUE(CalculatorShown()) << ScreenDump();
  EXPECT_EQ(CharAt(20, 3), 0xC9);
  EXPECT_EQ(CharAt(61, 22), 0xBC);
  EXPECT_EQ(TextAt(1, 25, 56), " Gewünschte Taste der Taschenrechner-Tastatur betätigen ");
  EXPECT_EQ(Display(), Shows(" 0"));
  EXPECT_TRUE(RangeHasAttr(Column(7), Row(2), 28, kDisplayAttr));
  std::string line;
  for (int i = 0; i < 29; ++i) line += "─";
  EXPECT_EQ(TextAt(Column(7), Row(8), 29), line);
  EXPECT_TRUE(RangeHasAttr(Column(7), Row(8), 29, 0x7E));
  platform::HardwareCursor cursor = platform::console::Cursor();
  // Window column 34 is the last of the display's 28 cells from column 7, the blank behind the
  // number.
  EXPECT_EQ(cursor.column, Column(34));
  EXPECT_EQ(cursor.row, Row(2));
  EXPECT_TRUE(cursor.visible);
}

TEST_F(CalculatorTest, FunctionButtonsWithHotLetterAndShadow) {
  struct Button {
    int column, row;
    std::string text;
  } buttons[] = {{7, 4, " Wurzel "}, {18, 4, " Quadrat "}, {31, 4, " Pi "},  {7, 6, " Sin "},
                 {14, 6, " Cos "},   {22, 6, " Tan "},     {29, 6, " Rand "}};
  OpenWith({});
  for (const Button& b : buttons) {
    // Bytes serve as the cell count because these captions are plain ASCII. Wurzel with its blanks
    // covers screen columns 27..34 in row 7; its shadow is at column 35 and, one row down, at
    // 28..35.
    int x = Column(b.column), y = Row(b.row), width = static_cast<int>(b.text.size());
    EXPECT_EQ(TextAt(x, y, width), b.text);
    EXPECT_EQ(AttrAt(x, y), kKeyAttr) << b.text;
    EXPECT_EQ(AttrAt(x + 1, y), kHotLetterAttr) << b.text;
    EXPECT_TRUE(RangeHasAttr(x + 2, y, width - 2, kKeyAttr)) << b.text;
    EXPECT_EQ(CharAt(x + width, y), kHalfBlock) << b.text;
    EXPECT_EQ(AttrAt(x + width, y), kShadowRightAttr) << b.text;
    EXPECT_EQ(CharAt(x + width, y + 1), kHalfBlock) << b.text;
    EXPECT_TRUE(RangeHasAttr(x + 1, y + 1, width, kShadowBelowAttr)) << b.text;
  }
}

TEST_F(CalculatorTest, KeypadCaptionsColoursAndShadows) {
  const char* texts[5][4] = {{"E", "→", "%", " M "},
                             {"7", "8", "9", " ÷ "},
                             {"4", "5", "6", " * "},
                             {"1", "2", "3", " - "},
                             {"0", ",", "=", " + "}};
  OpenWith({});
  for (int row = 0; row < 5; ++row) {
    for (int column = 0; column < 4; ++column) {
      std::string caption = std::string("  ") + texts[row][column] + "  ";
      // Set by hand, since the arrow and the division sign take several bytes but one cell. Two
      // blanks on each side of the text make 5 cells, or 7 for the three-character texts of the
      // last column.
      int width = column == 3 ? 7 : 5;
      int x = Column(7 * (column + 1)), y = Row(9 + 2 * row);
      EXPECT_EQ(TextAt(x, y, width), caption);
      EXPECT_TRUE(RangeHasAttr(x, y, width, kKeyAttr)) << caption;
      EXPECT_EQ(CharAt(x + width, y), kHalfBlock) << caption;
      EXPECT_EQ(AttrAt(x + width, y), kShadowRightAttr) << caption;
      EXPECT_TRUE(RangeHasAttr(x + 1, y + 1, width, kShadowBelowAttr)) << caption;
    }
  }
}

TEST_F(CalculatorTest, MonochromeKeypadIsBlackOnLightGreyWithoutShadows) {
  dev.SetMonochrome(true);
  OpenWith({});
  int x = Column(7), y = Row(9);
  EXPECT_EQ(TextAt(x, y, 5), "  E  ");
  EXPECT_TRUE(RangeHasAttr(x, y, 5, 0x70));
  // The plus key, last in the keypad: column 7 * 4 and row 9 + 2 * 4.
  EXPECT_TRUE(RangeHasAttr(Column(28), Row(17), 7, 0x70));
  // The cells beside and below the key, which hold half blocks on a colour display, stay blank.
  EXPECT_EQ(CharAt(x + 5, y), ' ');
  EXPECT_EQ(CharAt(x + 1, y + 1), ' ');
  EXPECT_EQ(Display(), Shows(" 0"));
  EXPECT_TRUE(RangeHasAttr(Column(7), Row(2), 28, kDisplayAttr));
}

// Each drawn key types its lit letter or its symbol, as the key itself does.
TEST_F(CalculatorTest, AClickOnAKeyTypesIt) {
  // Window cells of the keys: the keypad's by row and column, and two function buttons.
  auto pad = [](int row, int column) {
    // Two cells into the key, on the character itself for the first three columns.
    return std::pair{Column(7 * (column + 1) + 2), Row(9 + 2 * row)};
  };
  // Clicks hit different parts of a button: column 20 is the second letter of Quadrat, column 8
  // the lit S of Sin. The last case clicks the shadow cell right of the 7 and the cell below its
  // left edge, and expects no more than the 1 typed before.
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> clicks;
    std::string typed;
  } cases[] = {
      {"digits, plus and equals", {pad(3, 0), pad(4, 3), pad(3, 1), pad(4, 2)}, "1+2="},
      {"division, comma and the arrow",
       {pad(1, 2), pad(1, 3), pad(2, 0), pad(4, 1), pad(0, 1)},
       "9/4,\b"},
      {"the percent, M and E keys", {pad(2, 1), pad(0, 2), pad(0, 3), pad(0, 0)}, "5%ME"},
      {"the function buttons", {pad(3, 2), {Column(20), Row(4)}, {Column(8), Row(6)}}, "3QS"},
      {"the space between keys types nothing",
       {pad(3, 0), {Column(12), Row(11)}, {Column(7), Row(10)}},
       "1"},
  };
  // Each case is run once with clicks and once with keys, and the two outcomes must be equal, so
  // no expected screen is spelled out.
  for (const Case& c : cases) {
    Outcome clicked = OutcomeOf([&] {
      dev.PushKey(keys::kF2);
      for (auto [column, row] : c.clicks) dev.PushClick(column, row);
    });
    Outcome typed = OutcomeOf([&] {
      dev.PushKey(keys::kF2);
      for (char ch : c.typed) dev.PushKey(static_cast<std::uint8_t>(ch));
    });
    EXPECT_EQ(clicked, typed) << c.name;
  }
}

TEST_F(CalculatorTest, OpensFromF2TypedLessThanAndTheDecimalMenu) {
  for (std::initializer_list<Step> opening :
       {std::initializer_list<Step>{keys::kF2}, std::initializer_list<Step>{"<"},
        std::initializer_list<Step>{keys::kRight, keys::kEnter}}) {
    SetUp();
    // Scripted without OpenWith, which would press F2 first.
    Script(opening);
    dev.PushStop();
    ASSERT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
    EXPECT_TRUE(CalculatorShown()) << ScreenDump();
    EXPECT_EQ(Display(), Shows(" 0"));
  }
}

TEST_F(CalculatorTest, ComputesFromLeftToRightOnTheDisplay) {
  OpenWith({"2+3*"});
  EXPECT_EQ(Display(), Shows(" 5"));
  SetUp();
  // Operators have no precedence: 2+3 is worked out when * comes, then 5 * 4 = 20, and M changes
  // the sign.
  OpenWith({"2+3*4=", "M"});
  EXPECT_EQ(Display(), Shows("-20"));
}

TEST_F(CalculatorTest, AnErrorRingsTheBellAndWaitsForAKey) {
  OpenWith({"5/0="});
  EXPECT_EQ(Display(), Shows("Fehler"));
  EXPECT_TRUE(RangeHasAttr(Column(7), Row(2), 28, kDisplayAttr));
  EXPECT_EQ(dev.bells, 1);
}

TEST_F(CalculatorTest, TheKeyAfterAnErrorIsConsumedAndTheDisplayShowsZero) {
  // T works in degrees, so 90 has no tangent. The 7 ends the wait for a key and is not entered as
  // a digit.
  OpenWith({"90T", "7"});
  EXPECT_EQ(Display(), Shows(" 0"));
  EXPECT_EQ(dev.bells, 1);
  SetUp();
  // The minus first has to finish 5/0, which fails. The 7 is swallowed, and 3= then gives 0 - 3.
  OpenWith({"5/0-", "7", "3="});
  EXPECT_EQ(Display(), Shows("-3")) << "the interrupted minus is pending with 0 on the left";
}

TEST_F(CalculatorTest, ExtendedKeysAreIgnoredWhole) {
  // Their scan codes are those of S, P, R, Q, =, - and, as lower case, s and t.
  OpenWith({"30", keys::kDel, keys::kDown, keys::kIns, keys::kPgDn, keys::kF3, keys::kAltX, 0x7300,
            0x7400, keys::kF1, keys::kF2, keys::kLeft, keys::kHome});
  EXPECT_EQ(Display(), Shows(" 30"));
  SetUp();
  // The S straight after Del must still act, which shows that nothing beyond the extended key
  // itself is dropped: the sine of 30 degrees is 0.5.
  OpenWith({"30", keys::kDel, "S"});
  EXPECT_EQ(Display(), Shows(" 0.5"));
}

TEST_F(CalculatorTest, LowerCaseLettersActAsCapitals) {
  struct Case {
    const char* keys;
    std::string shown;
  } cases[] = {{"30s", " 0.5"}, {"60c", " 0.5"},         {"45t", " 1"}, {"9wm", "-3"},
               {"3q", " 9"},    {"p", " 3.14159265359"}, {"12e", " 0"}};
  for (const Case& c : cases) {
    SetUp();
    OpenWith({c.keys});
    EXPECT_EQ(Display(), Shows(c.shown)) << c.keys;
  }
}

TEST_F(CalculatorTest, KeysOutsideTheKeyTableDoNothing) {
  // The 2 still joins the 1 to make 12, so an ignored key does not end the number being entered.
  // The < opens the calculator from the menu but means nothing inside it.
  OpenWith({"1", "x", "<", "a", keys::kTab, keys::kSpace, "ä", "2"});
  EXPECT_EQ(Display(), Shows(" 12"));
}

TEST_F(CalculatorTest, BackspaceAndEnter) {
  // Backspace turns 123 into 12, and Enter acts as the equals key: 12 + 4 = 16.
  OpenWith({"123", keys::kBackspace, "+4", keys::kEnter});
  EXPECT_EQ(Display(), Shows(" 16"));
}

TEST_F(CalculatorTest, KeysTypedAheadAreDiscarded) {
  dev.PushKey(keys::kF2);
  dev.Type("1");
  dev.PushTypeAhead('2');
  dev.PushTypeAhead('3');
  dev.PushStop();
  ASSERT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
  EXPECT_EQ(Display(), Shows(" 1"));
}

TEST_F(CalculatorTest, EscLeavesToTheMenu) {
  OpenWith({"12", keys::kEsc});
  EXPECT_FALSE(CalculatorShown()) << ScreenDump();
  EXPECT_EQ(TextAt(2, 3, 22), " About         Alt-F1 ");
}

TEST_F(CalculatorTest, EveryStartIsClearedAndDrawsAFreshDisplay) {
  // Had the first run's 12+3 stayed pending, the = would show 15.
  OpenWith({"12+3", keys::kEsc, keys::kF2, "="});
  EXPECT_EQ(Display(), Shows(" 0")) << "nothing pending from the first run";
}

TEST_F(CalculatorTest, TheRandomGeneratorIsSeededFromTheClockAtEveryStart) {
  const platform::LocalTime at{2026, 12, 22, 11, 30, 15, 42, 2};
  auto random_at = [&](const platform::LocalTime& time) {
    dev.SetTime(time);
    Script({"R", keys::kEsc});
    // Calls the calculator directly, without the menu; Esc makes it return, and the display can
    // still be read afterwards.
    EXPECT_EQ(Run([] { RunCalculator(15, 7); }), RunEnd::kReturned);
    return Display();
  };
  std::string first = random_at(at);
  // Moves the generator to another state, so that an equal number in the next run can come only
  // from seeding by the clock.
  platform::Randomize(12345);
  platform::Random(1000);
  EXPECT_EQ(random_at(at), first);
  // Differs from the first time in a single field, by one, and that must be enough for another
  // number.
  EXPECT_NE(random_at({2026, 12, 22, 11, 30, 15, 43, 2}), first);
}

}  // namespace
}  // namespace zifra::calculator
