/*
 * Runs a Terminal on the slave side of a pseudo-terminal while the test plays the emulator on the
 * master side, draining what was written and sending answers and keys. Two things are checked
 * against each other in most tests: the escape sequences, with their order, and the termios modes,
 * with before_ as the state to come back to. A drain takes the output away, so each one covers
 * what was written since the last. Tests in which a signal kills or stops the program run it in a
 * forked child and read its wait status. Where Enter, Leave or a size request waits for the
 * emulator, a second thread does the answering.
 */
#include "platform/host/terminal/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <thread>

#include "platform/host/host_test_support.h"
#include "platform/host/terminal/answer_wait.h"
#include "platform/host/terminal/bounded_write.h"
#include "platform/host/terminal/frame_writer.h"

namespace zifra::platform::host {
namespace {

// Bracketed paste and Alt as Esc (saved first) are asked for; every way out gives both back.
void ExpectPasteAndAltModesOn(std::string_view output) {
  EXPECT_NE(output.find("\x1b[?2004h"), std::string::npos);
  std::size_t saved = output.find("\x1b[?1036s");
  EXPECT_NE(saved, std::string::npos);
  // Saving has to come first: saved after the set, the mode that ?1036r brings back would be the
  // program's own and not the user's.
  EXPECT_LT(saved, output.find("\x1b[?1036h"));
}

void ExpectPasteAndAltModesOff(std::string_view output) {
  std::size_t screen_left = output.find("\x1b[?1049l");
  // A missing switch-off gives npos, the largest size_t, so the comparison fails for it as well
  // and needs no separate check.
  EXPECT_LT(output.find("\x1b[?2004l"), screen_left);
  EXPECT_LT(output.find("\x1b[?1036r"), screen_left);
}

class PtyTest : public ::testing::Test {
 protected:
  // Taken before a Terminal exists. A failed ASSERT in SetUp keeps the test body from running, so
  // before_ is never compared unfilled.
  void SetUp() override { ASSERT_EQ(tcgetattr(pty_.Slave(), &before_), 0); }

  termios Modes() const {
    termios modes{};
    tcgetattr(pty_.Slave(), &modes);
    return modes;
  }

  static bool SameModes(const termios& a, const termios& b) {
    // Compares the four flag words; control characters and line speeds are not part of the answer.
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
           a.c_cflag == b.c_cflag;
  }

  test::PtyPair pty_;
  termios before_{};
};

TEST_F(PtyTest, EnterSetsRawModeAndTheAlternateScreenLeaveGivesAllBack) {
  Terminal terminal(pty_.Slave(), pty_.Slave());
  ASSERT_TRUE(terminal.Enter());
  termios raw = Modes();
  // With ISIG off Ctrl-C is a plain byte 3, with ICANON off bytes arrive without a newline, and
  // with ICRNL off (below) Enter stays CR and does not become LF.
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(raw.c_iflag & (IXON | ICRNL | INLCR | IGNCR), 0u);
  EXPECT_EQ(raw.c_oflag & OPOST, 0u);
  std::string entered = pty_.Drain();
  EXPECT_NE(entered.find("\x1b[?1049h"), std::string::npos);
  EXPECT_NE(entered.find("\x1b[?25l"), std::string::npos);
  ExpectPasteAndAltModesOn(entered);
  EXPECT_NE(entered.find("\x1b[?1000h\x1b[?1002h\x1b[?1006h"), std::string::npos);
  EXPECT_EQ(entered.find("\x1b[?1003h"), std::string::npos) << "no reports of idle motion";

  terminal.Leave("farewell");
  EXPECT_TRUE(SameModes(Modes(), before_));
  std::string left = pty_.Drain();
  EXPECT_NE(left.find("\x1b[?1049l"), std::string::npos);
  EXPECT_NE(left.find("\x1b[?25h"), std::string::npos);
  // The farewell must follow the switch back to the main screen, or it would disappear together
  // with the alternate one.
  EXPECT_LT(left.find("\x1b[?1049l"), left.find("farewell"));
  ExpectPasteAndAltModesOff(left);
  // The mouse modes go off in the reverse of the order in which they went on.
  EXPECT_LT(left.find("\x1b[?1006l\x1b[?1002l\x1b[?1000l"), left.find("\x1b[?1049l"));
  terminal.Leave("again");
  EXPECT_EQ(pty_.Drain(), "") << "the terminal is given back once";
}

TEST_F(PtyTest, WithoutTheMouseNeitherEnterNorLeaveTouchesItsModes) {
  Terminal terminal(pty_.Slave(), pty_.Slave());
  // Called before Enter, because Enter is what sends the mouse modes.
  terminal.UseMouse(false);
  ASSERT_TRUE(terminal.Enter());
  terminal.Leave();
  std::string written = pty_.Drain();
  EXPECT_NE(written.find("\x1b[?1049l"), std::string::npos);
  // The names are searched without their final h or l, so one search finds a switch-on and a
  // switch-off alike; the single drain above covers both Enter and Leave.
  for (const char* mode : {"?1000", "?1002", "?1006"}) {
    EXPECT_EQ(written.find(mode), std::string::npos) << mode;
  }
}

TEST_F(PtyTest, WaitReportsInputResizeOrNothing) {
  Terminal terminal(pty_.Slave(), pty_.Slave());
  ASSERT_TRUE(terminal.Enter());
  pty_.Drain();
  Terminal::Wake wake = terminal.Wait(10);
  EXPECT_FALSE(wake.input);
  EXPECT_FALSE(wake.resized);

  ASSERT_EQ(write(pty_.Master(), "a\x03\r", 3), 3);
  wake = terminal.Wait(1000);
  EXPECT_TRUE(wake.input);
  EXPECT_EQ(terminal.Read(), "a\x03\r") << "Ctrl-C and CR arrive untranslated";

  // winsize holds rows first, TerminalSize columns first: {30, 100} here is TerminalSize{100, 30}
  // below.
  winsize size{30, 100, 0, 0};
  ioctl(pty_.Master(), TIOCSWINSZ, &size);
  // The kernel signals the foreground process group of the terminal, to which the test process
  // need not belong, so the signal is raised by hand.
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
  // The protocol keeps a stack in the terminal and Leave pops one entry; a second push would leave
  // one behind for the shell.
  terminal.EnableKittyKeyboard();
  EXPECT_EQ(pty_.Drain(), "\x1b[?9001l\x1b[>31u") << "pushed once, in place of win32-input-mode";
  terminal.Leave();
  std::string left = pty_.Drain();
  EXPECT_EQ(left.find("\x1b[<u"), 0u) << "popped before anything else is restored";
  // Searching from offset 1 steps over the pop found at 0 and would find a second one.
  EXPECT_EQ(left.find("\x1b[<u", 1), std::string::npos);
  EXPECT_TRUE(left.ends_with("\x1b[c")) << "asked last, so that its answer ends what is dropped";
  // Nobody answers the closing question here, so Leave has to stop waiting by itself and still
  // restore the modes.
  EXPECT_TRUE(SameModes(Modes(), before_)) << "given back without an answer too";
}

TEST_F(PtyTest, Win32InputModeIsAskedForAfterTheKittyQueryAndSwitchedOffBeforeTheScreen) {
  for (bool reported : {false, true}) {
    Terminal terminal(pty_.Slave(), pty_.Slave());
    ASSERT_TRUE(terminal.Enter());
    std::string started = pty_.Drain();
    ASSERT_NE(started.find("\x1b[?9001h"), std::string::npos);
    EXPECT_LT(started.find("\x1b[?u"), started.find("\x1b[?9001h"))
        << "the query answered before the terminal's input turns into reports";
    if (reported) terminal.SendsWin32Input();
    terminal.Leave();
    std::string left = pty_.Drain();
    EXPECT_LT(left.find("\x1b[?9001l"), left.find("\x1b[?1049l"));
    // Compared with reported, this checks both ways: the question must end the output after
    // reports and must not end it without them.
    EXPECT_EQ(left.ends_with("\x1b[c"), reported)
        << "a terminal that sent reports is asked last, so that its late releases are dropped";
    EXPECT_TRUE(SameModes(Modes(), before_));
  }
}

// Runs body in a child that has taken the terminal over; the child ends with body's result.
template <typename Body>
pid_t InChild(const test::PtyPair& pty, Body body) {
  pid_t child = fork();
  if (child == 0) {
    Terminal terminal(pty.Slave(), pty.Slave());
    if (!terminal.Enter()) _exit(99);
    // _exit runs no destructors and no exit handlers, so the Terminal does not clean up here: what
    // gives the terminal back is the body's own Leave or a signal handler. It also keeps the child
    // from running the test program's exit code a second time.
    _exit(body(terminal));
  }
  return child;
}

int StatusOf(pid_t child, int options = 0) {
  int status = 0;
  // With WUNTRACED this returns for a stopped child too; without it, it waits for the child's end.
  waitpid(child, &status, options);
  return status;
}

// What the program side wrote until marker came, or for about two seconds.
std::string DrainUntil(const test::PtyPair& pty, std::string_view marker) {
  std::string output;
  // The search runs over all output so far, so a marker split between two drains is still found.
  // Without the marker the caller gets what came and has to check for it.
  for (int i = 0; i < 20 && output.find(marker) == std::string::npos; ++i) output += pty.Drain();
  return output;
}

// What the shell would read next from the terminal, without waiting for a whole line.
std::string PendingInput(int slave) {
  termios modes{};
  tcgetattr(slave, &modes);
  termios now = modes;
  // In canonical mode a read would hold back bytes that have no newline yet. With ICANON off and
  // VMIN and VTIME at 0, read returns at once, with 0 when nothing is pending.
  now.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  now.c_cc[VMIN] = 0;
  now.c_cc[VTIME] = 0;
  // TCSANOW leaves the queued input in place; a flushing change would throw away the very bytes
  // looked for.
  tcsetattr(slave, TCSANOW, &now);
  std::string pending;
  char bytes[256];
  for (ssize_t count; (count = read(slave, bytes, sizeof bytes)) > 0;) pending.append(bytes, count);
  tcsetattr(slave, TCSANOW, &modes);
  return pending;
}

// kitty answers the last question only after a key's release report that it made before it took
// in the switch-off: the report is the program's, and the shell gets none of it.
// A terminal that draws every glyph of the start's measuring in `cells` cells: it answers each
// position question from the glyphs written since the last CR, then the device attributes,
// with the kitty answer and a key typed ahead before them.
void AnswerTheMeasuring(const test::PtyPair& pty, int cells) {
  // The device attributes question closes the measuring, so once it is seen all position questions
  // before it are in hand.
  std::string asked = DrainUntil(pty, "\x1b[c");
  // The kitty answer and the typed q stand before the position reports, so the reports have to be
  // picked out from between other input.
  std::string answers = "\x1b[?0uq";
  int column = 1;
  for (std::size_t at = 0; at < asked.size();) {
    if (asked[at] == '\r') {
      column = 1;
    } else if (asked.compare(at, 4, "\x1b[6n") == 0) {
      // For two cells, CR, a smiley and the question give column 1, then 3, and the report 1;3R;
      // for one cell it is 1;2R.
      answers += "\x1b[1;" + std::to_string(column) + "R";
      at += 4;
      continue;
    } else if (asked[at] == '\x1b') {
      // Other sequences are stepped over up to their final letter, so that their parameters do not
      // count as glyphs.
      at = asked.find_first_of("ABCDHJKlmhcu", at + 2) + 1;
      continue;
    } else if ((static_cast<unsigned char>(asked[at]) & 0xC0) != 0x80) {
      // UTF-8 continuation bytes have 10 as their top bits and are passed over: the three bytes of
      // the smiley move the column once.
      column += cells;
    }
    ++at;
  }
  answers += "\x1b[?62c";
  ASSERT_EQ(write(pty.Master(), answers.data(), answers.size()),
            static_cast<ssize_t>(answers.size()));
}

struct WidthCase {
  const char* terminal;
  int cells;  // 0: it never answers
};

class WidthProbeTest : public PtyTest, public ::testing::WithParamInterface<WidthCase> {};

// The frame after a start measured in such a terminal: the smiley goes out plainly only where the
// terminal said it takes one cell; a guard blank and a move back stand before it otherwise.
TEST_P(WidthProbeTest, GlyphsGoOutPlainlyOnlyWhereTheTerminalDrawsThemInOneCell) {
  const WidthCase& c = GetParam();
  Terminal terminal(pty_.Slave(), pty_.Slave());
  // Enter blocks until the answers come or its wait runs out, so the terminal's part needs a
  // thread of its own. With 0 cells the thread ends at once and Enter has to go on unanswered.
  std::thread answering([&] {
    if (c.cells > 0) AnswerTheMeasuring(pty_, c.cells);
  });
  auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(terminal.Enter());
  auto took = std::chrono::steady_clock::now() - started;
  answering.join();
  // One answer wait plus 500 ms of slack, measured around Enter alone, for the silent terminal
  // too.
  EXPECT_LT(took, std::chrono::milliseconds(kAnswerWaitMs + 500)) << "the answers are awaited once";
  EXPECT_EQ(terminal.OneCellGlyphs().test(1), c.cells == 1) << c.terminal;
  EXPECT_EQ(terminal.OneCellGlyphs().test(27), c.cells == 1) << c.terminal;
  EXPECT_FALSE(terminal.OneCellGlyphs().test('A')) << "only glyphs of uncertain width are asked";

  TerminalCaps caps{ColorDepth::kTrueColor, TerminalSize{}, std::nullopt, terminal.OneCellGlyphs()};
  ScreenBuffer screen{};
  // Each cell takes two bytes, glyph and then attribute, so column 10 of the first row starts at
  // (10 - 1) * 2 = 18.
  screen[18] = 1;  // column 10
  screen[19] = 0x07;
  std::string frame = WriteFrame(Frame{}, screen, HardwareCursor{1, 1, false}, caps).bytes;
  // The blank, the move back and the smiley must be absent exactly when one cell was measured. The
  // next check makes sure the smiley was drawn at all, since a frame without it would pass here
  // for one cell.
  EXPECT_EQ(frame.find(" \x1b[D\u263A") == std::string::npos, c.cells == 1) << c.terminal;
  EXPECT_NE(frame.find("\u263A"), std::string::npos);

  // What came with the answers is read as input, the reports taken out; a late report too.
  std::string late = c.cells == 0 ? "\x1b[1;9Ra" : "a";
  ASSERT_EQ(write(pty_.Master(), late.data(), late.size()), static_cast<ssize_t>(late.size()));
  std::string input;
  // The bytes may come in several reads, so input is collected up to the a, which occurs in none
  // of the answers. A second without input ends the loop, and a lost byte fails the comparison
  // instead of hanging the test.
  while (input.find('a') == std::string::npos && terminal.Wait(1000).input)
    input += terminal.Read();
  // The reports are gone while everything around them keeps its order. In the silent case the late
  // 1;9R is dropped as well, though Enter had long returned.
  EXPECT_EQ(input, c.cells > 0 ? "\x1b[?0uq\x1b[?62ca" : "a") << c.terminal;
  terminal.Leave();
}

// The cell count serves as the name because gtest accepts only letters, digits and underscores
// there, and the terminal texts contain spaces.
INSTANTIATE_TEST_SUITE_P(Terminals, WidthProbeTest,
                         ::testing::Values(WidthCase{"one cell", 1}, WidthCase{"two cells", 2},
                                           WidthCase{"no answer", 0}),
                         [](const auto& info) { return std::to_string(info.param.cells); });

TEST_F(PtyTest, AKittyReleaseReportSentAfterTheSwitchOffIsNotLeftForTheShell) {
  Terminal terminal(pty_.Slave(), pty_.Slave());
  ASSERT_TRUE(terminal.Enter());
  terminal.EnableKittyKeyboard();
  // Enter has sent a device attributes question too; it must be drained before the thread starts,
  // or the thread would answer that one and not Leave's.
  pty_.Drain();
  std::string asked;
  std::thread kitty([&] {
    asked = DrainUntil(pty_, "\x1b[c");
    // The release report of key 120 comes first (3 is the release event), then the device
    // attributes answer that ends the wait.
    constexpr std::string_view kAnswer = "\x1b[120;1:3u\x1b[?62;22c";
    EXPECT_EQ(write(pty_.Master(), kAnswer.data(), kAnswer.size()),
              static_cast<ssize_t>(kAnswer.size()));
  });
  terminal.Leave("farewell");
  // The join comes before asked is read, since the thread writes it.
  kitty.join();
  EXPECT_TRUE(asked.ends_with("farewell\x1b[c"));
  EXPECT_EQ(PendingInput(pty_.Slave()), "");
  EXPECT_TRUE(SameModes(Modes(), before_));
}

// The child takes the terminal over and dies by the signal; the terminal must come back, and
// the kitty keyboard protocol, when it was on, must go off.
void ExpectRestoredAfter(const test::PtyPair& pty, const termios& before, int signal_number,
                         bool kitty = false) {
  pid_t child = InChild(pty, [&](Terminal& terminal) {
    if (kitty) terminal.EnableKittyKeyboard();
    raise(signal_number);
    // Reached only if the signal did not end the child; the 98 then shows in the failed status
    // check.
    return 98;
  });
  int status = StatusOf(child);
  // The child must die by the signal itself and not exit from a handler, so that its parent learns
  // the true cause.
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), signal_number);
  termios after{};
  tcgetattr(pty.Slave(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  std::string output = pty.Drain();
  std::size_t screen_left = output.find("\x1b[?1049l");
  EXPECT_NE(screen_left, std::string::npos) << "signal " << signal_number;
  ExpectPasteAndAltModesOff(output);
  std::size_t kitty_off = output.find("\x1b[<u");
  if (kitty) {
    EXPECT_LT(kitty_off, screen_left) << "signal " << signal_number;
  } else {
    // A pop without a push would take off a keyboard setting that is not the program's own.
    EXPECT_EQ(kitty_off, std::string::npos) << "signal " << signal_number;
  }
}

TEST_F(PtyTest, DeadlySignalsGiveTheTerminalBack) {
  // The default action of each of these ends the process. All rounds share one pty, which works
  // because each child has to give it back and the helper drains its output.
  for (int signal_number :
       {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGSEGV, SIGABRT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
        SIGPROF, SIGXCPU, SIGSYS, SIGTRAP, SIGRTMIN, SIGRTMAX}) {
    ExpectRestoredAfter(pty_, before_, signal_number);
  }
}

// Keeps recursing until the stack runs out.
volatile int stop_at = -1;
// Depth counts up from 0 and stop_at is -1, so the stop is not reached before the stack ends.
// Because stop_at is volatile the compiler cannot conclude that, and the volatile frame read after
// the call keeps the recursion from becoming a loop.
int Deeper(int depth) {
  volatile char frame[512];
  frame[depth % 512] = static_cast<char>(depth);
  return depth == stop_at ? 0 : Deeper(depth + 1) + frame[depth % 512];
}

TEST_F(PtyTest, AStackOverflowStillGivesTheTerminalBack) {
  // The signal handler finds no room on the used-up stack; without an alternate signal stack the
  // kernel would kill the child before anything was restored.
  int status = StatusOf(InChild(pty_, [](Terminal&) { return Deeper(0); }));
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  EXPECT_TRUE(SameModes(Modes(), before_));
  EXPECT_NE(pty_.Drain().find("\x1b[?1049l"), std::string::npos);
}

TEST_F(PtyTest, BrokenPipesAndFilesTooLargeAreFailedWritesNotTheEnd) {
  pid_t child = InChild(pty_, [](Terminal& terminal) {
    int reader_gone[2];
    if (pipe(reader_gone) != 0) return 98;
    // With the read end closed, a write raises SIGPIPE, which by default ends the process; when it
    // does not, the write fails with EPIPE.
    close(reader_gone[0]);
    bool broken = write(reader_gone[1], "x", 1) < 0 && errno == EPIPE;
    rlimit one_byte{1, RLIM_INFINITY};
    // The limit holds for the child alone. At one byte, writing "xy" is cut to 1, and the next
    // write, starting at the limit, raises SIGXFSZ and fails with EFBIG.
    setrlimit(RLIMIT_FSIZE, &one_byte);
    FILE* file = tmpfile();
    bool too_large = file != nullptr && write(fileno(file), "xy", 2) == 1 &&
                     write(fileno(file), "z", 1) < 0 && errno == EFBIG;
    raise(SIGPIPE);
    raise(SIGXFSZ);
    // Needed because the child ends by _exit, which would leave the terminal taken over.
    terminal.Leave();
    return broken && too_large ? 0 : 97;
  });
  int status = StatusOf(child);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(SameModes(Modes(), before_));
}

TEST_F(PtyTest, StopGivesTheTerminalBackAndContinueTakesItOverAgain) {
  pid_t child = InChild(pty_, [](Terminal& terminal) {
    // A job of its own, as a shell starts it, so that the stop is not discarded.
    setpgid(0, 0);
    terminal.EnableKittyKeyboard();
    terminal.Write("[running]");
    raise(SIGTSTP);
    // raise returns once the job is continued. The size has not changed, yet the wake must say
    // resized, since that is what makes the program draw its screen anew.
    bool woken = terminal.Wait(2000).resized;
    terminal.Write(woken ? "[woken]" : "[asleep]");
    // Holds the child in its raw modes until the parent has looked at them and sends the q.
    terminal.Wait(5000);
    return 0;
  });
  int status = StatusOf(child, WUNTRACED);
  ASSERT_TRUE(WIFSTOPPED(status)) << "status " << status;
  EXPECT_TRUE(SameModes(Modes(), before_)) << "the shell gets its modes while the job is stopped";
  std::string stopped = pty_.Drain();
  std::size_t running = stopped.find("[running]");
  ASSERT_NE(running, std::string::npos);
  // The searches start at the marker, so nothing the start wrote can pass for a part of the
  // restore.
  EXPECT_LT(running, stopped.find("\x1b[<u", running));
  EXPECT_LT(stopped.find("\x1b[<u", running), stopped.find("\x1b[?1049l", running));
  EXPECT_LT(stopped.find("\x1b[?1000l", running), stopped.find("\x1b[?1049l", running));
  EXPECT_NE(stopped.find("\x1b[?25h", running), std::string::npos);
  ExpectPasteAndAltModesOff(stopped.substr(running));

  kill(child, SIGCONT);
  std::string continued = DrainUntil(pty_, "[woken]");
  EXPECT_NE(continued.find("[woken]"), std::string::npos) << "the program is told to repaint";
  EXPECT_NE(continued.find("\x1b[?1049h"), std::string::npos);
  ExpectPasteAndAltModesOn(continued);
  EXPECT_NE(continued.find("\x1b[>31u"), std::string::npos) << "the kitty keyboard is back on";
  EXPECT_NE(continued.find("\x1b[?1002h"), std::string::npos) << "the mouse is back on";
  EXPECT_EQ(Modes().c_lflag & (ICANON | ECHO), 0u) << "raw again";
  ASSERT_EQ(write(pty_.Master(), "q", 1), 1);
  status = StatusOf(child);
  EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
}

// The job is stopped, the shell takes the terminal back and continues the job in the background
// (bg): the job must not draw over the shell's screen.
[[noreturn]] void RunJobThenContinueItInTheBackground(const test::PtyPair& pty) {
  // A new session has no controlling terminal and makes this process its leader; both are needed
  // to take the pty as controlling terminal on the next line, and without that tcsetpgrp would
  // fail.
  setsid();
  ioctl(pty.Slave(), TIOCSCTTY, 0);
  // Once the job has the foreground, this process is in the background, where its own tcsetpgrp
  // would stop it with SIGTTOU.
  signal(SIGTTOU, SIG_IGN);
  pid_t job = fork();
  if (job == 0) {
    // The ignored signal is inherited through fork, so the job puts back the default that a
    // shell's job would have.
    signal(SIGTTOU, SIG_DFL);
    setpgid(0, 0);
    while (tcgetpgrp(pty.Slave()) != getpid()) usleep(1000);
    // The wait above lets the job go on only in the foreground, as Enter changes the terminal's
    // modes.
    Terminal terminal(pty.Slave(), pty.Slave());
    if (!terminal.Enter()) _exit(99);
    raise(SIGTSTP);
    // Runs after the continue, in the background: Write has to refuse. 97 means the frame went
    // out; 95, 96 and 99 mark other steps that failed.
    _exit(terminal.Write("[frame]") ? 97 : 0);
  }
  // Parent and child both set the group, so it exists whichever of them runs first.
  setpgid(job, job);
  tcsetpgrp(pty.Slave(), job);
  int status = StatusOf(job, WUNTRACED);
  if (!WIFSTOPPED(status)) _exit(96);
  // The foreground is taken back before SIGCONT, so the job is already in the background when it
  // wakes.
  tcsetpgrp(pty.Slave(), getpgrp());
  kill(job, SIGCONT);
  status = StatusOf(job);
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 95);
}

TEST_F(PtyTest, ContinuedInTheBackgroundTheProgramLeavesTheShellsScreenAlone) {
  pid_t shell = fork();
  ASSERT_GE(shell, 0);
  if (shell == 0) RunJobThenContinueItInTheBackground(pty_);
  int status = StatusOf(shell);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::string output = pty_.Drain();
  EXPECT_NE(output.find("\x1b[?1049l"), std::string::npos);
  EXPECT_EQ(output.find("[frame]"), std::string::npos);
  EXPECT_TRUE(SameModes(Modes(), before_));
}

// A terminal closing sends SIGHUP and SIGTERM close together: the second waits for the first
// handler, which must finish the restore, here held up by a terminal that stopped taking bytes.
TEST_F(PtyTest, ASecondSignalWaitsUntilTheFirstHasGivenTheTerminalBack) {
  pid_t child = InChild(pty_, [](Terminal& terminal) {
    terminal.Write("[ready]");
    terminal.Wait(10'000);
    return 98;
  });
  // The marker is written after Enter, so from here on the signal meets a program that has taken
  // the terminal over.
  ASSERT_NE(DrainUntil(pty_, "[ready]").find("[ready]"), std::string::npos);
  // Output is halted, so the first handler gets stuck in its restore; the pauses give it time to
  // get there and let SIGTERM arrive meanwhile.
  ASSERT_EQ(tcflow(pty_.Slave(), TCOOFF), 0);
  kill(child, SIGHUP);
  usleep(300'000);
  kill(child, SIGTERM);
  usleep(100'000);
  ASSERT_EQ(tcflow(pty_.Slave(), TCOON), 0);
  int status = StatusOf(child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  // Death by SIGTERM would mean that the second signal had overtaken the first.
  EXPECT_EQ(WTERMSIG(status), SIGHUP);
  EXPECT_TRUE(SameModes(Modes(), before_));
  std::string left = pty_.Drain();
  EXPECT_NE(left.find("\x1b[?25h\x1b[?1049l"), std::string::npos) << "the whole restore went out";
}

// Scroll Lock, a hung emulator: output stops while keys still arrive.
TEST_F(PtyTest, ATerminalThatStopsReadingHoldsWritesAndTheWayOutForABoundedTime) {
  Terminal terminal(pty_.Slave(), pty_.Slave());
  ASSERT_TRUE(terminal.Enter());
  pty_.Drain();
  ASSERT_EQ(tcflow(pty_.Slave(), TCOOFF), 0);
  auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(terminal.Write("frame"));
  auto first = std::chrono::steady_clock::now() - started;
  // The lower bound shows that a slow terminal does get its time; the 100 ms allow for clock and
  // timer rounding.
  EXPECT_GE(first, std::chrono::milliseconds(kTerminalStallMs - 100));
  EXPECT_LT(first, std::chrono::milliseconds(kTerminalStallMs + 2000));
  started = std::chrono::steady_clock::now();
  EXPECT_FALSE(terminal.Write("next frame"));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500))
      << "a stalled terminal is not waited for again";
  started = std::chrono::steady_clock::now();
  terminal.Leave("farewell");
  // The farewell cannot go out while output is halted, but the modes are set by a call and not by
  // bytes, so they must be back all the same.
  EXPECT_LT(std::chrono::steady_clock::now() - started,
            std::chrono::milliseconds(kTerminalStallMs + 2000));
  EXPECT_TRUE(SameModes(Modes(), before_));
  ASSERT_EQ(tcflow(pty_.Slave(), TCOON), 0);
}

// The shared descriptor of a terminal that could not be opened again.
TEST_F(PtyTest, TheWayOutIsBoundedOnABlockingDescriptorTooAndLeavesItBlocking) {
  // The case rests on a blocking descriptor, on which a plain write to the halted terminal would
  // hang.
  ASSERT_EQ(fcntl(pty_.Slave(), F_GETFL) & O_NONBLOCK, 0);
  ASSERT_EQ(tcflow(pty_.Slave(), TCOOFF), 0);
  auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(WriteWithinEvenIfBlocking(pty_.Slave(), "farewell", 8, 300));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2000));
  // O_NONBLOCK belongs to the open file description, which the shell may share; left on, it would
  // make the shell's reads fail with EAGAIN.
  EXPECT_EQ(fcntl(pty_.Slave(), F_GETFL) & O_NONBLOCK, 0) << "the shell's blocking mode is back";
  ASSERT_EQ(tcflow(pty_.Slave(), TCOON), 0);
  EXPECT_TRUE(WriteWithinEvenIfBlocking(pty_.Slave(), "[after]", 7, 300));
  EXPECT_NE(pty_.Drain().find("[after]"), std::string::npos);
}

TEST_F(PtyTest, WritesGoOnOnceTheTerminalTakesBytesAgain) {
  Terminal terminal(pty_.Slave(), pty_.Slave());
  ASSERT_TRUE(terminal.Enter());
  pty_.Drain();
  ASSERT_EQ(tcflow(pty_.Slave(), TCOOFF), 0);
  // This write runs into the stall; the one after TCOON must go through, so a stall may not be
  // remembered for good.
  EXPECT_FALSE(terminal.Write("lost"));
  ASSERT_EQ(tcflow(pty_.Slave(), TCOON), 0);
  EXPECT_TRUE(terminal.Write("[after]"));
  EXPECT_NE(pty_.Drain().find("[after]"), std::string::npos);
  terminal.Leave();
}

void SetSize(const test::PtyPair& pty, unsigned short columns, unsigned short rows) {
  winsize size{rows, columns, 0, 0};
  ioctl(pty.Master(), TIOCSWINSZ, &size);
}

// A window of 80x24 is asked once to grow; a terminal that follows gets its old size back at
// the end.
TEST_F(PtyTest, AWindowTooSmallIsAskedToGrowAndGivenItsSizeBack) {
  SetSize(pty_, 80, 24);
  Terminal terminal(pty_.Slave(), pty_.Slave());
  ASSERT_TRUE(terminal.Enter());
  pty_.Drain();
  std::thread xterm([&] {
    // Without the request the window keeps its size, and AskForScreenSize then fails the test by
    // returning false.
    if (DrainUntil(pty_, "\x1b[8;25;80t").find("\x1b[8;25;80t") == std::string::npos) return;
    SetSize(pty_, 80, 25);
    // The size is set before the signal, so whoever wakes by it reads the new one.
    kill(getpid(), SIGWINCH);
  });
  EXPECT_TRUE(terminal.AskForScreenSize(2000));
  xterm.join();
  EXPECT_EQ(terminal.Size(), (TerminalSize{80, 25}));
  EXPECT_FALSE(terminal.AskForScreenSize(2000)) << "asked once";
  EXPECT_EQ(pty_.Drain(), "");
  terminal.Leave("farewell");
  std::string left = pty_.Drain();
  // The request names rows and then columns, 24 and 80, and comes before the farewell, so that the
  // text is written to a window already asked back to its size.
  EXPECT_NE(left.find("\x1b[8;24;80t"), std::string::npos) << "the old size asked back";
  EXPECT_LT(left.find("\x1b[8;24;80t"), left.find("farewell"));
}

TEST_F(PtyTest, AWindowThatDoesNotFollowIsLeftAsItIs) {
  SetSize(pty_, 120, 20);
  Terminal terminal(pty_.Slave(), pty_.Slave());
  ASSERT_TRUE(terminal.Enter());
  pty_.Drain();
  // The virtual time is static and keeps its value between tests, so it is set to 0 first.
  test::VirtualTime::now_ms = 0;
  const PollClock virtual_clock{test::VirtualTime::Now, test::VirtualTime::Poll};
  EXPECT_FALSE(terminal.AskForScreenSize(300, virtual_clock));
  EXPECT_EQ(test::VirtualTime::now_ms, 300) << "the whole wait, and not a moment longer";
  // 20 rows are raised to 25, while the 120 columns are already more than the 80 needed and stay.
  EXPECT_EQ(pty_.Drain(), "\x1b[8;25;120t") << "rows added, no column taken away";
  EXPECT_FALSE(terminal.AskForScreenSize(300, virtual_clock)) << "asked once";
  EXPECT_EQ(test::VirtualTime::now_ms, 300) << "no second wait";
  terminal.Leave();
  // The window did not change, so a request on the way out would resize something the program had
  // not altered.
  EXPECT_EQ(pty_.Drain().find("\x1b[8;"), std::string::npos) << "nothing to give back";
}

TEST_F(PtyTest, AWindowLargeEnoughIsNotAsked) {
  Terminal terminal(pty_.Slave(), pty_.Slave());
  ASSERT_TRUE(terminal.Enter());
  pty_.Drain();
  EXPECT_FALSE(terminal.AskForScreenSize(300));
  EXPECT_EQ(pty_.Drain(), "");
}

TEST_F(PtyTest, DeadlySignalsSwitchTheKittyKeyboardOff) {
  for (int signal_number : {SIGTERM, SIGHUP, SIGSEGV}) {
    // The last argument switches the protocol on in the child, and the helper then wants the pop
    // before the alternate screen is left.
    ExpectRestoredAfter(pty_, before_, signal_number, true);
  }
}

}  // namespace
}  // namespace zifra::platform::host
