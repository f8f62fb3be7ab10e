#include "platform/host/printer/command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/host/host_test_support.h"
#include "platform/host/machine/child_groups.h"
#include "platform/host/printer/printer_test_support.h"

namespace zifra::platform::host {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

PrinterWaits Waits() {
  return {.wait =
              [](int fd, short events, int timeout_ms) {
                pollfd wanted{fd, events, 0};
                return poll(&wanted, fd >= 0 ? 1 : 0, timeout_ms) > 0;
              },
          .key_waiting = [] { return false; }};
}

// The id a command's process wrote to file.
pid_t WrittenId(const fs::path& file) {
  for (int look = 0; look < 500; ++look) {
    std::string text = test::Contents(file);
    if (text.ends_with("\n")) return static_cast<pid_t>(std::stoi(text));
    std::this_thread::sleep_for(10ms);
  }
  return 0;
}

// Ended and reaped, or ended and waiting to be: /proc says nothing runs under that id.
bool Gone(pid_t pid) {
  std::string stat = test::Contents("/proc/" + std::to_string(pid) + "/stat");
  return stat.empty() || stat.substr(stat.rfind(')') + 2, 1) == "Z";
}

// Runs command to its end: its input closed at once.
bool RunToItsEnd(PrinterCommand& command, const std::string& text) {
  int input = command.Start(text);
  if (input < 0) return false;
  close(input);
  return command.Finish(Waits());
}

class PrinterCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zifra-command-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { fs::remove_all(directory_); }

  fs::path directory_;
};

// setsid -f leaves a daemon in a session of its own, no longer in the command's group.
TEST_F(PrinterCommandTest, ADaemonACommandLeavesEndsWithTheGroups) {
  fs::path file = directory_ / "daemon";
  PrinterCommand command;
  ASSERT_TRUE(RunToItsEnd(command, "setsid -f sh -c 'echo $$ >" + file.string() +
                                       "; exec sleep 3101'; cat >/dev/null"));
  pid_t daemon = WrittenId(file);
  ASSERT_GT(daemon, 0);
  ASSERT_FALSE(Gone(daemon));
  EndKeptGroups();
  EXPECT_TRUE(Gone(daemon));
  if (!Gone(daemon)) kill(daemon, SIGKILL);
}

// A command still running when the busy time-out is over is ended, and it has failed.
TEST_F(PrinterCommandTest, ACommandThatDoesNotEndInTimeIsEndedAndHasFailed) {
  PrinterWaits waits{
      .wait = [](int fd, short events,
                 int timeout_ms) { return test::VirtualTime::Poll(fd, events, timeout_ms) > 0; },
      .key_waiting = [] { return false; },
      .now_ms = test::VirtualTime::Now};
  fs::path file = directory_ / "command";
  PrinterCommand command;
  int input = command.Start("echo $$ >" + file.string() + "; exec sleep 3102");
  ASSERT_GE(input, 0);
  close(input);
  pid_t leader = WrittenId(file);
  test::VirtualTime::now_ms = 0;
  EXPECT_FALSE(command.Finish(waits));
  EXPECT_GE(test::VirtualTime::now_ms, waits.timeout_ms);
  EXPECT_TRUE(Gone(leader));
}

// Sixteen commands that leave a job running fill every place; the next one still runs, and what
// the first ones left is ended to make room for it.
TEST_F(PrinterCommandTest, ACommandStartedWhenEveryPlaceIsTakenRuns) {
  PrinterCommand command;
  for (int i = 0; i < 16; ++i)
    ASSERT_TRUE(RunToItsEnd(command, "sleep 3103 & exec cat >/dev/null"));
  fs::path file = directory_ / "list";
  int input = command.Start("cat >" + file.string());
  ASSERT_GE(input, 0);
  ASSERT_EQ(write(input, "Liste\r\n", 7), 7);
  close(input);
  EXPECT_TRUE(command.Finish(Waits()));
  EXPECT_EQ(test::Contents(file), "Liste\r\n");
  EndKeptGroups();
}

// The results a process in the namespace gives back as its exit status.
enum Outcome { kUntouched = 0, kKilled = 1, kBroken = 2, kNoNamespace = 77 };

void Send(int fd, pid_t pid) {
  if (write(fd, &pid, sizeof pid) != sizeof pid) _exit(kBroken);
}
pid_t Receive(int fd) {
  pid_t pid = 0;
  if (read(fd, &pid, sizeof pid) != sizeof pid) _exit(kBroken);
  return pid;
}

// The program's side: a command whose background job keeps its group a while; once all of it
// has ended (and, if print_again, another command has run), the program ends its groups.
[[noreturn]] void Program(const fs::path& file, bool print_again, int to_init, int from_init) {
  PrinterCommand command;
  if (!RunToItsEnd(command, "echo $$ >" + file.string() + "; sleep 0.3 & exec cat >/dev/null")) {
    _exit(kBroken);
  }
  pid_t leader = WrittenId(file);
  std::this_thread::sleep_for(600ms);
  if (print_again && !RunToItsEnd(command, "exec cat >/dev/null")) _exit(kBroken);
  Send(to_init, leader);
  Receive(from_init);
  EndKeptGroups();
  _exit(kUntouched);
}

// The namespace's init: starts the program, then an unrelated job with the id of the program's
// ended group if that id is free, in a group of its own; whether the job outlived the program.
[[noreturn]] void Init(const fs::path& file, bool print_again) {
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("proc", "/proc", "proc", 0, nullptr) != 0) {
    _exit(kNoNamespace);
  }
  int to_init[2], from_init[2];
  if (pipe(to_init) != 0 || pipe(from_init) != 0) _exit(kBroken);
  pid_t program = fork();
  if (program == 0) Program(file, print_again, to_init[1], from_init[0]);
  pid_t leader = Receive(to_init[0]);
  // Orphans that came to init are reaped, so that nothing but the program holds the id.
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
  std::ofstream("/proc/sys/kernel/ns_last_pid") << leader - 1;
  int ready[2];
  if (pipe(ready) != 0) _exit(kBroken);
  pid_t job = fork();
  if (job == 0) {
    setpgid(0, 0);
    Send(ready[1], getpid());
    pause();
    _exit(0);
  }
  Receive(ready[0]);
  Send(from_init[1], job);
  int status = 0;
  waitpid(program, &status, 0);
  bool untouched = waitpid(job, nullptr, WNOHANG) == 0;
  kill(job, SIGKILL);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != kUntouched) _exit(kBroken);
  _exit(untouched ? kUntouched : kKilled);
}

// In a private pid namespace, where ids can be made to come round at once.
int InPidNamespace(const fs::path& file, bool print_again) {
  pid_t outer = fork();
  if (outer == 0) {
    if (unshare(CLONE_NEWPID | CLONE_NEWNS) != 0) _exit(kNoNamespace);
    pid_t init = fork();
    if (init == 0) Init(file, print_again);
    int status = 0;
    waitpid(init, &status, 0);
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : kBroken);
  }
  int status = 0;
  waitpid(outer, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : kBroken;
}

TEST_F(PrinterCommandTest, NoSignalReachesAJobThatTookTheIdOfAnEndedGroup) {
  for (bool print_again : {false, true}) {
    fs::remove(directory_ / "leader");
    int outcome = InPidNamespace(directory_ / "leader", print_again);
    if (outcome == kNoNamespace) GTEST_SKIP() << "no private pid namespace here";
    EXPECT_EQ(outcome, kUntouched) << (print_again ? "printed again" : "printed once");
  }
}

}  // namespace
}  // namespace zifra::platform::host
