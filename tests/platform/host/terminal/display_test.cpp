/*
 * Checks what the display sends to a terminal, read back from the master side of a
 * pseudo-terminal. Each case presents a screen, drains the bytes and then looks at what the next
 * call adds. Draining between steps matters, since leftover bytes of an earlier frame would be
 * taken for the later one. Repaints are replayed on a model terminal to show that they are
 * complete on their own.
 */
#include "platform/host/terminal/display.h"

#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <termios.h>

#include "platform/host/host_test_support.h"
#include "platform/host/terminal/terminal_model.h"
#include "support/clipboard_reader.h"

namespace zifra::platform::host {
namespace {

// A screen is pairs of character code and attribute. Code 176 is the light shade, the same byte as
// the B0h that DrawsTheDesktop looks for.
ScreenBuffer Desktop() {
  ScreenBuffer screen{};
  for (std::size_t i = 0; i < screen.size(); i += 2) {
    screen[i] = 176;
    screen[i + 1] = 0x1F;
  }
  return screen;
}

// Whether the bytes draw the whole 80x25 desktop on an empty terminal.
bool DrawsTheDesktop(const std::string& bytes) {
  test::TerminalModel model(kColumns, kRows);
  model.Feed(bytes);
  for (int row = 1; row <= kRows; ++row) {
    if (model.TextAt(1, row, kColumns) != Cp437ToUtf8(std::string(kColumns, '\xB0'))) return false;
  }
  return true;
}

class HostDisplayTest : public ::testing::Test {
 protected:
  // The order of these members counts: the terminal is built on the slave side and the display on
  // the terminal, and they are destroyed in reverse.
  test::PtyPair pty_;
  Terminal terminal_{pty_.Slave(), pty_.Slave()};
  HostDisplay display_{terminal_, ColorDepth::kTrueColor};
};

TEST_F(HostDisplayTest, CopyGoesToTheTerminalsClipboard) {
  display_.Copy("\xC3\xA4 1F");
  EXPECT_EQ(test::LastCopied(pty_.Drain()), "\xC3\xA4 1F");
}

TEST_F(HostDisplayTest, PresentsChangesOnlyAndRingsWithTheNextFrame) {
  ScreenBuffer screen = Desktop();
  display_.Present(screen, HardwareCursor{1, 1, false});
  EXPECT_NE(pty_.Drain().find("░"), std::string::npos);
  display_.Present(screen, HardwareCursor{1, 1, false});
  EXPECT_EQ(pty_.Drain(), "") << "an unchanged screen is not sent again";
  // The bell sends its byte with the next Present, even though the screen itself has not changed.
  display_.Bell();
  display_.Present(screen, HardwareCursor{1, 1, false});
  EXPECT_EQ(pty_.Drain(), "\a");
  display_.Present(screen, HardwareCursor{1, 1, false});
  EXPECT_EQ(pty_.Drain(), "") << "the bell rings once";
}

TEST_F(HostDisplayTest, ResizeDrawsTheLastScreenAnew) {
  ScreenBuffer screen = Desktop();
  display_.Present(screen, HardwareCursor{1, 1, false});
  pty_.Drain();
  // winsize takes rows before columns, so this is 70 columns by 20 rows.
  winsize size{20, 70, 0, 0};
  ioctl(pty_.Master(), TIOCSWINSZ, &size);
  display_.Resized();
  EXPECT_NE(pty_.Drain().find("jetzt 70x20."), std::string::npos);
  size = winsize{25, 80, 0, 0};
  ioctl(pty_.Master(), TIOCSWINSZ, &size);
  display_.Resized();
  std::string repaint = pty_.Drain();
  EXPECT_NE(repaint.find("\x1b[2J"), std::string::npos);
  EXPECT_TRUE(DrawsTheDesktop(repaint));
}

// Resize storms, a stop: the terminal may have cleared or reflowed whatever size it ends at.
TEST_F(HostDisplayTest, ResizeBackToTheShownSizeStillRepaintsWhole) {
  ScreenBuffer screen = Desktop();
  display_.Present(screen, HardwareCursor{1, 1, false});
  pty_.Drain();
  display_.Resized();
  std::string repaint = pty_.Drain();
  EXPECT_NE(repaint.find("\x1b[2J"), std::string::npos);
  // The first and the last clear are the same one, so the screen is cleared exactly once.
  EXPECT_EQ(repaint.find("\x1b[2J"), repaint.rfind("\x1b[2J"));
  EXPECT_TRUE(DrawsTheDesktop(repaint));
  display_.Present(screen, HardwareCursor{1, 1, false});
  EXPECT_EQ(pty_.Drain(), "") << "after the repaint the screen is known again";
}

TEST_F(HostDisplayTest, AFrameTheTerminalDidNotTakeIsFollowedByAWholeOne) {
  ScreenBuffer screen = Desktop();
  display_.Present(screen, HardwareCursor{1, 1, false});
  pty_.Drain();
  // Output on the slave is suspended, so the next frame cannot go out.
  ASSERT_EQ(tcflow(pty_.Slave(), TCOOFF), 0);
  screen[0] = 'X';
  display_.Present(screen, HardwareCursor{1, 1, false});
  ASSERT_EQ(tcflow(pty_.Slave(), TCOON), 0);
  // The same screen again: had the failed frame been remembered as shown, nothing would be sent
  // here.
  display_.Present(screen, HardwareCursor{1, 1, false});
  std::string repaint = pty_.Drain();
  EXPECT_NE(repaint.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(repaint.find("X"), std::string::npos);
}

TEST_F(HostDisplayTest, MonochromeDecisionComesFromTheColourDepth) {
  EXPECT_FALSE(display_.IsMonochrome());
  HostDisplay mono(terminal_, ColorDepth::kMonochrome);
  EXPECT_TRUE(mono.IsMonochrome());
}

TEST_F(HostDisplayTest, WorkShowsItsProgressOnlyOnceItRunsLong) {
  std::int64_t now = 0;
  HostDisplay display(terminal_, ColorDepth::kTrueColor, {}, [&] { return now; });
  ScreenBuffer screen = Desktop();
  display.Present(screen, HardwareCursor{1, 1, false});
  pty_.Drain();
  now = 60'000;  // the program waited a minute for a key, then draws
  // The calls run from 60000 to 60018 ms and the last one writes 's'. The call after the loop
  // comes at 60020, 20 ms after the first.
  for (int step = 0; step < 19; ++step, ++now) {
    screen[0] = static_cast<std::uint8_t>('a' + step);
    display.PresentIfDue(screen, HardwareCursor{1, 1, false});
  }
  EXPECT_EQ(pty_.Drain(), "") << "19 ms of drawing: nothing yet, the wait before does not count";
  now += 1;
  display.PresentIfDue(screen, HardwareCursor{1, 1, false});
  EXPECT_NE(pty_.Drain().find('s'), std::string::npos) << "20 ms: the progress shows";
  screen[0] = 'z';
  // This call at 60025 starts a new count. The one at 60044 is only 19 ms later and stays silent,
  // although 24 ms have passed since the frame.
  now += 5;
  display.PresentIfDue(screen, HardwareCursor{1, 1, false});
  now += 19;
  display.PresentIfDue(screen, HardwareCursor{1, 1, false});
  EXPECT_EQ(pty_.Drain(), "") << "counted anew from the first call after that frame";
  display.Present(screen, HardwareCursor{1, 1, false});
  EXPECT_NE(pty_.Drain().find('z'), std::string::npos) << "a wait shows the screen at once";
}

}  // namespace
}  // namespace zifra::platform::host
