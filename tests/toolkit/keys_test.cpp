/*
 * Checks the wait for a key together with the clock drawn in row 1, the flushing of waiting keys
 * and the help line in row 25. Keys are queued on the test device, either as type-ahead that
 * already waits or as presses that come later and move the device's time on. The fixture first
 * sets up a caller with its own window, cursor and colours, so that the tests can tell what a call
 * gives back from what it leaves changed: window and cursor return, the colours of a drawn clock
 * or help line stay.
 */
#include "toolkit/keys.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "support/bios_keys.h"
#include "support/screen.h"
#include "support/toolkit_test.h"
#include "toolkit/output.h"

namespace zifra::toolkit {
namespace {

namespace console = platform::console;
using test::AttrAt;
using test::RangeHasAttr;
using test::RunEnd;
using test::TextAt;

using test::keys::kF1;

class KeysTest : public test::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // The clock texts expected below count from this 10:00:00.
    dev.SetTime({2026, 12, 22, 10, 0, 0, 0, 2});
    // A caller inside a window of its own, with colours of its own.
    SetWindow(10, 5, 20, 8);
    console::GotoXY(3, 2);
    // Gives attribute 0x1E, 1 * 16 + 14.
    SetColors(14, 1);
  }

  // Takes one byte from GetKey, so an extended key needs two calls. The start value 0xFF equals
  // none of the expected bytes and shows up if GetKey never returned.
  std::uint8_t Key() {
    std::uint8_t key = 0xFF;
    EXPECT_EQ(Run([&] { key = GetKey(); }), RunEnd::kReturned);
    return key;
  }

  // Puts characters into cells without moving the caller's cursor.
  static void Put(int column, int row, std::string_view text) {
    // Columns and rows count from the corner of the whole screen, not from the window of SetUp.
    for (char ch : text) console::PutChar(column++, row, static_cast<std::uint8_t>(ch));
  }

  // The window is given in screen cells, the cursor relative to it: (3,2) here is screen cell
  // (12,6).
  static void ExpectCallersWindowAndCursor() {
    console::Rect w = console::Window();
    EXPECT_EQ(w.left, 10);
    EXPECT_EQ(w.top, 5);
    EXPECT_EQ(w.right, 20);
    EXPECT_EQ(w.bottom, 8);
    EXPECT_EQ(console::WhereX(), 3);
    EXPECT_EQ(console::WhereY(), 2);
  }
};

TEST_F(KeysTest, ClockAtColumn72InBlackOnLightGreyAndBackToTheCaller) {
  SetClockEnabled(true);
  // Columns 71 and 80 enclose the clock's eight cells and show a write that is too wide.
  Put(71, 1, "L");
  Put(80, 1, "R");
  dev.PushTypeAhead('a');
  EXPECT_EQ(Key(), 'a');
  EXPECT_EQ(TextAt(71, 1, 10), "L10:00:00R");
  EXPECT_TRUE(RangeHasAttr(72, 1, 8, 0x70));
  EXPECT_EQ(AttrAt(80, 1), 0x07) << "column 80 is not part of the clock";
  EXPECT_EQ(console::Attribute(), 0x70) << "black on light grey stays current";
  ExpectCallersWindowAndCursor();
}

TEST_F(KeysTest, ClockRunsWhileWaiting) {
  SetClockEnabled(true);
  // The 3000 ms pass inside GetKey, so the clock has to be redrawn during the wait.
  dev.PushKey('a', 3000);
  EXPECT_EQ(Key(), 'a');
  EXPECT_EQ(TextAt(72, 1, 8), "10:00:03");
}

TEST_F(KeysTest, ExtendedKeyInTwoHalvesWithTheClockDrawnAgainBetween) {
  SetClockEnabled(true);
  // The first call returns 0, the second the scan code 0x3B. That second half must come without
  // touching 'b', whose extra 1000 ms would turn the clock into 10:00:03.
  dev.PushKey(kF1, 2000);
  dev.PushKey('b', 1000);
  EXPECT_EQ(Key(), 0);
  Put(72, 1, "xxxxxxxx");
  EXPECT_EQ(Key(), 0x3B);
  EXPECT_EQ(TextAt(72, 1, 8), "10:00:02") << "drawn again, without waiting";
  EXPECT_EQ(dev.KeysLeft(), 1u);
}

// With the clock off, the first GetKey clears columns 72 to 79 in attribute 0x14, 1 * 16 + 4.
// Later calls leave the area to the program, so the Z survives.
TEST_F(KeysTest, ClockOffBlanksItsAreaOnceInTheCurrentColours) {
  Put(72, 1, "12:34:56");
  SetColors(4, 1);
  dev.PushTypeAhead('a');
  dev.PushTypeAhead('b');
  EXPECT_EQ(Key(), 'a');
  EXPECT_EQ(TextAt(72, 1, 8), "        ");
  EXPECT_TRUE(RangeHasAttr(72, 1, 8, 0x14));
  EXPECT_EQ(console::Attribute(), 0x14);
  ExpectCallersWindowAndCursor();
  Put(72, 1, "Z");
  EXPECT_EQ(Key(), 'b');
  EXPECT_EQ(test::CharAt(72, 1), 'Z') << "blanked only once";
}

// A clock that was drawn makes the single blanking due again at the next GetKey after switching
// off.
TEST_F(KeysTest, ClockSwitchedOffAfterDrawingIsBlankedAgain) {
  SetClockEnabled(true);
  dev.PushTypeAhead('a');
  dev.PushTypeAhead('b');
  EXPECT_EQ(Key(), 'a');
  SetClockEnabled(false);
  EXPECT_EQ(Key(), 'b');
  EXPECT_EQ(TextAt(72, 1, 8), "        ");
}

// The marks in rows 1 and 24 reveal scrolling: one line up would push T off the screen and move U
// to row 23.
class HelpLineTest : public KeysTest {
 protected:
  void SetUp() override {
    KeysTest::SetUp();
    SetHelpLineEnabled(true);
    Put(1, 1, "T");
    Put(1, 24, "U");
  }
};

TEST_F(HelpLineTest, ShortTextIsPaddedToTheWholeRow) {
  ShowHelpLine("Esc = Ende", kHelpShow);
  // One blank in front, ten characters and 69 blanks make up the 80 cells.
  EXPECT_EQ(test::ScreenRow(25), " Esc = Ende" + std::string(69, ' '));
  EXPECT_TRUE(RangeHasAttr(1, 25, 80, 0x70));
  EXPECT_EQ(console::Attribute(), 0x70);
  ExpectCallersWindowAndCursor();
}

// The leading blank and 79 characters fill the row up to the bottom right corner, where an
// ordinary write would scroll the screen.
TEST_F(HelpLineTest, LongTextShowsItsFirst79CharactersWithoutScrolling) {
  std::string text;
  for (int i = 0; i < 85; ++i) text.push_back(static_cast<char>('A' + i % 26));
  ShowHelpLine(text, kHelpShow);
  EXPECT_EQ(test::ScreenRow(25), " " + text.substr(0, 79));
  EXPECT_EQ(test::CharAt(1, 1), 'T');
  EXPECT_EQ(test::CharAt(1, 24), 'U');
  ExpectCallersWindowAndCursor();
  ShowHelpLine("x", kHelpShow);
  EXPECT_EQ(test::CharAt(1, 1), 'T') << "the corner is back: the next write did not scroll";
}

TEST_F(HelpLineTest, ModesBlankAndNothing) {
  ShowHelpLine("Hilfe", kHelpShow);
  ShowHelpLine("anders", kHelpBlank);
  EXPECT_EQ(test::ScreenRow(25), std::string(80, ' '));
  EXPECT_TRUE(RangeHasAttr(1, 25, 80, 0x70));
  ShowHelpLine("Hilfe", kHelpShow);
  // Mode 2 neither shows nor blanks, so the earlier text stays.
  ShowHelpLine("anders", 2);
  EXPECT_EQ(TextAt(1, 25, 6), " Hilfe");
  EXPECT_EQ(test::CharAt(1, 1), 'T');
}

TEST_F(HelpLineTest, SwitchedOffWritesNothing) {
  SetHelpLineEnabled(false);
  ShowHelpLine("Hilfe", kHelpShow);
  EXPECT_EQ(test::AttrAt(2, 25), 0x07);
  EXPECT_EQ(console::Attribute(), 0x1E);
}

TEST_F(KeysTest, FlushKeysReturnsAtOnceWhenNoneWaits) {
  // A key queued this way is not waiting yet, and the flush must not wait for it.
  dev.PushKey('a');
  ASSERT_EQ(Run([] { FlushKeys(); }), RunEnd::kReturned);
  EXPECT_EQ(dev.KeysLeft(), 1u);
}

TEST_F(KeysTest, FlushKeysDropsBothHalvesOfAnExtendedKey) {
  // Dropping only the first half would leave 0x3B for the next GetKey.
  dev.PushTypeAhead(kF1);
  dev.PushTypeAhead('a');
  dev.PushKey('z');
  ASSERT_EQ(Run([] { FlushKeys(); }), RunEnd::kReturned);
  EXPECT_EQ(Key(), 'z');
}

// 'a' and 'b' are flushed first, then F1 ends the wait. Both of its halves must go, or the
// following Key() would get 0x3B instead of 'z'.
TEST_F(KeysTest, WaitAnyKeyConsumesThePendingKeysAndTheOnePressed) {
  dev.PushTypeAhead('a');
  dev.PushTypeAhead('b');
  dev.PushKey(kF1, 500);
  dev.PushKey('z', 500);
  ASSERT_EQ(Run([] { WaitAnyKey(); }), RunEnd::kReturned);
  EXPECT_EQ(dev.KeysLeft(), 1u);
  EXPECT_EQ(Key(), 'z');
}

}  // namespace
}  // namespace zifra::toolkit
