#include "platform/host/printer/command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/host/machine/child_groups.h"

extern char** environ;

namespace zifra::platform::host {
namespace {

// Without a process descriptor to wait on, the end is looked for this often.
constexpr int kLookMs = 20;

// The child starts with every signal at its default and none blocked, whatever the program
// ignores or blocks itself.
void DefaultSignals(posix_spawnattr_t& attributes) {
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  // Group 0 makes the child the leader of a new group numbered like its own pid, which the
  // kill(-pid_) in Kill depends on.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
}

pid_t Spawn(const std::string& command, int input) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // The actions run in order, so standard error copies the /dev/null that was just opened.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  DefaultSignals(attributes);
  std::array<char*, 4> argv = {const_cast<char*>("sh"), const_cast<char*>("-c"),
                               const_cast<char*>(command.c_str()), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv.data(), environ) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int PidDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  return -1;
#endif
}

}  // namespace

int PrinterCommand::Start(const std::string& command) {
  Kill();
  std::array<int, 2> pipe_ends{};
  if (command.empty() || pipe2(pipe_ends.data(), O_CLOEXEC) != 0) return -1;
  AdoptOrphans();
  MakeRoom();
  pid_ = Spawn(command, pipe_ends[0]);
  close(pipe_ends[0]);
  if (pid_ < 0) {
    close(pipe_ends[1]);
    return -1;
  }
  KeepUntilProgramEnds(pid_);
  fcntl(pipe_ends[1], F_SETFL, O_NONBLOCK);
  return pipe_ends[1];
}

bool PrinterCommand::Finish(const PrinterWaits& waits) {
  if (pid_ <= 0) return false;
  int process = PidDescriptor(pid_);
  std::int64_t deadline = waits.now_ms() + waits.timeout_ms;
  // Looked at, not reaped: the group's id stays the program's while the group is kept.
  siginfo_t info{};
  int looked = 0;
  while ((looked = waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT)) ==
             0 &&
         info.si_pid == 0 && waits.now_ms() < deadline) {
    int ms = static_cast<int>(deadline - waits.now_ms());
    waits.wait(process, POLLIN, process >= 0 ? ms : std::min(ms, kLookMs));
  }
  if (process >= 0) close(process);
  if (looked != 0) {
    // Someone else has reaped it; whatever it did is unknown.
    pid_ = -1;
    return false;
  }
  if (info.si_pid != pid_) {
    Kill();
    return false;
  }
  // What it started and left running ends with the program; a group with nothing left goes now.
  ForgetEnded();
  pid_ = -1;
  return info.si_code == CLD_EXITED && info.si_status == 0;
}

void PrinterCommand::Kill() {
  if (pid_ <= 0) return;
  EndGroup(pid_);
  pid_ = -1;
}

}  // namespace zifra::platform::host
