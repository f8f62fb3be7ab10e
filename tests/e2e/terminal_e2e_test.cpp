// The real terminal path: the built program in a pseudo-terminal, read back by a terminal emulator.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"

namespace zifra::test {
namespace {

TEST(TerminalEndToEnd, DesktopAppearsInTheExactPaletteColours) {
  PtySession session(ZIFRA_BINARY, Size(80, 25));
  ASSERT_TRUE(WaitForDesktop(session)) << session.ScreenDump() << session.ErrorOutput();
  // Row 24 is the bottom row but one of the 80x25 screen; one column is sampled in each of four
  // places, and the failure message names the column that is off.
  for (int column : {6, 14, 21, 31}) {
    EXPECT_EQ(session.ColorsAt(column, 24).fg, kWhite) << "column " << column;
    EXPECT_EQ(session.ColorsAt(column, 24).bg, kBlue) << "column " << column;
  }
  // Right of the first pull-down, which may already be open.
  EXPECT_EQ(session.TextAt(30, 2, 3), "░░░");
  EXPECT_EQ(session.ColorsAt(30, 2).fg, kBlue);
  EXPECT_EQ(session.ColorsAt(30, 2).bg, kLightGrey);
  EXPECT_EQ(session.TextAt(80, 23, 1), "░");
}

TEST(TerminalEndToEnd, RightArrowMovesTheMenuHighlightToDezimal) {
  PtySession session(ZIFRA_BINARY, Size(80, 25));
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  // The nine cells of this title start at column 9 and so end at column 17, which is the range the
  // loop below checks.
  ASSERT_EQ(session.TextAt(9, 1, 9), " Dezimal ");
  // ESC [ C is what a terminal sends for the right arrow key. The highlight is then polled, as the
  // program redraws in its own time.
  session.Type("\x1b[C");
  EXPECT_TRUE(session.WaitFor([&] { return session.ColorsAt(9, 1).bg == kGreen; }, kStepMs))
      << session.ScreenDump();
  for (int column = 9; column <= 17; ++column) {
    EXPECT_EQ(session.ColorsAt(column, 1).bg, kGreen) << "column " << column;
    // A blank shows no foreground.
    if (session.TextAt(column, 1, 1) != " ") {
      EXPECT_EQ(session.ColorsAt(column, 1).fg, kYellow) << "column " << column;
    }
  }
  EXPECT_NE(session.ColorsAt(3, 1).bg, kGreen) << "the ZIFRA title is no longer highlighted";
}

TEST(TerminalEndToEnd, QuitLeavesTheFarewellOnTheNormalScreenAndRestoresTheTerminal) {
  PtySession session(ZIFRA_BINARY, Size(80, 25));
  // Tests that type wait for key input and not just for the desktop, because the program drops
  // keys that arrive while it draws.
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  // ESC followed by x is how a terminal sends Alt+X. The question must be on the screen before its
  // answer "j" is typed, hence the wait in between.
  session.Type("\x1bx");
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains(" Beenden "); }, kStepMs))
      << session.ScreenDump();
  session.Type("j");
  std::optional<int> status = session.WaitForExit(kStepMs);
  ASSERT_TRUE(status.has_value()) << session.ScreenDump();
  // WEXITSTATUS means something only after a normal exit, so death by a signal has to be ruled out
  // first.
  ASSERT_TRUE(WIFEXITED(*status)) << *status;
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  EXPECT_TRUE(session.ScreenContains(" Das war ")) << session.ScreenDump();
  EXPECT_TRUE(session.ScreenContains("Z I F R A")) << session.ScreenDump();
  EXPECT_EQ(session.TextAt(1, 24, 80), std::string(80, ' '))
      << "the desktop went with the alternate screen";
  EXPECT_EQ(session.Cursor(), (std::pair{1, 22})) << "the prompt continues on row 22";
  // Read only after the program has ended, so that these are the modes a shell would find.
  termios before = session.ModesBefore();
  termios after = session.ModesNow();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  // Equal flags alone would also pass if the terminal had been raw from the start; these two
  // checks show that line editing and echo are really on.
  EXPECT_NE(after.c_lflag & ICANON, 0u);
  EXPECT_NE(after.c_lflag & ECHO, 0u);
}

TEST(TerminalEndToEnd, ScreenIsCentredInALargerTerminal) {
  PtySession session(ZIFRA_BINARY, Size(100, 30));
  // The offsets are half of the spare cells: (100 - 80) / 2 = 10 columns and (30 - 25) / 2 = 2
  // rows. The screen thus covers columns 11 to 90 and rows 3 to 27.
  ASSERT_TRUE(WaitForDesktop(session, 10, 2)) << session.ScreenDump();
  // With the offsets taken off, this is cell 30,2 of the desktop, and 16,26 below is cell 6,24.
  EXPECT_EQ(session.TextAt(40, 4, 1), "░");
  EXPECT_EQ(session.ColorsAt(16, 26).bg, kBlue);
  // Two opposite corners of the terminal and the cells directly outside each edge: columns 10 and
  // 91, rows 2 and 28. An offset wrong by one would put desktop on one of them.
  for (auto [column, row] : {std::pair{1, 1}, {10, 15}, {91, 15}, {100, 30}, {50, 2}, {50, 28}}) {
    EXPECT_EQ(session.TextAt(column, row, 1), " ") << column << "," << row;
    EXPECT_EQ(session.ColorsAt(column, row).bg, 0x000000u) << column << "," << row;
  }
}

TEST(TerminalEndToEnd, SmallTerminalSaysSoAndTheScreenComesBackWhenItGrows) {
  PtySession session(ZIFRA_BINARY, Size(70, 20));
  ASSERT_TRUE(
      session.WaitForText(1, 1, "Das Terminal ist zu klein: 80x25 nötig, jetzt 70x20.", kStartMs))
      << session.ScreenDump();
  session.Resize(80, 25);
  EXPECT_TRUE(WaitForDesktop(session)) << session.ScreenDump();
  session.Resize(120, 40);
  // (120 - 80) / 2 = 20 columns and (40 - 25) / 2 = 7 rows, the odd row left over falling below
  // the screen.
  EXPECT_TRUE(WaitForDesktop(session, 20, 7)) << session.ScreenDump();
}

// The sequence names rows before columns, the reverse of Size(80, 25).
constexpr std::string_view kGrowTo80x25 = "\x1b[8;25;80t";

// As xterm does: the window follows the request, and the program starts on the desktop; at the
// end it asks for the old size back.
TEST(TerminalEndToEnd, AWindowOf80x24ThatFollowsTheRequestShowsTheDesktopAndGetsItsSizeBack) {
  PtySession session(ZIFRA_BINARY, Size(80, 24));
  // Searched for in the raw output, since a request to the window leaves no text on the screen.
  // The test then plays the window and carries it out itself.
  ASSERT_TRUE(session.WaitFor(
      [&] { return session.Output().find(kGrowTo80x25) != std::string::npos; }, kStartMs))
      << session.ScreenDump();
  session.Resize(80, 25);
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  std::string_view output = session.Output();
  // The first and the last occurrence are the same one, so there is only one.
  EXPECT_EQ(output.find(kGrowTo80x25), output.rfind(kGrowTo80x25)) << "asked once";
  session.Type("\x1bx");
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains(" Beenden "); }, kStepMs));
  session.Type("j");
  ASSERT_TRUE(session.WaitForExit(kStepMs).has_value());
  // Looked for after the exit, because the request belongs to the program's last output.
  EXPECT_NE(session.Output().find("\x1b[8;24;80t"), std::string::npos) << "the old size asked back";
}

// As kitty, tmux and the console: the window stays, and so does the notice.
TEST(TerminalEndToEnd, AWindowThatDoesNotFollowTheRequestKeepsTheNotice) {
  PtySession session(ZIFRA_BINARY, Size(80, 24));
  ASSERT_TRUE(
      session.WaitForText(1, 1, "Das Terminal ist zu klein: 80x25 nötig, jetzt 80x24.", kStartMs))
      << session.ScreenDump();
  std::string_view output = session.Output();
  // Without this check the next one would pass on a request that was never sent, as find and rfind
  // would both give npos.
  ASSERT_NE(output.find(kGrowTo80x25), std::string::npos);
  EXPECT_EQ(output.find(kGrowTo80x25), output.rfind(kGrowTo80x25)) << "asked once";
  session.Resize(80, 25);
  EXPECT_TRUE(WaitForDesktop(session)) << session.ScreenDump();
  kill(session.Pid(), SIGTERM);
  ASSERT_TRUE(session.WaitForExit(kStepMs).has_value());
  EXPECT_EQ(session.Output().find("\x1b[8;24;80t"), std::string::npos)
      << "a size it never took is not given back";
}

TEST(TerminalEndToEnd, MonochromeTerminalShowsTheMonochromeSchemeWithoutColours) {
  PtySession::Options options = Size(80, 25);
  // TERM still promises 256 colours, so it is NO_COLOR that has to keep them away.
  options.environment = {{"TERM", "xterm-256color"}, {"COLORTERM", ""}, {"NO_COLOR", "1"}};
  PtySession session(ZIFRA_BINARY, options);
  // Row 12 is under the note shown while the manual loads, gone once the clock runs.
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  for (auto [column, row] : {std::pair{40, 2}, {40, 12}, {6, 24}}) {
    EXPECT_TRUE(session.ColorsAt(column, row).default_fg) << column << "," << row;
    EXPECT_TRUE(session.ColorsAt(column, row).default_bg) << column << "," << row;
  }
  // The monochrome desktop is black on light grey: reverse video.
  EXPECT_TRUE(session.ColorsAt(40, 12).reverse);
  EXPECT_TRUE(session.ColorsAt(6, 24).bold) << "white is bright";
}

TEST(TerminalEndToEnd, SigtermGivesTheTerminalBack) {
  PtySession session(ZIFRA_BINARY, Size(80, 25));
  ASSERT_TRUE(WaitForDesktop(session)) << session.ScreenDump();
  kill(session.Pid(), SIGTERM);
  std::optional<int> status = session.WaitForExit(kStepMs);
  ASSERT_TRUE(status.has_value());
  // The program has to die of the signal itself, so that its parent sees SIGTERM. Tidying up and
  // then returning an exit code would fail here.
  ASSERT_TRUE(WIFSIGNALED(*status)) << *status;
  EXPECT_EQ(WTERMSIG(*status), SIGTERM);
  EXPECT_FALSE(session.ScreenContains("Z I F R A")) << "the alternate screen was left";
  EXPECT_EQ(session.ModesNow().c_lflag, session.ModesBefore().c_lflag);
}

TEST(TerminalEndToEnd, WithoutATerminalTheProgramRefusesInGerman) {
  int out[2];
  int err[2];
  ASSERT_EQ(pipe(out), 0);
  ASSERT_EQ(pipe(err), 0);
  pid_t child = fork();
  if (child == 0) {
    // Standard input stays as the test runner has it; a pipe as standard output is enough for the
    // refusal.
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    execl(ZIFRA_BINARY, ZIFRA_BINARY, static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit keeps the forked copy of the test from running exit
    // handlers or flushing inherited buffers, and 127 cannot be mistaken for the expected 1.
    _exit(127);
  }
  // While the parent holds a write end itself, the reads below never meet the end of the file and
  // would hang.
  close(out[1]);
  close(err[1]);
  std::string output;
  std::string errors;
  char bytes[512];
  // Standard error is drained first, which relies on standard output staying below the capacity of
  // its pipe; it is expected to be empty.
  for (ssize_t n; (n = read(err[0], bytes, sizeof bytes)) > 0;) errors.append(bytes, n);
  for (ssize_t n; (n = read(out[0], bytes, sizeof bytes)) > 0;) output.append(bytes, n);
  int status = 0;
  waitpid(child, &status, 0);
  close(out[0]);
  close(err[0]);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(errors, "ZIFRA: Ein- und Ausgabe müssen ein Terminal sein.\n");
  EXPECT_EQ(output, "");
}

}  // namespace
}  // namespace zifra::test
