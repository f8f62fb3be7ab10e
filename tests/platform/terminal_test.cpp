/*
 * Checks that the terminal layer takes over a pseudo terminal and gives it back unchanged, both on
 * a normal Leave and when a signal kills the process. The Terminal works on the slave side, while
 * the test plays the user on the master side: it writes keys there and drains the escape sequences
 * that were sent. Draining empties the record, so each drain covers what was sent since the one
 * before. The modes saved in SetUp are the reference for every check of restoring.
 */
#include "platform/host/terminal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/host_test_support.h"

namespace zifra::platform::host {
namespace {

class PtyTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(tcgetattr(pty_.Slave(), &before_), 0); }

  termios Modes() const {
    termios modes{};
    tcgetattr(pty_.Slave(), &modes);
    return modes;
  }

  // Compares the four flag words only; control characters and line speeds are not looked at.
  static bool SameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           a.c_cflag == b.c_cflag;
  }

  testing::PtyPair pty_;
  termios before_{};
};

TEST_F(PtyTest, EnterSetsRawModeAndTheAlternateScreenLeaveGivesAllBack) {
  Terminal terminal(pty_.Slave(), pty_.Slave());
  ASSERT_TRUE(terminal.Enter());
  termios raw = Modes();
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(raw.c_iflag & (IXON | ICRNL | INLCR | IGNCR), 0u);
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  std::string entered = pty_.Drain();
  EXPECT_NE(entered.find("\x1b[?1049h"), std::string::npos);
  EXPECT_NE(entered.find("\x1b[?25l"), std::string::npos);

  terminal.Leave("farewell");
  EXPECT_TRUE(SameModes(Modes(), before_));
  std::string left = pty_.Drain();
  EXPECT_NE(left.find("\x1b[?1049l"), std::string::npos);
  EXPECT_NE(left.find("\x1b[?25h"), std::string::npos);
  // The farewell must follow the switch back to the main screen, or it would vanish with the
  // alternate one.
  EXPECT_LT(left.find("\x1b[?1049l"), left.find("farewell"));
  terminal.Leave("again");
  EXPECT_EQ(pty_.Drain(), "") << "the terminal is given back once";
}

TEST_F(PtyTest, WaitReportsInputResizeOrNothing) {
  Terminal terminal(pty_.Slave(), pty_.Slave());
  ASSERT_TRUE(terminal.Enter());
  // Throws away the sequences that Enter sent.
  pty_.Drain();
  Terminal::Wake wake = terminal.Wait(10);
  EXPECT_FALSE(wake.input);
  EXPECT_FALSE(wake.resized);

  ASSERT_EQ(write(pty_.Master(), "a\x03\r", 3), 3);
  wake = terminal.Wait(1000);
  EXPECT_TRUE(wake.input);
  EXPECT_EQ(terminal.Read(), "a\x03\r") << "Ctrl-C and CR arrive untranslated";

  // winsize takes rows first, TerminalSize columns first, so 30 rows by 100 columns reads back as
  // {100, 30}.
  winsize size{30, 100, 0, 0};
  ioctl(pty_.Master(), TIOCSWINSZ, &size);
  // Raised by hand, so that the signal reaches this process whichever terminal controls it.
  raise(SIGWINCH);
  wake = terminal.Wait(1000);
  EXPECT_TRUE(wake.resized);
  EXPECT_EQ(terminal.Size(), (TerminalSize{100, 30}));
  EXPECT_FALSE(terminal.Wait(0).resized) << "one resize wakes once";
  terminal.Leave();
}

TEST_F(PtyTest, KittyKeyboardIsAskedForAndOnceOnSwitchedOffBeforeTheScreen) {
  Terminal terminal(pty_.Slave(), pty_.Slave());
  ASSERT_TRUE(terminal.Enter());
  EXPECT_NE(pty_.Drain().find("\x1b[?u"), std::string::npos);
  terminal.EnableKittyKeyboard();
  terminal.EnableKittyKeyboard();
  EXPECT_EQ(pty_.Drain(), "\x1b[>31u") << "pushed once";
  terminal.Leave();
  std::string left = pty_.Drain();
  EXPECT_EQ(left.find("\x1b[<u"), 0u) << "popped before anything else is restored";
  EXPECT_EQ(left.find("\x1b[<u", 1), std::string::npos);
}

// The child takes the terminal over and dies by the signal; the terminal must come back, and
// the kitty keyboard protocol, when it was on, must go off.
void ExpectRestoredAfter(const testing::PtyPair& pty, const termios& before, int signal_number,
                         bool kitty = false) {
  // The signal ends the process that gets it, so a child takes the terminal over. Parent and child
  // share the pty, which lets the parent read modes and output after the death.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Terminal terminal(pty.Slave(), pty.Slave());
    if (!terminal.Enter()) _exit(99);
    if (kitty) terminal.EnableKittyKeyboard();
    raise(signal_number);
    _exit(98);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Both _exit codes end here: 99 when Enter failed, 98 when the process outlived the signal.
  // Restoring must therefore still let the signal kill.
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), signal_number);
  termios after{};
  tcgetattr(pty.Slave(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  std::string output = pty.Drain();
  std::size_t screen_left = output.find("\x1b[?1049l");
  EXPECT_NE(screen_left, std::string::npos) << "signal " << signal_number;
  std::size_t kitty_off = output.find("\x1b[<u");
  if (kitty) {
    // A missing sequence gives npos, the largest value, so this also fails when the protocol was
    // not switched off at all.
    EXPECT_LT(kitty_off, screen_left) << "signal " << signal_number;
  } else {
    EXPECT_EQ(kitty_off, std::string::npos) << "signal " << signal_number;
  }
}

TEST_F(PtyTest, DeadlySignalsGiveTheTerminalBack) {
  for (int signal_number : {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGSEGV, SIGABRT}) {
    // All signals use the same pty in turn; before_ stays a valid reference because each child
    // must have put the modes back.
    ExpectRestoredAfter(pty_, before_, signal_number);
  }
}

TEST_F(PtyTest, DeadlySignalsSwitchTheKittyKeyboardOff) {
  for (int signal_number : {SIGTERM, SIGHUP, SIGSEGV}) {
    ExpectRestoredAfter(pty_, before_, signal_number, true);
  }
}

}  // namespace
}  // namespace zifra::platform::host
