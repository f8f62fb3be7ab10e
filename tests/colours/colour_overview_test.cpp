/*
 * Runs the colour overview with chosen keys and checks the list it leaves on the screen. Open
 * hands the keys to the tool, ShownValues reads the ten visible numbers back from the screen, and
 * ValuesFrom works out the ten that belong there for a given top entry. The scroll table repeats
 * this for many key sequences and also counts the clicks. Input pushed straight into the device
 * must be queued before the tool runs, as the tests for keys typed ahead and for the wheel do.
 */
#include "colours/colour_overview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colours/colour_tool_test.h"
#include "support/bios_keys.h"
#include "support/screen.h"

namespace zifra::colours {
namespace {

namespace keys = test::keys;
using test::AttrAt;
using test::RunEnd;
using test::ScreenDump;
using test::TextAt;

// Blue on cyan: the high digit is the background, the low digit the foreground.
constexpr std::uint8_t kValueAttr = 0x31;
// The high byte is the scan code of Tab and the low byte, the character, is zero.
constexpr std::uint16_t kShiftTab = 0x0F00;
// The scan code of the O key with the control character 0x0F, which equals the scan code in
// kShiftTab.
constexpr std::uint16_t kCtrlO = 0x180F;

// The window's inside starts at screen column 13, row 6; list line L is on screen row L + 8.
class ColorOverviewTest : public ColourToolTest {
 protected:
  void Open(const std::vector<std::uint16_t>& pressed) { OpenTool(ShowColorOverview, pressed); }

  // The value on each of the ten lines.
  static std::vector<int> ShownValues() {
    std::vector<int> values;
    // The five columns hold the number with blanks around it. stoi skips the leading blanks and
    // throws when there is no number, which fails the test.
    for (int line = 0; line < 10; ++line) values.push_back(std::stoi(TextAt(16, line + 8, 5)));
    return values;
  }

  // A click is a tone of 100 Hz for one millisecond; other tones are not counted.
  int Clicks() const { return Tones(100, 1); }
};

// The list has 32 entries: 0 to 15 are the steady colours and 16 to 31 the blinking ones, numbered
// from 128. Entry 16 gives 112 + 16 = 128 and entry 31 gives 143. The highest top entry is
// therefore 22, since 22 + 9 = 31.
std::vector<int> ValuesFrom(int first_entry) {
  std::vector<int> values;
  for (int i = first_entry; i < first_entry + 10; ++i) values.push_back(i < 16 ? i : 112 + i);
  return values;
}

TEST_F(ColorOverviewTest, OpensAtTheTopOfTheList) {
  Open({});
  EXPECT_EQ(TextAt(33, 5, 15), " Farbübersicht ");
  EXPECT_EQ(TextAt(14, 7, 9), "┌ Nr ───┐");
  EXPECT_EQ(TextAt(24, 7, 6), " Name ");
  EXPECT_EQ(TextAt(41, 7, 7), " Farbe ");
  EXPECT_EQ(TextAt(52, 7, 16), " V.:  H.:  B.: ┐");
  EXPECT_EQ(TextAt(14, 18, 9), "└───────┘");
  EXPECT_EQ(AttrAt(14, 18), 0x7E);
  EXPECT_EQ(TextAt(1, 25, 55), " Zeigt eine \"bewegliche\" Übersicht über alle Farben an ");
  EXPECT_EQ(TextAt(16, 19, 42), "[Positionierungstasten] zur Steuerung, mit");
  EXPECT_EQ(TextAt(16, 20, 24), "[ESC] / [Enter] zurück !");
  EXPECT_EQ(ShownValues(), ValuesFrom(0));
  EXPECT_EQ(TextAt(14, 8, 54), "│    0  ││  Schwarz      ││ ███████ ││ [X]  [X]  [ ] │");
  EXPECT_TRUE(test::RangeHasAttr(16, 8, 5, kValueAttr));
  EXPECT_TRUE(test::RangeHasAttr(25, 8, 13, kValueAttr));
  // The sample's attribute is 0x70 plus the colour number, so row 17, which holds entry 9, shows
  // 0x79.
  EXPECT_TRUE(test::RangeHasAttr(42, 8, 7, 0x70)) << "black on the text background";
  EXPECT_TRUE(test::RangeHasAttr(42, 17, 7, 0x79)) << "light blue";
}

TEST_F(ColorOverviewTest, BlinkingBlackIsForegroundOnlyAndBlinks) {
  // Seven Downs put entry 7 on row 8 and so entry 16, value 128, on row 17. Its sample is 0xF0,
  // which is 0x70 with the blink bit set.
  Open(std::vector<std::uint16_t>(7, keys::kDown));
  ASSERT_EQ(ShownValues(), ValuesFrom(7));
  EXPECT_EQ(TextAt(14, 17, 54), "│  128  ││  Schwarz      ││ ███████ ││ [X]  [ ]  [X] │");
  EXPECT_TRUE(test::RangeHasAttr(42, 17, 7, 0xF0));
  EXPECT_EQ(TextAt(14, 16, 54), "│   15  ││  Weiß         ││ ███████ ││ [X]  [ ]  [ ] │");
}

// One key sequence with the entry it must leave at the top and the number of clicks it must cause.
struct ScrollCase {
  const char* name;
  std::vector<std::uint16_t> keys;
  int first_entry;
  int clicks;
};

void PrintTo(const ScrollCase& c, std::ostream* out) {
  *out << c.name;
}

class ColorOverviewScrollTest : public ColorOverviewTest,
                                public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ColorOverviewScrollTest, ShowsTheListFromItsTop) {
  const ScrollCase& c = GetParam();
  Open(c.keys);
  EXPECT_EQ(ShownValues(), ValuesFrom(c.first_entry));
  EXPECT_EQ(Clicks(), c.clicks);
}

// A typed letter acts through its character code: O is 0x4F, the scan code of End, H is 0x48, Up,
// G is 0x47, Home, and P is 0x50, Down. The sequence O, H, H, G, P thus passes through 22, 21, 20
// and 0 and stops at 1. Ctrl-O moves up just as Shift-Tab does. A step beyond either end leaves
// the list in place and clicks once per key, while PgUp and PgDn neither move nor click.
INSTANTIATE_TEST_SUITE_P(
    Keys, ColorOverviewScrollTest,
    ::testing::Values(
        ScrollCase{"EndShowsTheLastTen", {keys::kEnd}, 22, 0},
        ScrollCase{"FifteenDownsReachTheBlinkingValues",
                   std::vector<std::uint16_t>(15, keys::kDown), 15, 0},
        ScrollCase{"UpAtTheStartClicks", {keys::kUp}, 0, 1},
        ScrollCase{"DownAtTheEndClicks", {keys::kEnd, keys::kDown, keys::kDown}, 22, 2},
        ScrollCase{"HomeGoesBackToTheStart", {keys::kEnd, keys::kUp, keys::kHome}, 0, 0},
        ScrollCase{"TabAndShiftTabScroll", {keys::kTab, keys::kTab, keys::kTab, kShiftTab}, 2, 0},
        ScrollCase{"TypedLettersActLikeTheirScanCodes", {'O', 'H', 'H', 'G', 'P'}, 1, 0},
        ScrollCase{"CtrlOMovesUp", {keys::kDown, keys::kDown, kCtrlO}, 1, 0},
        ScrollCase{
            "PgUpAndPgDnDoNothing", {keys::kDown, keys::kPgDn, keys::kPgDn, keys::kPgUp}, 1, 0}),
    [](const ::testing::TestParamInfo<ScrollCase>& info) { return info.param.name; });

// Open gets no keys of its own, so the top entry 3 comes from the three Downs queued before it.
TEST_F(ColorOverviewTest, KeysTypedAheadAreAllTaken) {
  dev.PushKey(keys::kDown);
  dev.PushTypeAhead(keys::kDown);
  dev.PushTypeAhead(keys::kDown);
  Open({});
  EXPECT_EQ(ShownValues(), ValuesFrom(3));
}

// Two wheel steps one way and one back must leave the same outcome as a single Down, and the click
// on the rows must add nothing.
TEST_F(ColorOverviewTest, TheWheelScrollsTheRowsAsUpAndDownDo) {
  Outcome wheeled = OutcomeOf([&] {
    dev.PushKey(keys::kF9);
    dev.PushWheel(40, 12, true);
    dev.PushWheel(40, 12, true);
    dev.PushWheel(40, 12, false);
    dev.PushClick(40, 12);
  });
  Outcome typed = OutcomeOf([&] {
    dev.PushKey(keys::kF9);
    dev.PushKey(keys::kDown);
  });
  EXPECT_EQ(wheeled, typed);
}

}  // namespace
}  // namespace zifra::colours
