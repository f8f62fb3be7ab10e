// Printing through the real terminal path: the built program prints to the destination that
// ZIFRA_LPT1 names: a file, a FIFO that makes it wait, a command, PDF files and a CUPS server of
// the test's own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "e2e/cups_server.h"
#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"
#include "platform/host/printer/module_cuts.h"

namespace zifra::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDown = "\x1b[B";
constexpr const char* kLeft = "\x1b[D";
constexpr const char* kEnter = "\r";
constexpr const char* kEsc = "\x1b";

// The entries of the Drucken menu, as downs from its first one.
constexpr int kColorTable = 2;
constexpr int kAttributeTable = 3;

constexpr const char* kColorTableStart = "\x1b@  ZIFRA, Farbtabelle\n\r\r\n  Dez:  Hex:";
constexpr const char* kColorTableEnd =
    "Nein       "
    "  Ja\r\n";

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What pdftotext reads from a PDF, in its layout.
std::string PdfText(const fs::path& pdf) {
  std::string command = "pdftotext -layout '" + pdf.string() + "' - 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string text;
  std::array<char, 4096> bytes{};
  std::size_t count = 0;
  while ((count = std::fread(bytes.data(), 1, bytes.size(), pipe)) > 0)
    text.append(bytes.data(), count);
  pclose(pipe);
  return text;
}

class PrintingEndToEnd : public ::testing::Test {
 protected:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  void TearDown() override { fs::remove_all(folder_); }

  void Press(const std::string& bytes, const std::function<bool()>& effect, int ms = kStepMs) {
    session->Type(bytes);
    ASSERT_TRUE(session->WaitFor(effect, ms) && WaitUntilSettled(*session))
        << session->ScreenDump();
  }

  void Start(const std::string& destination, const Environment& more = {},
             const std::string& binary = ZIFRA_BINARY) {
    PtySession::Options options = Size(80, 25);
    options.environment.emplace_back("ZIFRA_LPT1", destination);
    for (const auto& variable : more) options.environment.push_back(variable);
    session = std::make_unique<PtySession>(binary, options);
    ASSERT_TRUE(WaitForKeyInput(*session)) << session->ScreenDump();
    Press(kLeft, [&] { return session->ScreenContains("Farbcodes drucken"); });
  }

  // From the open Drucken menu, the question of one of its entries.
  void AskFor(int downs) {
    for (int i = 0; i < downs; ++i) Press(kDown, [] { return true; });
    Press(kEnter, [&] { return session->ScreenContains("Wollen Sie das Drucken starten ?"); });
  }

  void PrintColorTable() {
    AskFor(kColorTable);
    Press(kEnter, [&] { return MenuBack(); });
  }

  // The dialog and the progress window are gone and the pull-down is back.
  bool MenuBack() {
    return session->ScreenContains("Farbcodes drucken") && !session->ScreenContains("starten ?") &&
           !session->ScreenContains("Versuch ?") && !session->ScreenContains("Drucke...");
  }

  bool NotReady() { return session->ScreenContains("Fehler : Drucker nicht bereit !"); }

  fs::path folder_ = fs::temp_directory_path() / ("zifra_print_e2e_" + std::to_string(getpid()));
  std::unique_ptr<PtySession> session;

  void SetUp() override { fs::create_directories(folder_); }
};

TEST_F(PrintingEndToEnd, ColorTableReachesTheDestination) {
  fs::path file = folder_ / "lpt1.prn";
  Start(file.string());
  PrintColorTable();
  std::string printed = Contents(file);
  EXPECT_TRUE(printed.starts_with(kColorTableStart)) << printed.substr(0, 40);
  EXPECT_NE(printed.find("    15     F    Wei\xe1       "), std::string::npos);
  EXPECT_TRUE(printed.ends_with(kColorTableEnd));
}

TEST_F(PrintingEndToEnd, MissingPrinterIsNotReadyAndEscGivesUp) {
  Start("/dev/zifra-no-such-printer");
  AskFor(kColorTable);
  Press(kEnter, [&] { return NotReady(); });
  EXPECT_TRUE(session->ScreenContains("Erneuter Versuch ?"));
  Press(kEsc, [&] { return MenuBack(); });
}

TEST_F(PrintingEndToEnd, FifoWithoutAReaderIsNotReadyAndTheKeysStillWork) {
  fs::path fifo = folder_ / "printer.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Start(fifo.string());
  AskFor(kColorTable);
  Press(kEnter, [&] { return NotReady(); });
  Press(kEsc, [&] { return MenuBack(); });
}

// A FIFO whose reader takes nothing until the test lets it.
class StuckPrinter : public PrintingEndToEnd {
 protected:
  void SetUp() override {
    PrintingEndToEnd::SetUp();
    ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
    reader_ = open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader_, 0);
    fcntl(reader_, F_SETPIPE_SZ, 2 * kPage);
    Fill();
    Start(fifo_.string());
  }

  // The FIFO nearly full before the program writes, as a printer with a full buffer: room for
  // the readiness check and some lines. A pipe takes bytes by pages, so one page is emptied and
  // filled again in part.
  void Fill() {
    int writer = open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    std::string byte = "x";
    while (write(writer, byte.data(), 1) == 1) ++filler_;
    std::array<char, kPage> page{};
    ASSERT_EQ(read(reader_, page.data(), page.size()), static_cast<ssize_t>(page.size()));
    filler_ -= kPage;
    std::string part(kPage - kRoom, 'x');
    ASSERT_EQ(write(writer, part.data(), part.size()), static_cast<ssize_t>(part.size()));
    filler_ += part.size();
    close(writer);
  }

  static constexpr std::size_t kPage = 4096;
  static constexpr std::size_t kRoom = 1000;
  void TearDown() override {
    close(reader_);
    PrintingEndToEnd::TearDown();
  }

  std::string Drain() {
    std::array<char, 4096> bytes{};
    ssize_t count = 0;
    while ((count = read(reader_, bytes.data(), bytes.size())) > 0) {
      got_.append(bytes.data(), static_cast<std::size_t>(count));
    }
    return got_.size() > filler_ ? got_.substr(filler_) : std::string();
  }

  fs::path fifo_ = folder_ / "printer.fifo";
  int reader_ = -1;
  std::size_t filler_ = 0;
  std::string got_;
};

TEST_F(StuckPrinter, TheProgressWindowIsShownWhileTheColorTableWaitsAndTheListThenGoesOn) {
  AskFor(kColorTable);
  Press(kEnter, [&] {
    return session->ScreenContains(" Drucke...") && !session->ScreenContains("starten ?");
  });
  // The printer takes bytes again.
  ASSERT_TRUE(session->WaitFor(
      [&] {
        Drain();
        return MenuBack();
      },
      kStepMs))
      << session->ScreenDump();
  std::string printed = Drain();
  EXPECT_TRUE(printed.starts_with(kColorTableStart)) << printed.substr(0, 40);
  EXPECT_TRUE(printed.ends_with(kColorTableEnd));
}

TEST_F(StuckPrinter, APrinterThatTakesNothingFailsTheListWithTheErrorBoxAfterItsTimeOut) {
  AskFor(kColorTable);
  Press(kEnter, [&] { return session->ScreenContains(" Drucke..."); });
  // The time-out is 10 s.
  ASSERT_TRUE(session->WaitFor(
                  [&] { return session->ScreenContains("Es ist ein Fehler während des Druckens"); },
                  15'000) &&
              WaitUntilSettled(*session))
      << session->ScreenDump();
  Press(kEnter, [&] { return MenuBack(); });
  EXPECT_TRUE(Drain().starts_with("\x1b@  ZIFRA, Farbtabelle"));
}

TEST_F(StuckPrinter, EscAbortsAHeldListAtOnceLeavingWholeLines) {
  AskFor(kAttributeTable);
  Press(kEnter, [&] { return session->ScreenContains("<ESC> = Abbruch"); });
  // Well within the printer's time-out of 10 s.
  Press(
      kEsc, [&] { return MenuBack(); }, 3000);
  std::string printed = Drain();
  // The readiness check's two bytes may be all that got through.
  EXPECT_TRUE(printed.starts_with("\x1b@")) << printed.substr(0, 40);
  EXPECT_TRUE(printed.size() == 2 || printed.ends_with("\r\n") || printed.ends_with("\f"))
      << printed.substr(printed.size() - std::min<std::size_t>(printed.size(), 20));
  EXPECT_EQ(printed.find("   255"), std::string::npos) << "the list was cut short";
}

TEST_F(PrintingEndToEnd, APipedCommandGetsTheRawListByteForByte) {
  fs::path file = folder_ / "piped.prn";
  Start("|cat > '" + file.string() + "'");
  PrintColorTable();
  std::string printed = Contents(file);
  EXPECT_TRUE(printed.starts_with(kColorTableStart)) << printed.substr(0, 40);
  EXPECT_TRUE(printed.ends_with(kColorTableEnd));
}

TEST_F(PrintingEndToEnd, ACommandThatCannotRunIsReportedAndTheMenuComesBack) {
  Start("|zifra-no-such-command");
  AskFor(kColorTable);
  Press(kEnter, [&] { return NotReady() || session->ScreenContains(" Hmm... "); });
  Press(NotReady() ? kEsc : kEnter, [&] { return MenuBack(); });
}

TEST_F(PrintingEndToEnd, EachListBecomesAPdfOfItsOwnAndNothingIsOverwritten) {
  fs::path pdf = folder_ / "liste.pdf";
  Start(pdf.string());
  PrintColorTable();
  std::string first = Contents(pdf);
  EXPECT_TRUE(first.starts_with("%PDF-"));
  // The pull-down comes back with the colour table's entry chosen: once more.
  AskFor(0);
  Press(kEnter, [&] { return MenuBack(); });
  EXPECT_EQ(Contents(pdf), first) << "the first file is untouched";
  std::string text = PdfText(folder_ / "liste-2.pdf");
  EXPECT_NE(text.find("ZIFRA, Farbtabelle"), std::string::npos) << text.substr(0, 200);
  EXPECT_NE(text.find("Blinkend :"), std::string::npos);
}

// Whether the running program has a shared library of that name mapped.
bool Mapped(pid_t program, const std::string& library) {
  return Contents("/proc/" + std::to_string(program) + "/maps").find("/" + library) !=
         std::string::npos;
}

TEST_F(PrintingEndToEnd, CairoAndCupsAreLoadedOnlyWhenAListIsPrintedAsPdf) {
  fs::path pdf = folder_ / "liste.pdf";
  Start(pdf.string());
  for (const char* library : {"libcairo.so", "libcups.so", "libfontconfig.so"}) {
    EXPECT_FALSE(Mapped(session->Pid(), library)) << library << " at the desktop";
  }
  PrintColorTable();
  ASSERT_TRUE(Contents(pdf).starts_with("%PDF-"));
  for (const char* library : {"libcairo.so", "libcups.so", "libfontconfig.so"}) {
    EXPECT_TRUE(Mapped(session->Pid(), library)) << library << " after printing";
  }
}

// The program alone in a folder of its own, without its printout module beside it.
TEST_F(PrintingEndToEnd, WithoutItsModulePdfAndCupsAreNotReadyAndTheMenuComesBack) {
  fs::path binary = folder_ / "zifra";
  fs::copy_file(ZIFRA_BINARY, binary);
  for (const std::string& destination : {(folder_ / "liste.pdf").string(), std::string("cups")}) {
    Start(destination, {}, binary.string());
    AskFor(kColorTable);
    Press(kEnter, [&] { return NotReady(); });
    Press(kEsc, [&] { return MenuBack(); });
    EXPECT_FALSE(Mapped(session->Pid(), "libcairo.so")) << destination;
  }
  EXPECT_FALSE(fs::exists(folder_ / "liste.pdf"));
}

// The program with its printout module beside it cut short, at a few lengths: the module is
// passed over as a missing one is, and the program goes on.
TEST_F(PrintingEndToEnd, WithItsModuleCutShortPdfAndCupsAreNotReadyAndTheMenuComesBack) {
  std::string module = (fs::path(ZIFRA_BINARY).parent_path() / "zifra-printout.so").string();
  fs::path binary = folder_ / "zifra";
  fs::copy_file(ZIFRA_BINARY, binary);
  std::vector<ModuleCut> cuts = ModuleCuts(module);
  ASSERT_FALSE(cuts.empty()) << module;
  for (const ModuleCut& cut : cuts) {
    WriteCut(module, cut.length, folder_ / "zifra-printout.so");
    for (const std::string& destination : {(folder_ / "liste.pdf").string(), std::string("cups")}) {
      SCOPED_TRACE(std::string(cut.where) + ", " + destination);
      Start(destination, {}, binary.string());
      AskFor(kColorTable);
      Press(kEnter, [&] { return NotReady(); });
      Press(kEsc, [&] { return MenuBack(); });
      EXPECT_FALSE(session->WaitForExit(0).has_value()) << "the program has ended";
    }
  }
  EXPECT_FALSE(fs::exists(folder_ / "liste.pdf"));
}

// The processes of a group that still run (zombies have ended; only their parent can reap them).
std::vector<pid_t> Running(pid_t group) {
  std::vector<pid_t> running;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string stat = Contents(entry.path() / "stat");
    // pid (name) state ppid pgrp ...; the name may hold blanks and parentheses.
    std::size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    int process_group = 0;
    if (std::sscanf(stat.c_str() + name_end + 1, " %c %d %d", &state, &parent, &process_group) ==
            3 &&
        process_group == group && state != 'Z') {
      running.push_back(std::stoi(name));
    }
  }
  return running;
}

// A printer command that outlives the program, and each way the program may end.
class PrinterCommandEndsWithTheProgram : public PrintingEndToEnd {
 protected:
  void TearDown() override {
    // Whatever a failed case left.
    if (group_ > 0) kill(-group_, SIGKILL);
    PrintingEndToEnd::TearDown();
  }

  // The command, in its own process group, tells its group first.
  void StartPrinting(const std::string& command, bool ignore_hangup = false) {
    fs::remove(GroupFile());
    PtySession::Options options = Size(80, 25);
    options.ignore_hangup = ignore_hangup;
    options.environment.emplace_back("ZIFRA_LPT1",
                                     "|echo $$ >'" + GroupFile().string() + "'; " + command);
    session = std::make_unique<PtySession>(ZIFRA_BINARY, options);
    ASSERT_TRUE(WaitForKeyInput(*session)) << session->ScreenDump();
    Press(kLeft, [&] { return session->ScreenContains("Farbcodes drucken"); });
    AskFor(kColorTable);
    session->Type(kEnter);
    ASSERT_TRUE(session->WaitFor([&] { return (group_ = Group()) > 0; }, kStepMs));
  }

  // Nothing of the command's group runs once the program has ended; the grace its group has
  // is well within the time allowed.
  void ExpectGroupGone(const char* way_out) {
    ASSERT_TRUE(session->WaitForExit(kStepMs).has_value()) << way_out << ": still running";
    EXPECT_TRUE(session->WaitFor([&] { return Running(group_).empty(); }, 1000))
        << way_out << ": " << Running(group_).size() << " left in group " << group_;
  }

  fs::path GroupFile() const { return folder_ / "group"; }
  pid_t Group() const {
    std::string text = Contents(GroupFile());
    return text.ends_with("\n") ? static_cast<pid_t>(std::stoi(text)) : 0;
  }

  pid_t group_ = 0;
};

constexpr const char* kSleeps = "sleep 300";
constexpr const char* kIgnoresTermAndHup = "trap '' TERM HUP; sleep 300";

TEST_F(PrinterCommandEndsWithTheProgram, OnSigtermWhileTheListPrints) {
  for (const char* command : {kSleeps, kIgnoresTermAndHup}) {
    StartPrinting(command);
    kill(session->Pid(), SIGTERM);
    ExpectGroupGone(command);
  }
}

TEST_F(PrinterCommandEndsWithTheProgram, WhenTheTerminalIsClosedWhileTheListPrints) {
  StartPrinting(kIgnoresTermAndHup);
  session->HangUp();
  ExpectGroupGone("hang-up");
  // Without SIGHUP the program learns of it from the end of its input (EIO).
  StartPrinting(kIgnoresTermAndHup, true);
  session->HangUp();
  ExpectGroupGone("end of input");
}

// The command itself ends and the list with it, but what it started in the background runs on.
TEST_F(PrinterCommandEndsWithTheProgram, AtTheOrdinaryEnd) {
  StartPrinting("(trap '' TERM HUP; sleep 300) & cat >/dev/null");
  ASSERT_TRUE(session->WaitFor([&] { return MenuBack(); }, kStepMs) && WaitUntilSettled(*session))
      << session->ScreenDump();
  ASSERT_FALSE(Running(group_).empty()) << "the command left nothing running";
  session->Type("\x1bx");
  ASSERT_TRUE(session->WaitFor([&] { return session->ScreenContains(" Beenden "); }, kStepMs) &&
              WaitUntilSettled(*session))
      << session->ScreenDump();
  session->Type("j");
  ExpectGroupGone("Alt-X");
}

// Whether a process runs under pid (a zombie has ended).
bool Runs(pid_t pid) {
  std::string stat = Contents("/proc/" + std::to_string(pid) + "/stat");
  return !stat.empty() && stat.substr(stat.rfind(')') + 2, 1) != "Z";
}

// setsid -f leaves a daemon in a session and group of its own, which the command does not wait
// for: it ends with the program all the same.
TEST_F(PrinterCommandEndsWithTheProgram, ADaemonTheCommandLeftEndsAtAltXAndOnSigterm) {
  fs::path file = folder_ / "daemon";
  for (bool by_signal : {false, true}) {
    fs::remove(file);
    StartPrinting("setsid -f sh -c 'echo $$ >" + file.string() +
                  "; exec sleep 3101'; cat >/dev/null");
    ASSERT_TRUE(session->WaitFor([&] { return MenuBack(); }, kStepMs) && WaitUntilSettled(*session))
        << session->ScreenDump();
    pid_t daemon = static_cast<pid_t>(std::stoi(Contents(file)));
    ASSERT_TRUE(Runs(daemon));
    if (by_signal) {
      kill(session->Pid(), SIGTERM);
    } else {
      session->Type("\x1bx");
      ASSERT_TRUE(session->WaitFor([&] { return session->ScreenContains(" Beenden "); }, kStepMs));
      session->Type("j");
    }
    ExpectGroupGone(by_signal ? "SIGTERM" : "Alt-X");
    EXPECT_TRUE(session->WaitFor([&] { return !Runs(daemon); }, 1000));
    if (Runs(daemon)) kill(daemon, SIGKILL);
  }
}

class CupsPrinting : public PrintingEndToEnd {
 protected:
  void SetUp() override {
    PrintingEndToEnd::SetUp();
    if (!server_.Running()) GTEST_SKIP() << "no CUPS server to start here";
    ASSERT_TRUE(server_.AddQueue("zifra"));
    ASSERT_TRUE(server_.AddQueue("angehalten") && server_.StopQueue("angehalten"));
    ASSERT_TRUE(server_.AddQueue("abweisend") && server_.RejectJobs("abweisend"));
  }

  Environment Server() const { return {{"CUPS_SERVER", server_.Socket()}}; }

  CupsServer server_;
};

TEST_F(CupsPrinting, AListArrivesAtTheQueueAsOnePdfJob) {
  Start("cups:zifra", Server());
  PrintColorTable();
  ASSERT_TRUE(session->WaitFor([&] { return server_.CompletedJobs("zifra") == 1; }, kStepMs));
  fs::path output = server_.Output("zifra");
  EXPECT_TRUE(Contents(output).starts_with("%PDF-"));
  EXPECT_NE(PdfText(output).find("ZIFRA, Farbtabelle"), std::string::npos);
}

TEST_F(CupsPrinting, AStoppedRejectingOrUnknownQueueIsNotReady) {
  for (const char* queue : {"cups:angehalten", "cups:abweisend", "cups:fehlt"}) {
    Start(queue, Server());
    AskFor(kColorTable);
    Press(kEnter, [&] { return NotReady(); });
    Press(kEsc, [&] { return MenuBack(); });
  }
  EXPECT_EQ(server_.CompletedJobs("angehalten"), 0);
}

TEST_F(PrintingEndToEnd, WithoutACupsServerTheUnsetPrinterIsNotReadyAtOnce) {
  if (fs::exists("/dev/usb/lp0") || fs::exists("/dev/lp0")) GTEST_SKIP() << "a printer is here";
  Start("", {{"CUPS_SERVER", (folder_ / "no-server.sock").string()}});
  AskFor(kColorTable);
  Press(kEnter, [&] { return NotReady(); });
  Press(kEsc, [&] { return MenuBack(); });
}

}  // namespace
}  // namespace zifra::test
