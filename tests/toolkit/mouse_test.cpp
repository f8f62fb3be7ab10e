/*
 * Checks how mouse events become the key bytes that GetKey hands out. An event is read by the help
 * line's key names, by the rule for the right button, or by the handler of the newest living
 * MouseTargets. The keys a handler returns are queued and arrive byte by byte, an extended key as
 * 0 and then its scan code. Tests push events into dev and compare the bytes.
 */
#include "toolkit/mouse.h"

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "support/toolkit_test.h"
#include "toolkit/key_codes.h"
#include "toolkit/keys.h"
#include "toolkit/output.h"

namespace zifra::toolkit {
namespace {

using Action = MouseEvent::Action;

MouseEvent At(int column, int row, Action action = Action::kRelease, int button = 1) {
  MouseEvent event;
  event.action = action;
  event.button = button;
  event.column = column;
  event.row = row;
  return event;
}

class MouseTest : public test::ToolkitTest {
 protected:
  // The key bytes that the events pushed so far give, until the script runs out.
  std::vector<std::uint8_t> KeyBytes() {
    // GetKey throws KeysExhausted once the script is empty, and that is the normal way out of this
    // loop. An event that means no key therefore shows up as an empty vector.
    std::vector<std::uint8_t> bytes;
    try {
      for (;;) bytes.push_back(GetKey());
    } catch (const platform::KeysExhausted&) {
    }
    return bytes;
  }
  void Push(const MouseEvent& event) { dev.PushMouse(event); }
};

TEST_F(MouseTest, TheHelpLinesKeyNamesAreTheirKeys) {
  SetHelpLineEnabled(true);
  ShowHelpLine(
      "F1 Handbuch \xB3 [F2] neu, [ESC] ins Men\x81, [Enter] zur\x81"
      "ck, [Taste]",
      kHelpShow);
  // The text starts at column 2 after a blank, so columns 2 and 3 are F1, 17 lies in [F2], 28 in
  // [ESC] and 45 in [Enter]. Column 60 falls inside [Taste], which names no particular key and
  // gives nothing.
  struct Case {
    int column;
    std::vector<std::uint8_t> bytes;
  } cases[] = {{2, {0, 0x3B}}, {3, {0, 0x3B}}, {5, {}}, {17, {0, 0x3C}},
               {28, {27}},     {45, {13}},     {1, {}}, {60, {}}};
  for (const Case& c : cases) {
    Push(At(c.column, 25));
    EXPECT_EQ(KeyBytes(), c.bytes) << "column " << c.column;
  }
  Push(At(2, 25, Action::kPress));
  EXPECT_EQ(KeyBytes(), std::vector<std::uint8_t>{}) << "only once the button is let go";
}

TEST_F(MouseTest, TheRightButtonIsEscUnlessTheScreenTakesIt) {
  Push(At(40, 12, Action::kPress, 3));
  Push(At(40, 12, Action::kRelease, 3));
  EXPECT_EQ(KeyBytes(), std::vector<std::uint8_t>{27});
  // With kOwn the right button goes to the handler instead of turning into Esc; the empty
  // MouseKeys it returns yields no byte.
  MouseTargets own([](const MouseEvent&) { return MouseKeys{}; }, MouseTargets::RightButton::kOwn);
  Push(At(40, 12, Action::kPress, 3));
  EXPECT_EQ(KeyBytes(), std::vector<std::uint8_t>{});
}

TEST_F(MouseTest, TheScreenDrawnLastReadsFirstAndHidesTheOneBelow) {
  MouseTargets below([](const MouseEvent&) { return MouseKeys{TypedKey('b')}; });
  Push(At(1, 1));
  EXPECT_EQ(KeyBytes(), std::vector<std::uint8_t>{'b'});
  {
    MouseTargets above([](const MouseEvent& event) -> std::optional<MouseKeys> {
      // Even nullopt does not pass the click on to the handler below, which would have answered b.
      if (event.column != 2) return std::nullopt;
      return MouseKeys{TypedKey('a')};
    });
    Push(At(2, 1));
    Push(At(1, 1));
    EXPECT_EQ(KeyBytes(), std::vector<std::uint8_t>{'a'}) << "the click beside it hits nothing";
  }
  // The inner MouseTargets has left its scope, so the outer handler is in charge again.
  Push(At(1, 1));
  EXPECT_EQ(KeyBytes(), std::vector<std::uint8_t>{'b'});
}

// A screen that flushes typed-ahead keys after each key still gets every key of one click; a
// click typed ahead is flushed with the keys.
TEST_F(MouseTest, FlushingKeepsTheRestOfAClickAndDropsWhatWasTypedAhead) {
  MouseTargets steps([](const MouseEvent& event) -> std::optional<MouseKeys> {
    if (event.action != Action::kPress) return MouseKeys{};
    // A press at column 4 is three steps from 1 and gives three Rights. The first flush drops the
    // typed a and the second press, but must keep the two Rights still queued.
    return Steps(1, event.column, keys::kLeft, keys::kRight);
  });
  Push(At(4, 1, Action::kPress));
  dev.PushTypeAhead(0x1E61);
  dev.PushMouse(At(3, 1, Action::kPress), 0);
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 3; ++i) {
    bytes.push_back(GetKey());
    bytes.push_back(GetKey());
    FlushKeys();
  }
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, keys::kRight, 0, keys::kRight, 0, keys::kRight}));
  EXPECT_EQ(dev.KeysLeft(), 0U);
}

TEST_F(MouseTest, StepsAndTheWheel) {
  // From 5 to 2 is three steps up, hence three times 0x4800, the scan code of Up in the high byte.
  EXPECT_EQ(Steps(5, 2, keys::kUp, keys::kDown), MouseKeys(3, 0x4800));
  EXPECT_EQ(Steps(2, 4, keys::kUp, keys::kDown), MouseKeys(2, 0x5000));
  EXPECT_EQ(Steps(3, 3, keys::kUp, keys::kDown), MouseKeys{});
  EXPECT_EQ(WheelKeys(At(1, 1, Action::kWheelUp, 0), 1, 2), MouseKeys{1});
  EXPECT_EQ(WheelKeys(At(1, 1, Action::kWheelDown, 0), 1, 2), MouseKeys{2});
  EXPECT_EQ(WheelKeys(At(1, 1), 1, 2), MouseKeys{});
}

}  // namespace
}  // namespace zifra::toolkit
