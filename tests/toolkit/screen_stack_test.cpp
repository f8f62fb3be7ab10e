/*
 * Checks copies of the whole screen kept in numbered slots. The tests write, save, overwrite and
 * restore, then compare the cells. A copy stays in its slot until it is restored with release,
 * after which the slot can be saved to again. Characters and attributes belong to the copy;
 * window, cursor and current colours do not.
 */
#include "toolkit/screen_stack.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "support/screen.h"
#include "support/toolkit_test.h"
#include "toolkit/keys.h"
#include "toolkit/output.h"

namespace zifra::toolkit {
namespace {

namespace console = platform::console;
using test::TextAt;

class ScreenStackTest : public test::ToolkitTest {};

// Compares the entire buffer, so a wrong attribute fails as well as a wrong character.
TEST_F(ScreenStackTest, RestoreWithoutReleaseCanBeRepeated) {
  WriteAtColored(1, 1, 14, 1, "Desktop");
  SaveScreen(1);
  platform::ScreenBuffer desktop = console::Buffer();
  for (int pass = 0; pass < 2; ++pass) {
    WriteAtColored(1, 1, 15, 4, "Werkzeug");
    RestoreScreen(1, false);
    EXPECT_EQ(console::Buffer(), desktop) << "pass " << pass;
  }
}

TEST_F(ScreenStackTest, RestoreWithReleaseEmptiesTheSlot) {
  WriteAt(1, 1, "alt");
  SaveScreen(0);
  WriteAt(1, 1, "neu");
  RestoreScreen(0, true);
  EXPECT_EQ(TextAt(1, 1, 3), "alt");
  WriteAt(1, 1, "neu");
  RestoreScreen(0, true);
  EXPECT_EQ(TextAt(1, 1, 3), "neu") << "a released slot holds nothing to restore";
  SaveScreen(0);
  WriteAt(1, 1, "xyz");
  RestoreScreen(0, false);
  EXPECT_EQ(TextAt(1, 1, 3), "neu") << "a released slot takes a new copy";
}

// Restoring slot 0 must also clear the last four letters of the longer word, hence the four
// blanks.
TEST_F(ScreenStackTest, SlotsAreIndependentFromFirstToLast) {
  WriteAt(1, 1, "null");
  SaveScreen(0);
  WriteAt(1, 1, "dreissig");
  SaveScreen(30);
  SaveScreen(30);  // saving again over a copy must not leak it
  RestoreScreen(0, false);
  EXPECT_EQ(TextAt(1, 1, 8), "null    ");
  RestoreScreen(30, true);
  EXPECT_EQ(TextAt(1, 1, 8), "dreissig");
}

TEST_F(ScreenStackTest, CopiesAttributesAndTheLastCell) {
  WriteAtColored(80, 24, 12, 3, "x");
  // Written directly to the cell, because ordinary output into the bottom right corner would
  // scroll the screen.
  console::PutChar(80, 25, 'z');
  SaveScreen(5);
  SetColors(0, 0);
  console::ClearWindow();
  RestoreScreen(5, true);
  EXPECT_EQ(test::AttrAt(80, 24), 0x3C);
  EXPECT_EQ(test::CharAt(80, 25), 'z');
}

// Window cell (3,4) is screen cell (12,8). The restore removes "ab" there, but the cursor stays
// behind it at column 5.
TEST_F(ScreenStackTest, RestoreTouchesNeitherCursorNorWindowNorColours) {
  SaveScreen(2);
  SetWindow(10, 5, 40, 15);
  WriteAtColored(3, 4, 14, 2, "ab");
  RestoreScreen(2, false);
  console::Rect w = console::Window();
  EXPECT_EQ(w.left, 10);
  EXPECT_EQ(w.bottom, 15);
  EXPECT_EQ(console::WhereX(), 5);
  EXPECT_EQ(console::WhereY(), 4);
  EXPECT_EQ(console::Attribute(), 0x2E);
  EXPECT_EQ(TextAt(12, 8, 2), "  ");
}

// The clock is part of the saved cells. The first GetKey draws 10:00:00, the second waits five
// seconds, and the restore brings the old time back. The third key comes without delay, so the
// clock is drawn even when there is nothing to wait for.
TEST_F(ScreenStackTest, RestoredScreenShowsTheClockOfItsSaveUntilTheNextKey) {
  SetClockEnabled(true);
  dev.SetTime({2026, 12, 22, 10, 0, 0, 0, 2});
  dev.PushKey('a', 0);
  dev.PushKey('b', 5000);
  dev.PushKey('c', 0);
  ASSERT_EQ(Run([] { GetKey(); }), test::RunEnd::kReturned);
  SaveScreen(0);
  ASSERT_EQ(Run([] { GetKey(); }), test::RunEnd::kReturned);
  EXPECT_EQ(TextAt(72, 1, 8), "10:00:05");
  RestoreScreen(0, true);
  EXPECT_EQ(TextAt(72, 1, 8), "10:00:00");
  ASSERT_EQ(Run([] { GetKey(); }), test::RunEnd::kReturned);
  EXPECT_EQ(TextAt(72, 1, 8), "10:00:05");
}

}  // namespace
}  // namespace zifra::toolkit
