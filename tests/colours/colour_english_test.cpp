// The colour tools in English: every screen keeps the German one's frames, boxes and fields, and
// its English texts stand where the German ones do.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "colours/colour_attributes.h"
#include "colours/colour_codes.h"
#include "colours/colour_combinations.h"
#include "colours/colour_names.h"
#include "colours/colour_overview.h"
#include "platform/messages.h"
#include "support/bios_keys.h"
#include "support/languages.h"
#include "support/placed_texts.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::colours {
namespace {

namespace keys = test::keys;
using test::ScreenDump;

// One case of the screen table. The tool is opened, the keys are pressed in order, and each entry
// of english gives a column, a row and the text expected there.
struct Screen {
  const char* name;
  std::function<void()> tool;
  std::vector<std::uint16_t> keys;
  std::vector<test::PlacedText> english;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const Screen& screen, std::ostream* os) {
  *os << screen.name;
}

// The values on a screen must agree with each other. Code 143 is 128 + 15, so it reads White and
// blinking. Attribute 222 is 0xDE: the top bit makes it blink, the next three bits give background
// 5, Magenta, and the low four give foreground 14, Yellow. In the scrolled overview two Downs
// bring colour 2, Green, to row 8, so row 17 holds colour 11, Light cyan. The longer cases also
// list labels and help lines; the shorter ones name just the fields that their keys change.
const Screen kScreens[] = {
    {"codes_at_the_last_value",
     ShowColorCodes,
     {keys::kEnd},
     {{33, 3, "╡ Colour codes╞"},
      {8, 16, "Name :"},
      {15, 16, " White      "},
      {35, 16, "Decimal :"},
      {45, 16, " 143 "},
      {55, 16, "Hexadecimal :"},
      {8, 18, "Allowed as foreground"},
      {35, 18, "and background"},
      {56, 18, "Blinking :"},
      {67, 18, " Yes  "},
      {8, 20, "[Cursor keys] to move, [F2] for a random colour, "},
      {8, 21, "[ESC] to the menu."},
      {2, 25, "Shows more about the chosen colour"}}},
    {"codes_moved_to_a_dark_colour",
     ShowColorCodes,
     {keys::kRight, keys::kRight, keys::kRight},
     {{15, 16, " Cyan       "}, {67, 18, " No   "}}},
    {"overview_at_the_end",
     ShowColorOverview,
     {keys::kEnd},
     {{32, 5, "╡Colour overview╞"},
      {15, 7, " No "},
      {24, 7, " Name "},
      {41, 7, " Colour──┐"},
      {52, 7, " Fg:  Bg:  Bl: "},
      {25, 8, " Brown       "},
      {25, 13, " Light cyan  "},
      {25, 14, " Light red   "},
      {25, 15, " Lt. magenta "},
      {16, 19, "[Cursor keys] to scroll,"},
      {16, 20, "[ESC] / [Enter] back! "},
      {2, 25, "Shows a \"scrolling\" overview of all colours"}}},
    {"overview_scrolled",
     ShowColorOverview,
     {keys::kDown, keys::kDown},
     {{25, 8, " Green       "}, {25, 17, " Light cyan  "}}},
    {"all_combinations",
     ShowColorCombinations,
     {},
     {{35, 5, "╡ Colours╞"},
      {16, 7, "  Normal combinations  "},
      {16, 13, "  Blinking combinations  "},
      {34, 19, "[    OK    ]"}}},
    {"attributes_moved",
     ShowColorAttributes,
     {keys::kEnd, keys::kLeft, keys::kUp},
     {{32, 2, "╡  Attributes   ╞"},
      {8, 15, "Combination :"},
      {26, 15, "Decimal :"},
      {36, 15, " 222 "},
      {43, 15, "Hex :"},
      {54, 15, "Binary :"},
      {8, 17, "Foreground :"},
      {22, 17, " Yellow      "},
      {40, 17, "Dec. :  14  Hex. :   E  Blink :"},
      {72, 17, "Y"},
      {8, 18, "Background :"},
      {22, 18, " Magenta     "},
      {40, 18, "Dec. :   5  Hex. :   5"},
      {8, 20, "[Cursor keys] to move, [F2] for a random attribute, "},
      {8, 21, "[ESC] to the menu."},
      {2, 25, "Shows more about the marked colour attribute"}}},
    {"attributes_at_a_steady_one",
     ShowColorAttributes,
     {keys::kPgUp, keys::kRight},
     {{22, 17, " Blue        "}, {22, 18, " Blue        "}, {72, 17, "N"}}},
};

class ColourScreensInEnglish : public test::ProgramTest,
                               public ::testing::WithParamInterface<Screen> {
 protected:
  // The tool drawn afresh in one language, with the screen's keys, up to the key after them.
  platform::ScreenBuffer Drawn(bool english) {
    // GoogleTest has already run SetUp once before the test body. It runs again here because one
    // test draws twice, and the second drawing must not start from the first one's state. The
    // German drawing selects no language itself, so it relies on the one in force after this call.
    SetUp();
    // With english false the pseudo_ flag has no effect. With it true the flag picks which of the
    // two languages is spoken, so it must be set before the call.
    if (english) pseudo_ ? test::SpeakPseudo() : test::SpeakEnglish();
    OpenTool(GetParam().tool, GetParam().keys);
    return test::ScreenNow();
  }

  // GoogleTest builds a new fixture object for each test, so a value set in one test does not
  // reach the next.
  bool pseudo_ = false;
};

TEST_P(ColourScreensInEnglish, KeepTheGermanFramesWithTheirEnglishTexts) {
  platform::ScreenBuffer german = Drawn(false);
  platform::ScreenBuffer english = Drawn(true);
  // Both helpers return a list of problems as text, empty when there are none. Neither check stops
  // the test, so one run can report moved frames and missing texts together.
  EXPECT_EQ(test::FrameDifferences(german, english), "") << ScreenDump(english);
  EXPECT_EQ(test::TextsNotShown(english, GetParam().english), "") << ScreenDump(english);
}

// Every text at the full length its budget allows: no frame moves, nothing is cut, nothing is
// left in German.
TEST_P(ColourScreensInEnglish, KeepTheGermanFramesInThePseudoLanguage) {
  platform::ScreenBuffer german = Drawn(false);
  pseudo_ = true;
  platform::ScreenBuffer pseudo = Drawn(true);
  EXPECT_EQ(test::PseudoDifferences(german, pseudo), "") << ScreenDump(pseudo);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, and they must differ from each other.
INSTANTIATE_TEST_SUITE_P(Screens, ColourScreensInEnglish, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

class ColourNamesInEnglish : public test::ProgramTest {};

TEST_F(ColourNamesInEnglish, EveryNameFillsTheElevenColumnsOfTheGermanOne) {
  // The index is the colour number. Shorter names are padded with blanks to eleven characters;
  // "Light green" fills them exactly, while "Light magenta" would need thirteen, hence "Lt.
  // magenta".
  const char* english[kColorCount] = {"Black      ", "Blue       ", "Green      ", "Cyan       ",
                                      "Red        ", "Magenta    ", "Brown      ", "Light grey ",
                                      "Dark grey  ", "Light blue ", "Light green", "Light cyan ",
                                      "Light red  ", "Lt. magenta", "Yellow     ", "White      "};
  test::SpeakEnglish();
  for (int number = 0; number < kColorCount; ++number) {
    EXPECT_EQ(ColorName(number), english[number]) << number;
  }
  // After the switch back to German, the single lookup and the table must agree again on the last
  // colour.
  platform::SpeakGerman();
  EXPECT_EQ(ColorName(15), ColorNames()[15]);
}

}  // namespace
}  // namespace zifra::colours
