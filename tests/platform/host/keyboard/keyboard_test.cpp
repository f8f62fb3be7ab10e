/*
 * Runs a HostKeyboard on one end of a pseudo-terminal while the test writes a terminal's bytes at
 * the other, so that reading, waiting and decoding are tested together. Keys come back from
 * ReadKey or ReadInput as BIOS words. KeyPending also takes in waiting bytes, which is why tests
 * of the status bytes call it in a loop until ShiftFlags changes. What the program sends, such as
 * protocol queries and switches, is read back with Drain.
 */
#include "platform/host/keyboard/keyboard.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/host/host_test_support.h"
#include "platform/host/keyboard/linux_console.h"

namespace zifra::platform::host {
namespace {

// The keyboard on the slave side of a pseudo-terminal; the test types on the master side.
class HostKeyboardTest : public ::testing::Test {
 protected:
  // The terminal has to be entered before the keyboard is built on it, since the keyboard's
  // queries go out at its start. TearDown goes the opposite way.
  void SetUp() override {
    terminal_ = std::make_unique<Terminal>(pty_.Slave(), pty_.Slave());
    ASSERT_TRUE(terminal_->Enter());
    display_ = std::make_unique<HostDisplay>(*terminal_, ColorDepth::kTrueColor);
    keyboard_ = std::make_unique<HostKeyboard>(*terminal_, *display_, clock_, Layout::kGerman, 25);
  }
  void TearDown() override {
    keyboard_.reset();
    display_.reset();
    terminal_.reset();
  }

  void Type(std::string_view bytes) {
    ASSERT_EQ(write(pty_.Master(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  test::PtyPair pty_;
  HostClock clock_;
  std::unique_ptr<Terminal> terminal_;
  std::unique_ptr<HostDisplay> display_;
  std::unique_ptr<HostKeyboard> keyboard_;
};

TEST_F(HostKeyboardTest, ReadsDecodedKeysInOrder) {
  Type("\x1b[Ax\x1b[1;3P");
  EXPECT_EQ(keyboard_->ReadKey(), 0x4800);
  EXPECT_EQ(keyboard_->ReadKey(), 0x2D78);
  EXPECT_EQ(keyboard_->ReadKey(), 0x6800);
}

TEST_F(HostKeyboardTest, LinuxConsoleKeysMakeItsKeypadBytesTheGreyKeys) {
  Type("\x1bOQ");
  EXPECT_EQ(keyboard_->ReadKey(), 0x3C00) << "F2 elsewhere";
  keyboard_->UseLinuxConsoleKeys();
  // The same ESC O Q that gave F2 is now the keypad /, and ESC O l the keypad +. Other sequences
  // keep their usual meaning, so 23~ is still F11.
  Type("\x1bOQ\x1bOl\x1b[23~");
  EXPECT_EQ(keyboard_->ReadKey(), 0x352F);
  EXPECT_EQ(keyboard_->ReadKey(), 0x4E2B);
  EXPECT_EQ(keyboard_->ReadKey(), 0x8500) << "no shift state to tell Shift-F1";
}

TEST_F(HostKeyboardTest, LoneEscArrivesAfterItsTimeout) {
  Type("\x1b");
  EXPECT_EQ(keyboard_->ReadKey(), 0x011B);
}

// A printer that makes the program wait: its descriptor is waited on beside the keyboard.
TEST_F(HostKeyboardTest, WaitingBesideAnotherDescriptorTakesTheKeysMeanwhile) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  EXPECT_FALSE(keyboard_->WaitBeside(ends[0], POLLIN, 20)) << "nothing to read yet";
  Type("\x1b");
  // A lone Esc becomes the key at its deadline, within the wait.
  for (int i = 0; i < 10 && !keyboard_->KeyPending(false); ++i) {
    // The pipe stays empty, so the result is false even when the Esc key becomes ready during the
    // wait; KeyPending is what notices the key.
    EXPECT_FALSE(keyboard_->WaitBeside(ends[0], POLLIN, 100));
  }
  EXPECT_EQ(keyboard_->ReadKey(), 0x011B);
  ASSERT_EQ(write(ends[1], "x", 1), 1);
  EXPECT_TRUE(keyboard_->WaitBeside(ends[0], POLLIN, 1000));
  close(ends[0]);
  close(ends[1]);
}

TEST_F(HostKeyboardTest, KeyPendingSeesTypedKeysAndDoesNotTakeThem) {
  EXPECT_FALSE(keyboard_->KeyPending(false));
  Type("a");
  bool pending = false;
  // The byte may take a moment to come through the pseudo-terminal, so the test asks up to 40
  // times before it fails.
  for (int i = 0; i < 40 && !pending; ++i) pending = keyboard_->KeyPending(true);
  EXPECT_TRUE(pending);
  EXPECT_TRUE(keyboard_->KeyPending(false));
  EXPECT_EQ(keyboard_->ReadKey(), 0x1E61);
  EXPECT_FALSE(keyboard_->KeyPending(false));
}

TEST_F(HostKeyboardTest, TheKittyAnswerSwitchesItsReportsOnAndTheyNeedNoWait) {
  EXPECT_NE(pty_.Drain().find("\x1b[?u"), std::string::npos) << "the query at start";
  // Any answer to the query, even with no flags set, shows that the terminal knows the protocol.
  Type("\x1b[?0u");
  std::string answer;
  for (int i = 0; i < 40 && answer.find("\x1b[>31u") == std::string::npos; ++i) {
    keyboard_->KeyPending(true);
    answer += pty_.Drain();
  }
  EXPECT_NE(answer.find("\x1b[>31u"), std::string::npos);
  // Left Shift, then right Ctrl. The modifier field is 1 plus the bits: 2 is Shift, 5 is Ctrl. The
  // second report lacks the Shift bit, yet the Shift pressed before stays held: 02h + 04h = 06h.
  Type("\x1b[57441;2u\x1b[57448;5u");
  for (int i = 0; i < 40 && keyboard_->ShiftFlags() != 0x06; ++i) keyboard_->KeyPending(true);
  EXPECT_EQ(keyboard_->ShiftFlags(), 0x06) << "left Shift and a Ctrl";
  EXPECT_EQ(keyboard_->ExtendedShiftFlags(), 0x14) << "the right Ctrl";
  Type("\x1b[27u");
  EXPECT_EQ(keyboard_->ReadKey(), 0x011B);
  terminal_->Leave();
  std::string left = pty_.Drain();
  EXPECT_LT(left.find("\x1b[<u"), left.find("\x1b[?1049l")) << "off before the screen goes";
}

// Windows Terminal answers no query for its win32-input-mode: its reports simply come.
TEST_F(HostKeyboardTest, Win32InputReportsNeedNoWaitAndTellTheHeldKeys) {
  EXPECT_NE(pty_.Drain().find("\x1b[?9001h"), std::string::npos) << "asked for at start";
  // State 292 is 124h: enhanced key, Num Lock and right Ctrl. State 52 is 34h: Num Lock, Shift and
  // right Ctrl, with scan code 54 (36h) for the right Shift. Together they give 20h + 04h + 01h =
  // 25h.
  Type("\x1b[17;29;0;1;292;1_\x1b[16;54;0;1;52;1_");
  for (int i = 0; i < 40 && keyboard_->ShiftFlags() != 0x25; ++i) keyboard_->KeyPending(true);
  EXPECT_EQ(keyboard_->ShiftFlags(), 0x25) << "right Shift, a Ctrl and Num Lock";
  EXPECT_EQ(keyboard_->ExtendedShiftFlags(), 0x14) << "the right Ctrl";
  Type("\x1b[27;1;27;1;32;1_");
  EXPECT_EQ(keyboard_->ReadKey(), 0x011B);
  terminal_->Leave();
  std::string left = pty_.Drain();
  EXPECT_LT(left.find("\x1b[?9001l"), left.find("\x1b[?1049l")) << "off before the screen goes";
  EXPECT_TRUE(left.ends_with("\x1b[c")) << "late releases are waited for";
}

TEST_F(HostKeyboardTest, WithoutAnAnswerTheProtocolStaysOff) {
  Type("\x1b[?1;2c");
  EXPECT_FALSE(keyboard_->KeyPending(true)) << "the answer is no key";
  terminal_->Leave();
  std::string output = pty_.Drain();
  EXPECT_EQ(output.find("\x1b[>31u"), std::string::npos);
  EXPECT_EQ(output.find("\x1b[<u"), std::string::npos);
}

TEST_F(HostKeyboardTest, InsToggleTheInsertStateLikeTheBios) {
  EXPECT_EQ(keyboard_->ShiftFlags() & 0x80, 0);
  Type("\x1b[2~");
  keyboard_->ReadKey();
  EXPECT_EQ(keyboard_->ShiftFlags() & 0x80, 0x80);
  Type("\x1b[2;5~");  // Ctrl-Ins leaves it
  EXPECT_EQ(keyboard_->ReadKey(), 0x0400);
  EXPECT_EQ(keyboard_->ShiftFlags() & 0x80, 0x80);
  Type("\x1b[2;2~");  // Shift-Ins toggles
  EXPECT_EQ(keyboard_->ReadKey(), 0x0500);
  EXPECT_EQ(keyboard_->ShiftFlags() & 0x80, 0);
  EXPECT_EQ(keyboard_->ExtendedShiftFlags() & 0x10, 0x10);
}

TEST_F(HostKeyboardTest, AShiftPressOnTheConsoleShowsWithinASliceWhileTheStatesAreRead) {
  constexpr std::uint8_t kShiftState = 1 << 0;
  std::atomic<std::uint8_t> shift_state{0};
  HostKeyboard keyboard(*terminal_, *display_, clock_, Layout::kGerman, 25, [&] {
    return std::optional<ConsoleKeyboard>(ConsoleKeyboard{shift_state.load(), 0});
  });
  // Pressed early in a second, after the first sleep: a sleep to the next second would show.
  while (WallMs() % 1000 >= 200) usleep(5000);
  std::atomic<std::int64_t> pressed_at{0};
  // The loop above ends within the first 200 ms of a second, so the press comes about 350 ms into
  // it at the latest. A sleep to the next second would then last some 650 ms, well over the limit
  // of 300.
  std::thread press([&] {
    usleep(150'000);
    // Taken before the state changes; the other way round, the main thread could see Shift before
    // the time of the press was taken.
    pressed_at = MonotonicMs();
    shift_state = kShiftState;
  });
  // The keyboard viewer's loop: show the states, test for a key.
  while ((keyboard.ShiftFlags() & 0x02) == 0) keyboard.KeyPending(true);
  std::int64_t seen_at = MonotonicMs();
  press.join();
  EXPECT_LT(seen_at - pressed_at, 300) << "a slice of 50 ms, not the rest of the second";
}

TEST_F(HostKeyboardTest, MouseEventsWaitBesideKeysInScreenCellsThroughTheCentring) {
  // 31 rows and 100 columns leave margins of (100 - 80) / 2 = 10 columns and (31 - 25) / 2 = 3
  // rows. Cell 90;28 is thus column 80, row 25 of the screen, while columns 10 and 91 lie just
  // outside.
  winsize larger{31, 100, 0, 0};
  ASSERT_EQ(ioctl(pty_.Master(), TIOCSWINSZ, &larger), 0);
  display_->Resized();
  // The screen's top-left cell is the terminal's column 11, row 4.
  Type("\x1b[<0;11;4Mx\x1b[<0;90;28m\x1b[<0;10;4M\x1b[<0;91;4M");
  ASSERT_TRUE(keyboard_->KeyPending(false));
  ASSERT_TRUE(keyboard_->MouseNext());
  InputEvent first = keyboard_->ReadInput();
  ASSERT_TRUE(first.mouse);
  EXPECT_EQ(first.mouse->column, 1);
  EXPECT_EQ(first.mouse->row, 1);
  EXPECT_FALSE(keyboard_->MouseNext());
  EXPECT_EQ(keyboard_->ReadInput().key, 0x2D78);
  InputEvent last = keyboard_->ReadInput();
  EXPECT_EQ(last.mouse->column, 80);
  EXPECT_EQ(last.mouse->row, 25);
  EXPECT_EQ(last.mouse->action, MouseEvent::Action::kRelease);
  for (int margin = 0; margin < 2; ++margin) {
    InputEvent outside = keyboard_->ReadInput();
    EXPECT_EQ(outside.mouse->column, 0) << "the margin hits nothing";
    EXPECT_EQ(outside.mouse->row, 0);
  }
  Type("\x1b[<0;11;4My");
  EXPECT_EQ(keyboard_->ReadKey(), 0x2C79) << "the key reader drops mouse events";
}

}  // namespace
}  // namespace zifra::platform::host
