/*
 * Checks how the platform layer turns the device's input queue into key bytes, and when it sleeps
 * or presents the screen meanwhile. Keys and clicks are scripted on the test device dev,
 * KeyPressed and ReadKeyByte work through them, and the tests compare the bytes, the device's
 * clock and its counters. A key is a 16-bit word with the scan code in the high byte and the
 * character in the low one, so 0x1E61 reads as 'a'. The meaning of mouse events is shared state,
 * which a test that sets it must clear again.
 */
#include "platform/platform.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "support/toolkit_test.h"

namespace zifra::platform {
namespace {

class PlatformTest : public zifra::test::ToolkitTest {
 protected:
  // Measures on the device's clock, in steps of 10 ms. The hour is left out, so an action must not
  // cross a full hour.
  int ElapsedMs(const std::function<void()>& action) {
    LocalTime before = dev.Now();
    action();
    LocalTime after = dev.Now();
    auto ms = [](const LocalTime& t) {
      return (t.minute * 60 + t.second) * 1000 + t.hundredths * 10;
    };
    return ms(after) - ms(before);
  }
};

TEST_F(PlatformTest, KeyTestSleepsOnlyWhenTheScreenIsUnchangedSinceTheLastTest) {
  // The key lies 10 seconds ahead, so the key tests below find none. The first of them only sets
  // the screen that the next is compared with.
  dev.PushKey(0x1E61, 10'000);
  KeyPressed();
  EXPECT_GE(ElapsedMs([] { KeyPressed(); }), 50) << "an unchanged screen: the slice is slept";
  EXPECT_GE(ElapsedMs([] {
              for (int i = 0; i < 10; ++i) KeyPressed();
            }),
            500);
  EXPECT_LT(ElapsedMs([] {
              for (int i = 0; i < 10; ++i) {
                console::Write("x");
                KeyPressed();
              }
            }),
            50)
      << "drawing between tests never sleeps";
}

TEST_F(PlatformTest, AScreenDrawnBetweenKeyTestsIsPresentedOnceWhenTheProgramWaits) {
  dev.PushKey(0x1E61, 10'000);
  KeyPressed();
  int presents = dev.presents;
  int offers = dev.progress_offers;
  for (int i = 0; i < 100; ++i) {
    console::Write("x");
    KeyPressed();
  }
  KeyPressedWhileWorking();
  TheMachine().DosVersion();
  EXPECT_EQ(dev.presents, presents) << "drawing, working and asking the machine only offer";
  // One offer for each of the 100 passes, one for KeyPressedWhileWorking and one for DosVersion.
  EXPECT_EQ(dev.progress_offers, offers + 102);
  KeyPressed();
  EXPECT_EQ(dev.presents, presents + 1) << "the first test that waits presents";
  EXPECT_EQ(ReadKeyByte(), 'a');
  EXPECT_EQ(dev.presents, presents + 2) << "so does reading a key";
  Delay(10);
  EXPECT_EQ(dev.presents, presents + 3) << "and a delay";
}

TEST_F(PlatformTest, TheTestRightAfterAKeyAnswersAtOnce) {
  dev.PushTypeAhead(0x1E61);
  dev.PushKey(0x1F73, 10'000);
  KeyPressed();
  EXPECT_EQ(ReadKeyByte(), 'a');
  EXPECT_LT(ElapsedMs([] { KeyPressed(); }), 50) << "a flush after a key does not wait";
  EXPECT_GE(ElapsedMs([] { KeyPressed(); }), 50) << "the next test without a change does";
}

TEST_F(PlatformTest, ExtendedKeyComesInTwoHalvesAndItsSecondHalfCountsAsPending) {
  dev.PushTypeAhead(0x3B00);  // F1
  dev.PushTypeAhead(0x1C0D);  // Enter
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKeyByte(), 0);
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKeyByte(), 0x3B);
  EXPECT_EQ(ReadKeyByte(), 13);
}

TEST_F(PlatformTest, GreyKeyPrefixCountsAsExtended) {
  // The high byte tells the two apart: 0x48E0 has a scan code and becomes 0 and 0x48, while 0x00E0
  // has none and stays the character 0xE0.
  dev.PushTypeAhead(0x48E0);  // grey Up as the enhanced service gives it
  dev.PushTypeAhead(0x00E0);  // alpha typed as a character
  EXPECT_EQ(ReadKeyByte(), 0);
  EXPECT_EQ(ReadKeyByte(), 0x48);
  EXPECT_EQ(ReadKeyByte(), 0xE0);
}

TEST_F(PlatformTest, RandomStaysInRangeAndRepeatsForTheSameSeed) {
  Randomize(1234);
  int first[20];
  for (int& value : first) {
    value = Random(7);
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 7);
  }
  Randomize(1234);
  for (int value : first) EXPECT_EQ(Random(7), value);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(1), 0);
}

TEST_F(PlatformTest, ExitHandsTheScreenAndCursorToTheSystem) {
  console::GotoXY(3, 4);
  console::Write("bye");
  EXPECT_EQ(Run([] { Exit(0); }), zifra::test::RunEnd::kProgramEnded);
  EXPECT_EQ(exit_code, 0);
  // A cell takes two bytes, and rows and columns count from 1, so column 3 of row 4 is at (3 * 80
  // + 2) * 2 = 484.
  EXPECT_EQ(dev.exit_screen[(3 * 80 + 2) * 2], 'b');
  EXPECT_EQ(dev.exit_cursor.column, 6);
  EXPECT_EQ(dev.exit_cursor.row, 4);
}

// A click on column 5 means Enter, one on column 6 the two halves of F1; nothing else means
// anything.
std::vector<std::uint16_t> TestMeaning(const MouseEvent& event) {
  // A click also queues its release, which must mean nothing, or each click would give its key
  // twice.
  if (event.action != MouseEvent::Action::kPress) return {};
  if (event.column == 5) return {0x1C0D};
  if (event.column == 6) return {0x3B00};
  return {};
}

TEST_F(PlatformTest, MouseEventsBecomeTheKeysTheyMeanInTheirPlaceInTheQueue) {
  SetMouseMeaning(TestMeaning);
  dev.PushKey(0x1E61);
  dev.PushClick(5, 1);
  dev.PushClick(7, 1);
  dev.PushClick(6, 1);
  dev.PushKey(0x3062);
  EXPECT_EQ(ReadKeyByte(), 'a');
  EXPECT_EQ(ReadKeyByte(), 13);
  EXPECT_EQ(ReadKeyByte(), 0) << "F1 of the third click; the second hits nothing";
  EXPECT_EQ(ReadKeyByte(), 0x3B);
  EXPECT_EQ(ReadKeyByte(), 'b');
  SetMouseMeaning({});
}

TEST_F(PlatformTest, AClickThatMeansAKeyIsPendingOneOnNothingIsDropped) {
  SetMouseMeaning(TestMeaning);
  dev.PushClick(7, 1);
  dev.PushClick(5, 1);
  // The click on column 7 is used up by a test that answers false, so the loop has to test again
  // to reach the one on column 5.
  int pending_tests = 0;
  while (!KeyPressed()) ++pending_tests;
  EXPECT_GT(pending_tests, 0);
  EXPECT_EQ(ReadKeyByte(), 13);
  EXPECT_EQ(dev.KeysLeft(), 1U) << "the release after it waits";
  SetMouseMeaning({});
}

TEST_F(PlatformTest, WithoutAMeaningEveryMouseEventIsDropped) {
  dev.PushClick(5, 1);
  dev.PushKey(0x1E61);
  EXPECT_EQ(ReadKeyByte(), 'a');
}

TEST_F(PlatformTest, TheDeviceReadsKeysOnlyAndDropsMouseEventsBeforeThem) {
  dev.PushClick(5, 1);
  dev.PushKey(0x1E61);
  dev.Paste("b");
  EXPECT_EQ(dev.ReadKey(), 0x1E61);
  InputEvent pasted = dev.ReadInput();
  EXPECT_TRUE(pasted.pasted);
  EXPECT_EQ(pasted.key, 0x3062);
}

}  // namespace
}  // namespace zifra::platform
