// The calculator in English: the German window's frame, buttons, keypad and display, with the
// English texts in them; the function keys stay and their letters stay lit.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "platform/cp437.h"
#include "platform/messages.h"
#include "support/bios_keys.h"
#include "support/languages.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::calculator {
namespace {

using test::AttrAt;
using test::RunEnd;
using test::ScreenDump;
using test::TextAt;

constexpr std::uint8_t kKeyAttr = 0x1E;
constexpr std::uint8_t kHotLetterAttr = 0x1F;

// The window's inside starts at screen column 21, row 4.
constexpr int Column(int column) {
  return column + 20;
}
constexpr int Row(int row) {
  return row + 3;
}

class CalculatorLanguages : public test::ProgramTest {
 protected:
  // The calculator opened from the menu in one language, the keys typed, up to the next key.
  platform::ScreenBuffer Drawn(bool english, const std::string& typed) {
    SetUp();
    if (english) pseudo_ ? test::SpeakPseudo() : test::SpeakEnglish();
    dev.PushKey(test::keys::kF2);
    dev.Type(typed);
    dev.PushStop();
    EXPECT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
    return test::ScreenNow();
  }

  static std::string Display() { return TextAt(Column(7), Row(2), 28); }

  bool pseudo_ = false;
};

struct Sum {
  const char* name;
  std::string typed;
  std::string shown;
};

void PrintTo(const Sum& sum, std::ostream* os) {
  *os << sum.name;
}

class CalculatorInEnglish : public CalculatorLanguages,
                            public ::testing::WithParamInterface<Sum> {};

// Every text at the full length its budget allows: no frame moves, nothing is cut, nothing is
// left in German.
TEST_P(CalculatorInEnglish, KeepsTheGermanFrameInThePseudoLanguage) {
  platform::ScreenBuffer german = Drawn(false, GetParam().typed);
  pseudo_ = true;
  platform::ScreenBuffer pseudo = Drawn(true, GetParam().typed);
  EXPECT_EQ(test::PseudoDifferences(german, pseudo), "") << ScreenDump(pseudo);
}

TEST_P(CalculatorInEnglish, KeepsTheGermanFrameWithItsEnglishTexts) {
  platform::ScreenBuffer german = Drawn(false, GetParam().typed);
  platform::ScreenBuffer english = Drawn(true, GetParam().typed);
  EXPECT_EQ(test::FrameDifferences(german, english), "") << ScreenDump(english);
  EXPECT_EQ(TextAt(35, 3, 11), "╡  Calc   ╞") << ScreenDump(english);
  EXPECT_EQ(TextAt(Column(7), Row(4), 8), " Power½ ");
  EXPECT_EQ(TextAt(Column(18), Row(4), 9), " Square  ");
  EXPECT_EQ(TextAt(Column(29), Row(6), 6), " Rand ");
  EXPECT_EQ(TextAt(2, 25, 47), "Press the key you want on the calculator keypad");
  EXPECT_EQ(Display(), std::string(27 - GetParam().shown.size(), ' ') + GetParam().shown + " ");
}

INSTANTIATE_TEST_SUITE_P(Sums, CalculatorInEnglish,
                         ::testing::Values(Sum{"a_result", "1/3=", " 0.3333333333"},
                                           Sum{"division_by_zero", "5/0=", "Error"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The function keys are the same letters in both languages; each button lights its own letter.
struct Button {
  bool english;
  int column, row;
  std::string text;
  int lit;
};

void PrintTo(const Button& button, std::ostream* os) {
  *os << (button.english ? "English " : "German ") << button.text;
}

class FunctionButtonLetters : public CalculatorLanguages,
                              public ::testing::WithParamInterface<Button> {};

TEST_P(FunctionButtonLetters, LightTheKeyLetter) {
  const Button& b = GetParam();
  Drawn(b.english, "");
  int x = Column(b.column), y = Row(b.row);
  int width = static_cast<int>(Utf8ToCp437(b.text).size());
  ASSERT_EQ(TextAt(x, y, width), b.text) << ScreenDump();
  for (int i = 0; i < width; ++i) {
    EXPECT_EQ(AttrAt(x + i, y), i + 1 == b.lit ? kHotLetterAttr : kKeyAttr) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, FunctionButtonLetters,
    ::testing::Values(Button{false, 7, 4, " Wurzel ", 2}, Button{false, 18, 4, " Quadrat ", 2},
                      Button{false, 29, 6, " Rand ", 2}, Button{true, 7, 4, " Power½ ", 4},
                      Button{true, 18, 4, " Square  ", 3}, Button{true, 31, 4, " Pi ", 2},
                      Button{true, 29, 6, " Rand ", 2}),
    [](const auto& info) {
      std::string name = (info.param.english ? "English_" : "German_") + info.param.text;
      std::erase_if(
          name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '_'; });
      return name;
    });

// W and Q still take the root and the square in English.
TEST_F(CalculatorLanguages, TheLetterKeysStayInEnglish) {
  Drawn(true, "9W");
  EXPECT_EQ(Display(), std::string(25, ' ') + " 3 ");
  Drawn(true, "7Q");
  EXPECT_EQ(Display(), std::string(24, ' ') + " 49 ");
}

}  // namespace
}  // namespace zifra::calculator
