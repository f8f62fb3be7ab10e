/*
 * Drives a HostPrinter against files, a FIFO, shell commands and callbacks for PDF and CUPS, and
 * compares what arrives with what was written. Bytes go in through Write, and BeginList and
 * EndList mark where a list starts and whether it is completed or aborted. Numbered lines of one
 * fixed length make a lost, repeated or cut line show up in the comparison. The fixtures share the
 * hooks of HostPrinterTest: waits_ counts the waits, while_waiting runs inside each of them, and
 * key_typed is the answer to whether a key is waiting.
 */
#include "platform/host/printer/printer.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/host/printer/printer_test_support.h"

namespace zifra::platform::host {
namespace {

namespace fs = std::filesystem;
using test::Contents;

constexpr std::size_t kLineBytes = 100;

// Pads to 98 bytes and adds the line end: Line(7) is 9 bytes of text, 89 dots and CR LF. Because
// the length is fixed, a byte count that is no multiple of 100 means a cut line.
std::string Line(int n) {
  std::string line = "  Zeile " + std::to_string(n);
  line.resize(kLineBytes - 2, '.');
  return line + "\r\n";
}

std::string Lines(int from, int to) {
  std::string lines;
  for (int n = from; n < to; ++n) lines += Line(n);
  return lines;
}

class PrinterFileTest : public test::HostPrinterTest {};

TEST_F(PrinterFileTest, BytesAreAppendedRawOutsideAListAtOnceAndInAListByWholeLines) {
  fs::path file = directory_ / "lpt1.prn";
  std::ofstream(file) << "before|";
  auto printer = Printer(file.string());
  EXPECT_EQ(printer->Status(), HostPrinter::kReady);
  EXPECT_EQ(printer->Write("\x1b@"), 0);
  EXPECT_EQ(Contents(file), "before|\x1b@") << "the readiness check's bytes go out at once";
  printer->BeginList(true);
  // The explicit length keeps the NUL byte, at which a string built from the bare literal would
  // end. These four bytes have no line end yet, so the file must not change.
  EXPECT_EQ(printer->Write(std::string("  \0\xff", 4)), 0);
  EXPECT_EQ(Contents(file), "before|\x1b@");
  EXPECT_EQ(printer->Write("\r\n"), 0);
  // A form feed releases what is held just as a line end does, while "end" stays back until
  // EndList(true).
  EXPECT_EQ(printer->Write("\f"), 0);
  EXPECT_EQ(printer->Write("end"), 0);
  // 7 bytes of "before|", 2 of the initialise command, 4 of text, 2 of line end and 1 form feed
  // make 16; "end" later brings it to 19.
  EXPECT_EQ(Contents(file), std::string("before|\x1b@  \0\xff\r\n\f", 16));
  EXPECT_EQ(printer->EndList(true), 0);
  EXPECT_EQ(Contents(file), std::string("before|\x1b@  \0\xff\r\n\fend", 19));
  EXPECT_EQ(printer->ListFile(), file.string()) << "the list's file is told";
  printer->WriteControl(0x08);  // no parallel port behind a file: nothing happens
}

TEST_F(PrinterFileTest, AnAbortedListLeavesItsUnfinishedLineUnsent) {
  fs::path file = directory_ / "lpt1.prn";
  auto printer = Printer(file.string());
  printer->BeginList(true);
  EXPECT_EQ(printer->Write("whole\r\n"), 0);
  EXPECT_EQ(printer->Write("half"), 0);
  EXPECT_EQ(printer->EndList(false), 0);
  EXPECT_EQ(printer->ListFile(), "") << "an aborted list went nowhere";
  // Written outside a list, this goes out at once. Had "half" only been kept back rather than
  // dropped, it would appear before these bytes.
  EXPECT_EQ(printer->Write("\x1b@"), 0);
  EXPECT_EQ(Contents(file), "whole\r\n\x1b@");
}

TEST_F(PrinterFileTest, MissingFileIsCreated) {
  fs::path file = directory_ / "new.prn";
  auto printer = Printer(file.string());
  EXPECT_EQ(printer->Write("x"), 0);
  EXPECT_EQ(Contents(file), "x");
}

TEST_F(PrinterFileTest, UnwritableDestinationIsNotReadyAndWritesFail) {
  for (std::string destination : {(directory_ / "no/such/dir/lpt1").string(), std::string(),
                                  std::string("/dev/zifra-no-such-printer")}) {
    auto printer = Printer(destination);
    // Only the bit 0x40 is looked at, so the rest of the status may differ between the
    // destinations.
    EXPECT_NE(printer->Status() & 0x40, 0) << destination;
    EXPECT_NE(printer->Write("x"), 0) << destination;
  }
  // A user with the rights to create files in /dev would get one from an open that creates what is
  // missing.
  EXPECT_FALSE(fs::exists("/dev/zifra-no-such-printer")) << "a device is never created as a file";
}

TEST_F(PrinterFileTest, FailedWriteIsANonZeroResult) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  auto printer = Printer("/dev/full");
  // /dev/full opens like any device and refuses each write with "no space left", so the fault can
  // only show in Write, not in the status.
  EXPECT_EQ(printer->Status(), HostPrinter::kReady);
  EXPECT_NE(printer->Write("x"), 0);
}

TEST_F(PrinterFileTest, AFileGrownPastItsLimitIsAFailedWriteAndTheProgramLivesOn) {
  fs::path file = directory_ / "limited.prn";
  // The limit is set in a child because it holds for the whole process, and an unprivileged
  // process cannot raise its hard limit again.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    auto printer = Printer(file.string());
    // 2000 bytes against a limit of 1000: the first half may still be written, then the kernel
    // sends SIGXFSZ, which ends a process that neither ignores nor handles it.
    int result = printer->Write(std::string(2000, 'x'));
    // _exit skips the exit handlers and the destructors the child shares with the test run. The
    // exit code is all that the parent learns: 0 for the expected fault, 1 for any other result.
    _exit(result == HostPrinter::kWriteFault ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A FIFO whose reader the test controls: it may read or not, or go away.
class PrinterFifoTest : public test::HostPrinterTest {
 protected:
  void SetUp() override { ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0); }
  void TearDown() override {
    if (reader_ >= 0) close(reader_);
  }

  void OpenReader() {
    // O_NONBLOCK lets the open succeed before there is a writer, and makes Drain stop at an empty
    // pipe instead of blocking.
    reader_ = open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader_, 0);
    // As small as a pipe gets, so that a few lines fill it.
    fcntl(reader_, F_SETPIPE_SZ, 4096);
  }

  // Takes what is in the pipe now and does not wait for more: read gives 0 when no writer is left
  // and -1 when the pipe is empty, and either ends the loop.
  std::string Drain() {
    std::string got;
    char bytes[4096];
    ssize_t count = 0;
    while ((count = read(reader_, bytes, sizeof bytes)) > 0) {
      got.append(bytes, static_cast<std::size_t>(count));
    }
    return got;
  }

  // Sends lines of an abortable list, a key typed, until the printer holds one up: its number.
  void HoldAbortableList(HostPrinter& printer, int& held) {
    // The reader has to be there before the first write, since a FIFO without one is not ready.
    OpenReader();
    printer.BeginList(true);
    key_typed = true;
    int result = 0;
    for (held = 0; held < 1000 && result == 0; ++held) result = printer.Write(Line(held));
    --held;
    // A fatal assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ASSERT_EQ(result, HostPrinter::kHeldForKey);
  }

  fs::path fifo_ = directory_ / "printer.fifo";
  // -1 means no reader is open. A test that closes it must set this back, or TearDown would close
  // the number again.
  int reader_ = -1;
};

// A blocking open of a FIFO for writing waits until a reader comes, so a printer that opened it
// that way would hang here.
TEST_F(PrinterFifoTest, WithoutAReaderItIsNotReadyAndOpeningDoesNotBlock) {
  auto printer = Printer(fifo_.string());
  EXPECT_EQ(printer->Status(), HostPrinter::kNotReady);
  EXPECT_EQ(printer->Write("\x1b@"), HostPrinter::kWriteFault);
}

TEST_F(PrinterFifoTest, APrinterThatTakesNothingFailsAfterTheTimeOutHavingWaited) {
  OpenReader();
  auto printer = Printer(fifo_.string());
  ASSERT_EQ(printer->Status(), HostPrinter::kReady);
  printer->BeginList(false);
  key_typed = true;  // a list that cannot be aborted does not stop for keys
  int result = 0;
  // 1000 lines are 100000 bytes, far more than the shrunken pipe is meant to hold, so the loop
  // ends through the fault and not by its count.
  for (int n = 0; n < 1000 && result == 0; ++n) result = printer->Write(Line(n));
  EXPECT_EQ(result, HostPrinter::kWriteFault);
  EXPECT_GT(waits_, 0) << "the screen is shown and the keyboard read while it waits";
  std::string got = Drain();
  EXPECT_EQ(got.size() % kLineBytes, 0U) << "a FIFO takes whole lines only";
  // Comparing with lines counted from 0 also rules out gaps and repeats before the fault.
  EXPECT_EQ(got, Lines(0, static_cast<int>(got.size() / kLineBytes)));
}

TEST_F(PrinterFifoTest, APrinterThatTakesBytesAgainGetsEveryByteOnce) {
  OpenReader();
  auto printer = Printer(fifo_.string());
  std::string got;
  // The printer takes bytes again on the first wait.
  while_waiting = [&] { got += Drain(); };
  printer->BeginList(false);
  // 200 lines are 20000 bytes, several times a pipe of 4096, so the printer must wait more than
  // once, and each wait empties the pipe before it polls.
  for (int n = 0; n < 200; ++n) ASSERT_EQ(printer->Write(Line(n)), 0) << n;
  EXPECT_EQ(printer->EndList(true), 0);
  got += Drain();
  EXPECT_GT(waits_, 0);
  EXPECT_EQ(got, Lines(0, 200));
}

TEST_F(PrinterFifoTest, AKeyEndsAHeldWriteOfAnAbortableListWhichThenGoesOnWithoutRepeating) {
  auto printer = Printer(fifo_.string());
  int held = 0;
  ASSERT_NO_FATAL_FAILURE(HoldAbortableList(*printer, held));
  EXPECT_EQ(waits_, 0) << "a key already typed ends the write before it waits";
  // The key was not Esc: the list goes on, with the printer reading again.
  key_typed = false;
  // Emptying the pipe first makes room for the held line; the hook below does the same whenever
  // the pipe fills again.
  std::string got = Drain();
  while_waiting = [&] { got += Drain(); };
  // An empty write adds nothing and lets the printer send the line it still holds.
  EXPECT_EQ(printer->Write({}), 0);
  for (int n = held + 1; n < held + 60; ++n) ASSERT_EQ(printer->Write(Line(n)), 0) << n;
  EXPECT_EQ(printer->EndList(true), 0);
  got += Drain();
  EXPECT_EQ(got, Lines(0, held + 60)) << "the held line went out once, in its place";
}

TEST_F(PrinterFifoTest, AnAbortWhileHeldLeavesOnlyWholeLines) {
  auto printer = Printer(fifo_.string());
  int held = 0;
  ASSERT_NO_FATAL_FAILURE(HoldAbortableList(*printer, held));
  EXPECT_EQ(printer->EndList(false), 0);
  std::string got = Drain();
  EXPECT_EQ(got, Lines(0, held)) << "the held line is not sent, the ones before are whole";
}

TEST_F(PrinterFifoTest, AReaderThatWentAwayIsAFailedWriteNotTheProgramsEnd) {
  OpenReader();
  auto printer = Printer(fifo_.string());
  // The printer must be ready while the reader still exists, or the test would only repeat the
  // case of a FIFO that never had one.
  ASSERT_EQ(printer->Status(), HostPrinter::kReady);
  close(reader_);
  reader_ = -1;
  // Writing to a pipe without a reader raises SIGPIPE, whose default action ends the process, so
  // reaching the next line is part of the check.
  EXPECT_EQ(printer->Write("\x1b@"), HostPrinter::kWriteFault);
  EXPECT_EQ(printer->Status(), HostPrinter::kNotReady) << "opened afresh, without a reader";
}

// One list through a printer as the print commands send it: the readiness check's initialise
// command, then the list; the result of the first step that failed.
int PrintList(HostPrinter& printer, const std::string& lines, bool complete = true) {
  // A failure here comes before BeginList, so there is no list to end.
  if (int result = printer.Write("\x1b@"); result != 0) return result;
  printer.BeginList(true);
  if (int result = printer.Write(lines); result != 0) {
    // Ends the list so that the printer can take another. The result of this call is dropped in
    // favour of the write's, which came first.
    printer.EndList(false);
    return result;
  }
  return printer.EndList(complete);
}

// Gives full paths, although the prefix is matched against the file name alone. They are sorted
// because a directory is listed in no particular order.
std::vector<std::string> FilesIn(const fs::path& directory, const std::string& prefix) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class PrinterPipeTest : public test::HostPrinterTest {};

TEST_F(PrinterPipeTest, EachListIsPipedIntoACommandOfItsOwnByteForByte) {
  // mktemp gives each run of the command a new file, so the number of files is the number of runs.
  // Asking for the status must not run it, or a third file would turn up.
  auto printer = Printer("|cat > \"$(mktemp " + (directory_ / "job-XXXXXX").string() + ")\"");
  EXPECT_EQ(printer->Status(), HostPrinter::kReady);
  std::string list = Lines(0, 3) + std::string("\x1b^\x00\xff\f", 5);
  ASSERT_EQ(PrintList(*printer, list), 0);
  ASSERT_EQ(PrintList(*printer, Lines(3, 5)), 0);
  EXPECT_EQ(printer->ListFile(), "") << "a command is no file";
  std::vector<std::string> jobs = FilesIn(directory_.Path(), "job-");
  ASSERT_EQ(jobs.size(), 2U);
  std::vector<std::string> got = {Contents(jobs[0]), Contents(jobs[1])};
  // The random names say nothing about which list came first, so the contents are sorted: they
  // first differ at the line number, 0 before 3.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got[0], "\x1b@" + list);
  EXPECT_EQ(got[1], "\x1b@" + Lines(3, 5));
}

TEST_F(PrinterPipeTest, ACommandThatFailsOrCannotRunIsNotAPrintedList) {
  // One command exits with an error, one is not found by the shell, and one reads its whole input
  // and is then killed. In the last case every write can succeed, and only the way the command
  // ended tells of the failure.
  for (const char* command : {"|exit 1", "|zifra-no-such-command", "|cat >/dev/null; kill -9 $$"}) {
    auto printer = Printer(command);
    EXPECT_NE(PrintList(*printer, Lines(0, 3)), 0) << command;
  }
  EXPECT_EQ(Printer("|")->Status(), HostPrinter::kNotReady);
}

TEST_F(PrinterPipeTest, AnAbortedListIsNoJob) {
  fs::path job = directory_ / "job";
  // The file gets its final name only if cat ends well and the shell lives on to run mv. Merely
  // closing the pipe on an abort would look like a normal end of input and produce the job.
  auto printer =
      Printer("|cat > " + job.string() + ".part && mv " + job.string() + ".part " + job.string());
  EXPECT_EQ(PrintList(*printer, Lines(0, 3), false), 0);
  EXPECT_FALSE(fs::exists(job)) << "the command was ended before its input";
  EXPECT_EQ(PrintList(*printer, Lines(0, 3)), 0);
  EXPECT_EQ(Contents(job), "\x1b@" + Lines(0, 3));
}

TEST_F(PrinterPipeTest, ACommandThatDoesNotReadFailsAfterTheTimeOut) {
  auto printer = Printer("|sleep 30");
  printer->Write("\x1b@");
  printer->BeginList(false);
  int result = 0;
  // 2000 lines are 200000 bytes, beyond the 65536 that a Linux pipe holds by default, so the
  // writes must run into a full pipe.
  for (int n = 0; n < 2000 && result == 0; ++n) result = printer->Write(Line(n));
  EXPECT_EQ(result, HostPrinter::kWriteFault);
  EXPECT_EQ(printer->EndList(false), 0);
}

class PrinterPdfTest : public test::HostPrinterTest {
 protected:
  // Stands in for the renderer: the file holds what it was given.
  PdfRenderer Renderer() {
    return [this](std::string_view bytes, const std::string& path) {
      // An existing path is refused, so the printer has to come up with a free name itself. The
      // flag is read on each call, which lets a test switch failure on and off with the same
      // printer.
      if (fail_rendering || fs::exists(path)) return false;
      std::ofstream(path, std::ios::binary | std::ios::trunc) << "PDF:" << bytes;
      return true;
    };
  }
  bool fail_rendering = false;
};

TEST_F(PrinterPdfTest, EachListIsAFileOfItsOwnAndNothingIsOverwritten) {
  fs::path pdf = directory_ / "liste.pdf";
  auto printer = Printer(pdf.string(), Renderer());
  EXPECT_EQ(printer->Status(), HostPrinter::kReady);
  ASSERT_EQ(PrintList(*printer, Lines(0, 2)), 0);
  ASSERT_EQ(PrintList(*printer, Lines(2, 3)), 0);
  EXPECT_EQ(printer->ListFile(), (directory_ / "liste-2.pdf").string());
  // A file the printer did not write takes the next name, so the following list must skip to 4 and
  // leave this one alone.
  std::ofstream(directory_ / "liste-3.pdf") << "fremd";
  ASSERT_EQ(PrintList(*printer, Lines(3, 4)), 0);
  EXPECT_EQ(printer->ListFile(), (directory_ / "liste-4.pdf").string());
  EXPECT_EQ(Contents(pdf), "PDF:\x1b@" + Lines(0, 2));
  EXPECT_EQ(Contents(directory_ / "liste-2.pdf"), "PDF:\x1b@" + Lines(2, 3));
  EXPECT_EQ(Contents(directory_ / "liste-3.pdf"), "fremd");
  EXPECT_EQ(Contents(directory_ / "liste-4.pdf"), "PDF:\x1b@" + Lines(3, 4));
}

TEST_F(PrinterPdfTest, AnAbortedOrUnrenderableListLeavesNoFile) {
  fs::path pdf = directory_ / "liste.pdf";
  auto printer = Printer(pdf.string(), Renderer());
  EXPECT_EQ(PrintList(*printer, Lines(0, 2), false), 0);
  fail_rendering = true;
  EXPECT_EQ(PrintList(*printer, Lines(0, 2)), HostPrinter::kWriteFault);
  EXPECT_EQ(printer->ListFile(), "");
  EXPECT_TRUE(FilesIn(directory_.Path(), "liste").empty());
  fail_rendering = false;
  // The list gets the plain name, so the two lists that failed used up no number, and the exact
  // content shows that none of their bytes were kept.
  ASSERT_EQ(PrintList(*printer, Lines(5, 6)), 0);
  EXPECT_EQ(Contents(pdf), "PDF:\x1b@" + Lines(5, 6)) << "nothing of the lists before";
}

TEST_F(PrinterPdfTest, WithoutThePrintoutModulePdfAndCupsAreNotReadyAndNothingIsAsked) {
  bool asked = false;
  // The other callbacks would all report success, so only the answer of available can make the
  // printer not ready, and the shared flag shows whether one of them was called.
  PrintoutServices missing{.available = [] { return false; },
                           .render_pdf =
                               [&](std::string_view, const std::string&) {
                                 asked = true;
                                 return true;
                               },
                           .cups_ready =
                               [&](const std::string&) {
                                 asked = true;
                                 return true;
                               },
                           .send_cups_job =
                               [&](const std::string&, const std::string&) {
                                 asked = true;
                                 return true;
                               }};
  for (const std::string& destination :
       {(directory_ / "liste.pdf").string(), std::string("cups"), std::string("cups:Buero")}) {
    auto printer = Printer(destination, missing);
    EXPECT_EQ(printer->Status(), HostPrinter::kNotReady) << destination;
    EXPECT_EQ(PrintList(*printer, Lines(0, 2)), HostPrinter::kWriteFault) << destination;
  }
  EXPECT_FALSE(asked);
  EXPECT_TRUE(FilesIn(directory_.Path(), "liste").empty());
}

TEST_F(PrinterPdfTest, ACupsDestinationAnswersReadinessAndGetsTheRenderedListAsOneJob) {
  bool ready = false;
  std::string asked_for;
  std::string job;
  PrintoutServices cups{.available = [] { return true; },
                        .render_pdf = Renderer(),
                        .cups_ready =
                            [&](const std::string& name) {
                              asked_for = name;
                              return ready;
                            },
                        .send_cups_job =
                            [&](const std::string& name, const std::string& pdf_path) {
                              // The PDF is read inside the callback, so the check does not need
                              // the file to exist once the job has been handed over.
                              job = name + ":" + Contents(pdf_path);
                              return true;
                            }};
  auto printer = Printer("cups:Buero", cups);
  EXPECT_EQ(printer->Status(), HostPrinter::kNotReady);
  EXPECT_EQ(asked_for, "Buero");
  // The callback sees this change by reference, so the second status is right only if readiness is
  // asked for again and not remembered.
  ready = true;
  EXPECT_EQ(printer->Status(), HostPrinter::kReady);
  ASSERT_EQ(PrintList(*printer, Lines(0, 2)), 0);
  EXPECT_EQ(job, "Buero:PDF:\x1b@" + Lines(0, 2));
}

TEST_F(PrinterPdfTest, AFolderThatCannotTakeAFileIsNotReady) {
  // The folder "fehlt" is never created, and the status has to show that before a list is printed.
  EXPECT_EQ(Printer((directory_ / "fehlt/liste.pdf").string(), Renderer())->Status(),
            HostPrinter::kNotReady);
}

}  // namespace
}  // namespace zifra::platform::host
