// Signals from outside, a terminal that stops reading, hostile key sequences and a manual that is
// no file, through the real terminal path: the terminal always ends as the shell had it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>

#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"

namespace zifra::test {
namespace {

namespace fs = std::filesystem;

// Keys are sent as fixed bytes, whatever cursor key mode the program has set; Alt is an ESC in
// front of the letter.
constexpr const char* kRight = "\x1b[C";
constexpr const char* kF1 = "\x1bOP";
constexpr const char* kAltX = "\x1bx";
// What a terminal that speaks the kitty keyboard protocol answers to its query.
constexpr const char* kKittyAnswer = "\x1b[?0u";

// Compares the four flag words; control characters and line speeds are left out.
bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cflag == b.c_cflag;
}

// The last thing the program wrote about a private mode: h set, l reset, s saved, r restored;
// 0 when it never named the mode.
char LastModeAction(const std::string& output, std::string_view mode) {
  char last = 0;
  std::string named = "\x1b[?" + std::string(mode);
  for (std::size_t at = output.find(named); at != std::string::npos;
       at = output.find(named, at + 1)) {
    std::size_t end = at + named.size();
    if (end < output.size() && std::string_view("hlsr").find(output[end]) != std::string::npos) {
      last = output[end];
    }
  }
  return last;
}

// As the shell had it: its modes, the normal screen, a visible cursor, normal cursor keys and
// keypad, no kitty keyboard flags left pushed, no win32-input-mode and the mouse its own again.
void ExpectGivenBack(PtySession& session) {
  EXPECT_EQ(LastModeAction(session.Output(), "2004"), 'l') << "bracketed paste off";
  EXPECT_EQ(LastModeAction(session.Output(), "1036"), 'r') << "Alt as Esc as it was";
  EXPECT_TRUE(SameModes(session.ModesNow(), session.ModesBefore()));
  EXPECT_FALSE(session.AlternateScreen());
  EXPECT_TRUE(session.CursorVisible());
  EXPECT_FALSE(session.ApplicationCursorKeys());
  EXPECT_FALSE(session.ApplicationKeypad());
  EXPECT_EQ(session.KittyFlagsPushed(), 0);
  EXPECT_FALSE(session.Win32InputMode());
  EXPECT_EQ(session.MouseReporting(), 0);
  EXPECT_FALSE(session.MouseSgr());
}

void ExpectTakenOver(PtySession& session) {
  EXPECT_EQ(LastModeAction(session.Output(), "2004"), 'h');
  EXPECT_EQ(LastModeAction(session.Output(), "1036"), 'h');
  EXPECT_NE(session.Output().find("\x1b[?1036s"), std::string::npos) << "saved before it is set";
  EXPECT_EQ(session.ModesNow().c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_TRUE(session.AlternateScreen());
  EXPECT_FALSE(session.CursorVisible());
  EXPECT_TRUE(session.ApplicationCursorKeys());
  EXPECT_TRUE(session.ApplicationKeypad());
  EXPECT_EQ(session.MouseReporting(), 2) << "presses, releases and drags, no idle motion";
  EXPECT_TRUE(session.MouseSgr());
}

// The program reads keys with the kitty keyboard flags pushed, so that they must be popped too.
::testing::AssertionResult StartedWithKitty(PtySession& session) {
  if (!WaitForKeyInput(session)) return ::testing::AssertionFailure() << session.ScreenDump();
  // Typed in the terminal's name. The push is then looked for in the recorded output, and exactly
  // one is expected.
  session.Type(kKittyAnswer);
  if (!session.WaitFor([&] { return session.KittyFlagsPushed() == 1; }, kStepMs)) {
    return ::testing::AssertionFailure() << "no kitty flags pushed";
  }
  return ::testing::AssertionSuccess();
}

// Shows that the program still reads keys and draws: after Right, the menu bar cell at column 9
// must turn green.
bool MenuMovesRight(PtySession& session) {
  session.Type(kRight);
  return session.WaitFor([&] { return session.ColorsAt(9, 1).bg == kGreen; }, kStepMs);
}

void QuitAndExpectGivenBack(PtySession& session) {
  // Keys typed while a screen is still drawn may be discarded.
  ASSERT_TRUE(WaitUntilSettled(session)) << session.ScreenDump();
  // Alt+X opens the box titled " Beenden " and "j" confirms it. The box must be on the screen
  // before the answer is typed.
  session.Type(kAltX);
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains(" Beenden "); }, kStepMs))
      << session.ScreenDump();
  session.Type("j");
  std::optional<int> status = session.WaitForExit(kStepMs);
  ASSERT_TRUE(status.has_value());
  // An ASSERT leaves just this function, not the calling test, so callers use it as their last
  // step.
  ASSERT_TRUE(WIFEXITED(*status)) << *status;
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  ExpectGivenBack(session);
}

// The name goes without "SIG", as it also becomes part of the test's name.
struct SignalCase {
  const char* name;
  int number;
};

// Found by GoogleTest through the argument's type; failures then show "SIGHUP" and not the bytes
// of the struct.
void PrintTo(const SignalCase& signal_case, std::ostream* out) {
  *out << "SIG" << signal_case.name;
}

// GoogleTest wants parameter names that are unique and made of letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<SignalCase>& info) {
  return info.param.name;
}

// For signals that must end the program, but not before it has put the terminal back.
class EndingSignalEndToEnd : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EndingSignalEndToEnd, EndsTheProgramWithTheTerminalGivenBack) {
  PtySession session(ZIFRA_BINARY, Size(80, 25));
  ASSERT_TRUE(StartedWithKitty(session));
  ExpectTakenOver(session);
  kill(session.Pid(), GetParam().number);
  std::optional<int> status = session.WaitForExit(kStepMs);
  ASSERT_TRUE(status.has_value()) << "still running";
  // A normal exit is not enough: having cleaned up, the program must still die of the signal it
  // got, so that its parent learns the cause.
  ASSERT_TRUE(WIFSIGNALED(*status)) << *status;
  EXPECT_EQ(WTERMSIG(*status), GetParam().number);
  ExpectGivenBack(session);
}

// SEGV, ABRT, TRAP and SYS are sent with kill here too, not caused by a fault. RTMIN and RTMAX
// stand for the two ends of the real-time range.
INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalEndToEnd,
                         ::testing::Values(SignalCase{"HUP", SIGHUP}, SignalCase{"INT", SIGINT},
                                           SignalCase{"QUIT", SIGQUIT}, SignalCase{"TERM", SIGTERM},
                                           SignalCase{"USR1", SIGUSR1}, SignalCase{"USR2", SIGUSR2},
                                           SignalCase{"ALRM", SIGALRM},
                                           SignalCase{"VTALRM", SIGVTALRM},
                                           SignalCase{"PROF", SIGPROF}, SignalCase{"XCPU", SIGXCPU},
                                           SignalCase{"SYS", SIGSYS}, SignalCase{"TRAP", SIGTRAP},
                                           SignalCase{"SEGV", SIGSEGV}, SignalCase{"ABRT", SIGABRT},
                                           SignalCase{"IO", SIGIO}, SignalCase{"RTMIN", SIGRTMIN},
                                           SignalCase{"RTMAX", SIGRTMAX}),
                         CaseName);

// For signals whose default action would end the process but which the program has to outlive.
class SurvivedSignalEndToEnd : public ::testing::TestWithParam<SignalCase> {};

// A broken pipe or a file too large is a failed write, not the end of the program.
TEST_P(SurvivedSignalEndToEnd, LeavesTheProgramRunning) {
  PtySession session(ZIFRA_BINARY, Size(80, 25));
  ASSERT_TRUE(StartedWithKitty(session));
  kill(session.Pid(), GetParam().number);
  // A key that still takes effect proves more than a live pid; after it the terminal must still be
  // in the program's hands, and quitting must work as usual.
  ASSERT_TRUE(MenuMovesRight(session)) << session.ScreenDump();
  ExpectTakenOver(session);
  QuitAndExpectGivenBack(session);
}

INSTANTIATE_TEST_SUITE_P(Signals, SurvivedSignalEndToEnd,
                         ::testing::Values(SignalCase{"PIPE", SIGPIPE},
                                           SignalCase{"XFSZ", SIGXFSZ}),
                         CaseName);

TEST(TerminalSignalsEndToEnd, StopGivesTheShellItsTerminalAndContinueRepaintsAll) {
  PtySession::Options options = Size(80, 25);
  options.as_job = true;
  PtySession session(ZIFRA_BINARY, options);
  ASSERT_TRUE(StartedWithKitty(session));
  kill(session.Pid(), SIGTSTP);
  ASSERT_TRUE(session.WaitForStop(kStepMs));
  ASSERT_TRUE(session.WaitFor([&] { return !session.AlternateScreen(); }, kStepMs));
  ExpectGivenBack(session);

  session.WriteAsShell("\r\n[1]+  Angehalten  zifra\r\n$ fg\r\n");
  std::uint64_t before = session.BytesRead();
  kill(session.Pid(), SIGCONT);
  ASSERT_TRUE(session.WaitFor([&] { return session.AlternateScreen(); }, kStepMs));
  ASSERT_TRUE(WaitForDesktop(session)) << session.ScreenDump();
  // 2000 cells, each at least one byte: the whole screen, not just what changed.
  EXPECT_TRUE(session.WaitFor([&] { return session.BytesRead() - before > 2000; }, kStepMs))
      << session.BytesRead() - before << " bytes";
  ExpectTakenOver(session);
  EXPECT_EQ(session.KittyFlagsPushed(), 1);
  EXPECT_FALSE(session.Win32InputMode()) << "the kitty protocol, where answered, wins";
  ASSERT_TRUE(MenuMovesRight(session)) << session.ScreenDump();
  QuitAndExpectGivenBack(session);
}

// A terminal without the kitty protocol is asked for Windows Terminal's win32-input-mode, which
// a stop gives back and the continue asks for again.
TEST(TerminalSignalsEndToEnd, Win32InputModeIsOffWhileStoppedAndAtTheEnd) {
  PtySession::Options options = Size(80, 25);
  options.as_job = true;
  PtySession session(ZIFRA_BINARY, options);
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  EXPECT_TRUE(session.Win32InputMode());
  kill(session.Pid(), SIGTSTP);
  ASSERT_TRUE(session.WaitForStop(kStepMs));
  ASSERT_TRUE(session.WaitFor([&] { return !session.AlternateScreen(); }, kStepMs));
  ExpectGivenBack(session);
  kill(session.Pid(), SIGCONT);
  ASSERT_TRUE(session.WaitFor([&] { return session.Win32InputMode(); }, kStepMs));
  ASSERT_TRUE(WaitForDesktop(session) && WaitUntilSettled(session)) << session.ScreenDump();
  // Alt-X and j as win32-input-mode's reports: the way out then waits for late ones.
  session.Type("\x1b[18;56;0;1;34;1_\x1b[88;45;120;1;34;1_\x1b[88;45;120;0;34;1_");
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains(" Beenden "); }, kStepMs))
      << session.ScreenDump();
  ASSERT_TRUE(WaitUntilSettled(session)) << session.ScreenDump();
  session.Type("\x1b[18;56;0;0;32;1_\x1b[74;36;106;1;32;1_");
  std::optional<int> status = session.WaitForExit(kStepMs);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  ExpectGivenBack(session);
}

TEST(TerminalSignalsEndToEnd, Win32InputModeIsOffAfterADeadlySignal) {
  PtySession session(ZIFRA_BINARY, Size(80, 25));
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  EXPECT_TRUE(session.Win32InputMode());
  kill(session.Pid(), SIGTERM);
  std::optional<int> status = session.WaitForExit(kStepMs);
  ASSERT_TRUE(status.has_value()) << "still running";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << *status;
  ExpectGivenBack(session);
}

// While the program cannot draw, the terminal shrinks (losing what it showed) and grows back to
// the size that was shown before.
TEST(TerminalSignalsEndToEnd, ResizeStormEndingAtTheShownSizeIsRepaintedWhole) {
  PtySession session(ZIFRA_BINARY, Size(80, 25));
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  // SIGSTOP cannot be caught, so the program neither gives the terminal back nor draws. It also
  // works without as_job, unlike SIGTSTP.
  kill(session.Pid(), SIGSTOP);
  ASSERT_TRUE(session.WaitForStop(kStepMs));
  // At 40 x 10 the emulator loses cells, and the last size equals the first. SIGWINCH does not
  // queue, so on waking the program may find a size that looks unchanged although its picture is
  // gone.
  for (auto [columns, rows] : {std::pair{40, 10}, {100, 30}, {60, 20}, {80, 25}}) {
    session.Resize(columns, rows);
  }
  // Makes sure the test tests something: if the title had survived the shrinking, the checks below
  // would pass without a repaint.
  ASSERT_NE(session.TextAt(6, 24, 9), "Z I F R A") << "the emulator kept the cells";
  kill(session.Pid(), SIGCONT);
  ASSERT_TRUE(WaitForDesktop(session)) << session.ScreenDump();
  // Samples from the top, the right edge and the bottom. Column 80, row 23 lay outside three of
  // the sizes in the loop or at their far end, so it shows that the full area was drawn again.
  EXPECT_EQ(session.TextAt(30, 2, 3), "░░░");
  EXPECT_EQ(session.TextAt(80, 23, 1), "░");
  EXPECT_EQ(session.ColorsAt(6, 24).bg, kBlue);
}

// Scroll Lock, a hung emulator: the program's output stops while keys still arrive.
TEST(TerminalSignalsEndToEnd, QuittingOnATerminalThatStoppedReadingEndsInBoundedTime) {
  PtySession session(ZIFRA_BINARY, Size(80, 25));
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  session.SuspendOutput(true);
  session.Type(kAltX);
  // A condition that never holds makes this a pause of 3 s. The box cannot be waited for, as
  // nothing the program writes reaches the screen.
  session.WaitFor([] { return false; }, 3000);
  session.Type("j");
  // Longer than the wait for an ordinary step, since the program may first have to give up on its
  // blocked output; the test asks for an end within 20 s, not for a quick one.
  std::optional<int> status = session.WaitForExit(20'000);
  session.SuspendOutput(false);
  ASSERT_TRUE(status.has_value()) << "still waiting for the terminal";
  ASSERT_TRUE(WIFEXITED(*status)) << *status;
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  // Only the modes are compared: they live in the kernel, while the sequences that restore the
  // screen may not have got through the stopped terminal.
  EXPECT_TRUE(SameModes(session.ModesNow(), session.ModesBefore()));
}

TEST(TerminalSignalsEndToEnd, KeySequencesWithAbsurdNumbersAreDroppedAndTheNextKeyCounts) {
  PtySession session(ZIFRA_BINARY, Size(80, 25));
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  // Each number is beyond a signed 32-bit int: 2147483648 is one above its maximum, and 4294967296
  // is 2^32, which would wrap to 0 in 32 bits. The cursor key, function key and "u" forms are all
  // covered.
  session.Type("\x1b[99999999999;5A\x1b[1;2147483648C\x1bO12345678901P\x1b[4294967296u");
  ASSERT_TRUE(MenuMovesRight(session)) << session.ScreenDump();
  QuitAndExpectGivenBack(session);
}

// Asks for the colour table from the Drucken menu and starts it.
::testing::AssertionResult PrintColorTable(PtySession& session) {
  // Left, Down, Down, Enter. Each key waits for the drawing to settle, because keys typed during
  // it may be discarded.
  for (const char* key : {"\x1b[D", "\x1b[B", "\x1b[B", "\r"}) {
    session.Type(key);
    if (!WaitUntilSettled(session)) return ::testing::AssertionFailure() << "still drawing";
  }
  if (!session.ScreenContains("Wollen Sie das Drucken starten ?")) {
    return ::testing::AssertionFailure() << session.ScreenDump();
  }
  // Returns without waiting for the outcome, since one caller expects an error and the other a
  // finished list first.
  session.Type("\r");
  return ::testing::AssertionSuccess();
}

PtySession::Options PrintingTo(const fs::path& destination) {
  PtySession::Options options = Size(80, 25);
  options.environment.emplace_back("ZIFRA_LPT1", destination.string());
  return options;
}

// The pid keeps test processes running side by side apart. Removing the path beforehand as well
// clears a leftover, on which mkfifo would fail; removing a path that does not exist is no error.
struct TempPath {
  fs::path path = fs::temp_directory_path() / ("zifra-lpt1-" + std::to_string(getpid()));
  TempPath() { fs::remove(path); }
  ~TempPath() { fs::remove(path); }
};

// Printing to a file past `ulimit -f`.
TEST(TerminalSignalsEndToEnd, AFileTooLargeIsAFailedPrintNotTheEnd) {
  TempPath file;
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  // Only the soft limit is lowered, so it can be raised again without privileges. The child
  // inherits it when the constructor forks.
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  PtySession session(ZIFRA_BINARY, PrintingTo(file.path));
  // Put back at once, or files written by the test process itself would hit the limit too.
  setrlimit(RLIMIT_FSIZE, &before);
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  ASSERT_TRUE(PrintColorTable(session));
  EXPECT_TRUE(session.WaitFor(
      [&] {
        return session.ScreenContains("Es ist ein Fehler während des Druckens aufgetreten !");
      },
      kStepMs))
      << session.ScreenDump();
  // The write that crosses the limit is cut short at 100 bytes; the next one fails and raises
  // SIGXFSZ, which by default would end the program.
  EXPECT_EQ(fs::file_size(file.path), 100u);
  ASSERT_TRUE(WaitUntilSettled(session));
  session.Type("\r");
  ASSERT_TRUE(session.WaitFor([&] { return !session.ScreenContains(" Fehler"); }, kStepMs))
      << session.ScreenDump();
  QuitAndExpectGivenBack(session);
}

// The printer is a pipe whose reader went away after the first list.
TEST(TerminalSignalsEndToEnd, APrinterPipeWithoutReaderIsNotReadyNotTheEnd) {
  TempPath fifo;
  ASSERT_EQ(mkfifo(fifo.path.c_str(), 0600), 0);
  // O_NONBLOCK lets the open succeed without a writer, and with a reader present the program can
  // open its end. O_CLOEXEC matters: a copy inherited by the program would keep the pipe supplied
  // with a reader after the close below.
  int reader = open(fifo.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  PtySession session(ZIFRA_BINARY, PrintingTo(fifo.path));
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  ASSERT_TRUE(PrintColorTable(session));
  ASSERT_TRUE(
      session.WaitFor([&] { return session.ScreenContains("Farbcodes drucken"); }, kStepMs) &&
      WaitUntilSettled(session))
      << session.ScreenDump();
  std::array<char, 4096> bytes{};
  // The descriptor does not block, so an empty pipe gives -1 or 0 and fails here; part of the list
  // is enough.
  EXPECT_GT(read(reader, bytes.data(), bytes.size()), 0) << "the first list went out";
  // From here the pipe has no reader, and a second print must end in a message and not in death by
  // SIGPIPE.
  close(reader);
  session.Type("\r");
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("starten ?"); }, kStepMs) &&
              WaitUntilSettled(session))
      << session.ScreenDump();
  session.Type("\r");
  EXPECT_TRUE(session.WaitFor(
      [&] { return session.ScreenContains("Fehler : Drucker nicht bereit !"); }, kStepMs))
      << session.ScreenDump();
  // Esc turns down the offered retry; the program must then still quit normally.
  session.Type("\x1b");
  ASSERT_TRUE(session.WaitFor([&] { return !session.ScreenContains("Versuch ?"); }, kStepMs))
      << session.ScreenDump();
  ASSERT_TRUE(WaitUntilSettled(session));
  QuitAndExpectGivenBack(session);
}

// A wait above 10 s is taken for a mistake: Esc keeps its usual short wait.
TEST(TerminalSignalsEndToEnd, EscDelayOutOfRangeKeepsEscQuick) {
  PtySession::Options options = Size(80, 25);
  // The value is in milliseconds, almost 17 minutes. If it were honoured, the 3 s wait below would
  // run out.
  options.environment.emplace_back("ESCDELAY", "999999");
  PtySession session(ZIFRA_BINARY, options);
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  session.Type(kAltX);
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains(" Beenden "); }, kStepMs))
      << session.ScreenDump();
  ASSERT_TRUE(WaitUntilSettled(session));
  // A lone ESC may be the start of a sequence such as ESC [ C, so the program has to wait a moment
  // before it can take it for the key.
  session.Type("\x1b");
  EXPECT_TRUE(session.WaitFor([&] { return !session.ScreenContains(" Beenden "); }, 3000))
      << "Esc waited for more\n"
      << session.ScreenDump();
}

// HANDBUCH.TXT in the working directory is something else than a file.
class ManualNotAFileEndToEnd : public ::testing::Test {
 protected:
  // mkdtemp replaces the six X in place, hence the modifiable string. Each test gets an empty
  // directory of its own.
  ManualNotAFileEndToEnd() {
    std::string pattern = (fs::temp_directory_path() / "zifra-manual-XXXXXX").string();
    directory_ = mkdtemp(pattern.data());
  }
  // Removes symbolic links themselves and not their targets, so the devices some tests link to are
  // left alone.
  ~ManualNotAFileEndToEnd() override { fs::remove_all(directory_); }

  fs::path Manual() const { return directory_ / "HANDBUCH.TXT"; }

  PtySession::Options InDirectory() const {
    PtySession::Options options = Size(80, 25);
    // The child changes into it before exec; the test's own working directory stays as it is.
    options.directory = directory_.string();
    return options;
  }

  // Not taken for the manual: the one in the data directory is found instead, and F1 shows it.
  void ExpectPassedOver() {
    PtySession session(ZIFRA_BINARY, InDirectory());
    ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
    // Reaching key input is half the proof: a program stuck on opening or reading the entry would
    // not get that far.
    EXPECT_FALSE(session.ScreenContains(" Fehler ")) << session.ScreenDump();
    session.Type(kF1);
    EXPECT_TRUE(session.WaitFor([&] { return session.ScreenContains(" Hilfe "); }, kStepMs))
        << session.ScreenDump();
  }

  fs::path directory_;
};

TEST_F(ManualNotAFileEndToEnd, AFifoIsPassedOverWithoutWaiting) {
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here.
  ASSERT_EQ(mkfifo(Manual().c_str(), 0600), 0);
  ExpectPassedOver();
}

TEST_F(ManualNotAFileEndToEnd, ALinkToAnEndlessDeviceIsPassedOver) {
  // Neither device ever reports an end of file, so reading one to its end would not finish.
  for (const char* device : {"/dev/zero", "/dev/urandom"}) {
    // create_symlink throws if the name exists, as it does in the second round.
    fs::remove(Manual());
    fs::create_symlink(device, Manual());
    SCOPED_TRACE(device);
    ExpectPassedOver();
  }
}

TEST_F(ManualNotAFileEndToEnd, ASocketIsPassedOver) {
  int server = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = Manual().string();
  // Strictly less, because the terminating zero has to fit as well.
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  // bind creates the socket's entry in the directory; nobody needs to listen for the program to
  // come across it.
  ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ExpectPassedOver();
  close(server);
}

// Offset 0 of a process's own memory is never mapped: the file opens, and reading it fails.
TEST_F(ManualNotAFileEndToEnd, AManualThatFailsToReadGivesTheErrorBoxAndF1StaysOff) {
  // "self" is resolved by whoever opens the link, so the program meets its own memory and not the
  // test's.
  fs::create_symlink("/proc/self/mem", Manual());
  PtySession session(ZIFRA_BINARY, InDirectory());
  ASSERT_TRUE(session.WaitFor(
      [&] { return session.ScreenContains("Handbuch nicht gefunden oder fehlerhaft !"); },
      kStartMs))
      << session.ScreenDump();
  EXPECT_TRUE(session.ScreenContains(" Fehler ")) << session.ScreenDump();
  session.Type("\r");
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  // The 14 cells are where the bottom line would offer F1; the entry must be missing when there is
  // no manual to show.
  EXPECT_NE(session.TextAt(2, 25, 14), "F1 Handbuch │ ") << session.ScreenDump();
  session.Type(kF1);
  // Reads output for 300 ms, so that a help window opened by mistake would have time to appear.
  session.WaitFor([] { return false; }, 300);
  EXPECT_FALSE(session.ScreenContains(" Hilfe ")) << session.ScreenDump();
}

TEST(ManualLoadingEndToEnd, TheNoteIsShownWhileTheManualLoads) {
  PtySession session(ZIFRA_BINARY, Size(80, 25));
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  // The blank before it is a blank already.
  EXPECT_NE(session.Output().find("Lade Handbuch..."), std::string::npos);
}

}  // namespace
}  // namespace zifra::test
