// The terminals' own habits as installed, beside the walk's settings: xterm's default Alt, and a
// desktop's terminal opened at 80x24.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "e2e/x11/terminal_session.h"
#include "e2e/x11/walk.h"
#include "e2e/x11/x_selections.h"
#include "e2e/x11/x_server.h"

namespace zifra::test {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kX = 53, kJ = 44, kInsert = 118, kF2 = 68, kF3 = 69, kRight = 114, kEsc = 9;

bool Within(int seconds, const std::function<bool()>& done) {
  auto deadline = Clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

int RowsOf(const std::string& tty) {
  int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return 0;
  winsize size{};
  int rows = ioctl(fd, TIOCGWINSZ, &size) == 0 ? size.ws_row : 0;
  close(fd);
  return rows;
}

class TerminalHabits : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zifra-habits-XXXXXX";
    folder_ = mkdtemp(pattern) ? pattern : "";
    if (!server_.Usable()) GTEST_SKIP() << "skipped: " << server_.WhyNot();
  }
  void TearDown() override {
    session_.reset();
    std::error_code error;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
  }

  // The terminal with the program, in the program's usual environment.
  TerminalSession& Start(std::vector<std::string> command) {
    session_ = std::make_unique<TerminalSession>(server_, folder_, std::move(command),
                                                 Environment{{"ZIFRA_KEYB", "de"},
                                                             {"LANG", "C.UTF-8"},
                                                             {"LC_ALL", ""},
                                                             {"LANGUAGE", ""},
                                                             {"NO_AT_BRIDGE", "1"},
                                                             {"XDG_CONFIG_HOME", folder_}});
    return *session_;
  }

  // Alt-X, then j for the quit question; true when the program ended with status 0. The program
  // drops the keys typed while it starts (it loads the manual), and a test cannot see when that
  // is over, so the keys are typed again while it runs on.
  bool Quits(TerminalSession& session) {
    server_.Focus(session.Window());
    for (int attempt = 0; attempt < 3 && !session.ExitStatus(); ++attempt) {
      server_.Type({{kAltLKey, true},
                    {kX, true},
                    {kX, false},
                    {kAltLKey, false},
                    kPause,
                    {kJ, true},
                    {kJ, false}});
      Within(5, [&] { return session.ExitStatus().has_value(); });
    }
    return session.ExitStatus() == std::optional<int>(0);
  }

  std::string DisplayName() const { return server_.ClientEnvironment().front().second; }

  void Press(int modifier, int key) {
    server_.Type({{modifier, true}, {key, true}, {key, false}, {modifier, false}, kPause});
  }
  void Press(int key) { server_.Type({{key, true}, {key, false}, kPause}); }

  // The terminal's paste of the primary selection, then Ctrl-Ins: what reached the clipboard.
  std::optional<std::string> PastedAndCopied(TerminalSession& terminal) {
    server_.Focus(terminal.Window());
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Press(kF2);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    PrimarySelection selection(DisplayName(), "48879");
    EXPECT_TRUE(selection.Owned());
    Press(kShiftLKey, kInsert);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    return CopiedAfterCtrlIns();
  }

  // What the clipboard holds after Ctrl-Ins, once it no longer holds what it held before.
  std::optional<std::string> CopiedAfterCtrlIns() {
    std::optional<std::string> before = ClipboardText(DisplayName());
    Press(kCtrlLKey, kInsert);
    std::optional<std::string> copied;
    Within(5, [&] { return (copied = ClipboardText(DisplayName())) != before; });
    return copied;
  }

  XServer server_;
  std::string folder_;
  std::unique_ptr<TerminalSession> session_;
};

TEST_F(TerminalHabits, XtermAltXOpensTheQuitQuestionWithItsDefaultResources) {
  TerminalSession& xterm =
      Start({"/usr/bin/xterm", "-geometry", "80x25", "-fa", "DejaVu Sans Mono", "-fs", "9", "-e"});
  if (!xterm.Usable()) GTEST_SKIP() << "skipped: " << xterm.WhyNot();
  // The program has started once its screen is asked for; give it a moment to take the keys.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_TRUE(Quits(xterm)) << xterm.ErrorOutput();
}

// xterm lets a program set its selections once SetSelection is no longer among the operations
// it refuses.
TEST_F(TerminalHabits, XtermPastesThePrimarySelectionWholeIntoTheCalculator) {
  TerminalSession& xterm =
      Start({"/usr/bin/xterm", "-geometry", "80x25", "-fa", "DejaVu Sans Mono", "-fs", "9", "-xrm",
             "XTerm*disallowedWindowOps: 20,21,SetXprop", "-e"});
  if (!xterm.Usable()) GTEST_SKIP() << "skipped: " << xterm.WhyNot();
  EXPECT_EQ(PastedAndCopied(xterm), "48879") << xterm.ErrorOutput();
}

TEST_F(TerminalHabits, KittyPastesIntoTheCalculatorAndCopiesTheOverviewsCharacter) {
  std::ofstream(folder_ + "/kitty.conf") << "clear_all_shortcuts yes\n"
                                            "map shift+insert paste_from_selection\n"
                                            "font_family DejaVu Sans Mono\nfont_size 9\n"
                                            "remember_window_size no\n"
                                            "initial_window_width 80c\ninitial_window_height 25c\n"
                                            "update_check_interval 0\nlinux_display_server x11\n"
                                            "shell_integration disabled\n";
  TerminalSession& kitty = Start({"/usr/bin/kitty", "--config", folder_ + "/kitty.conf"});
  if (!kitty.Usable()) GTEST_SKIP() << "skipped: " << kitty.WhyNot();
  EXPECT_EQ(PastedAndCopied(kitty), "48879") << kitty.ErrorOutput();
  Press(kEsc);
  Press(kF3);
  for (int step = 0; step < 3; ++step) Press(kRight);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(CopiedAfterCtrlIns(), "\xE2\x99\xA5") << "code 3, the heart, as UTF-8";
}

struct SmallStart {
  const char* name;
  std::vector<std::string> command;
  // Whether the terminal as started lets a program resize its window.
  bool follows;
};

class TerminalStartedAt80x24 : public TerminalHabits,
                               public ::testing::WithParamInterface<SmallStart> {};

// Where the terminal lets programs resize it, the window becomes 80x25 and the program runs;
// elsewhere it stays as it is, with the notice. Either way Alt-X j ends the program.
TEST_P(TerminalStartedAt80x24, GrowsWhereTheTerminalFollowsTheRequest) {
  TerminalSession& terminal = Start(GetParam().command);
  if (!terminal.Usable()) GTEST_SKIP() << "skipped: " << terminal.WhyNot();
  bool grown = Within(5, [&] { return RowsOf(terminal.Tty()) == 25; });
  EXPECT_EQ(grown, GetParam().follows)
      << GetParam().name << " has " << RowsOf(terminal.Tty()) << " rows";
  EXPECT_TRUE(Quits(terminal)) << GetParam().name << ": the program did not take Alt-X";
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalStartedAt80x24,
    ::testing::Values(
        // xterm keeps its window from programs unless allowWindowOps is set.
        SmallStart{
            "xterm",
            {"/usr/bin/xterm", "-geometry", "80x24", "-fa", "DejaVu Sans Mono", "-fs", "9", "-e"},
            false},
        SmallStart{"xterm_allowWindowOps",
                   {"/usr/bin/xterm", "-geometry", "80x24", "-fa", "DejaVu Sans Mono", "-fs", "9",
                    "-xrm", "XTerm*allowWindowOps: true", "-e"},
                   true},
        SmallStart{"xfce4_terminal",
                   {"/usr/bin/xfce4-terminal", "--disable-server", "--geometry", "80x24", "--font",
                    "DejaVu Sans Mono 9", "-x"},
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zifra::test
