#include "platform/host/terminal/signals.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/host/machine/child_groups.h"
#include "platform/host/terminal/bounded_write.h"

namespace zifra::platform::host {
namespace {

// Only what a signal handler may touch: plain data filled in before the handlers are armed.
enum : sig_atomic_t { kDisarmed, kOwned, kGivenBack };
volatile sig_atomic_t state = kDisarmed;
SignalTerminal terminal{};

struct HandlerBytes {
  std::array<char, 128> data{};
  std::size_t size = 0;

  void Set(std::string_view bytes) {
    size = std::min(bytes.size(), data.size() - 1);
    std::copy_n(bytes.data(), size, data.data());
  }
};
HandlerBytes leave_bytes;
HandlerBytes enter_bytes;

std::array<struct sigaction, NSIG> previous_actions{};
// The signals whose actions were changed, and those of them with a handler here.
sigset_t changed;
sigset_t handled;
// A stack overflow leaves no stack to restore the terminal on.
alignas(16) std::array<char, 128 * 1024> handler_stack;

// Those whose default action ends the process, apart from the real-time signals.
constexpr std::array kEndingSignals = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE, SIGUSR1, SIGSEGV,
    SIGUSR2, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,  SIGPWR,  SIGSYS};
constexpr std::array kIgnoredSignals = {SIGPIPE, SIGXFSZ};

void WriteBytes(const HandlerBytes& bytes) {
  WriteWithinEvenIfBlocking(terminal.output_fd, bytes.data.data(), bytes.size, kTerminalStallMs);
}

void Wake() {
  char byte = 1;
  [[maybe_unused]] ssize_t ignored = write(terminal.wake_fd, &byte, 1);
}

void GiveBack() {
  WriteBytes(leave_bytes);
  tcsetattr(terminal.input_fd, TCSANOW, &terminal.saved);
}

void TakeOver() {
  tcsetattr(terminal.input_fd, TCSANOW, &terminal.raw);
  WriteBytes(enter_bytes);
  state = kOwned;
  Wake();
}

// A terminal that is not the controlling one has no foreground to lose.
bool InForeground() {
  pid_t foreground = tcgetpgrp(terminal.input_fd);
  return foreground < 0 || foreground == getpgrp();
}

void OnEndingSignal(int signal_number) {
  if (state == kOwned) GiveBack();
  state = kDisarmed;
  EndKeptGroups();
  // SA_RESETHAND has put back the default action; the signal, raised again, takes it once this
  // handler returns (a crash signal by repeating the faulting instruction).
  raise(signal_number);
}

void StopProcess() {
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &stop, &ours);
  sigset_t stop_only;
  sigemptyset(&stop_only);
  sigaddset(&stop_only, SIGTSTP);
  raise(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop_only, nullptr);
  sigprocmask(SIG_BLOCK, &stop_only, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
}

void OnStop(int) {
  int saved_errno = errno;
  if (state == kOwned) {
    GiveBack();
    state = kGivenBack;
  }
  StopProcess();
  // The stop is over. A process group without a shell to continue it is never stopped, and no
  // SIGCONT will follow to take the terminal over again.
  sigset_t pending;
  sigpending(&pending);
  if (state == kGivenBack && sigismember(&pending, SIGCONT) == 0) TakeOver();
  errno = saved_errno;
}

void OnContinue(int) {
  int saved_errno = errno;
  if (InForeground()) {
    if (state == kGivenBack) {
      TakeOver();
    } else if (state == kOwned) {
      // Stopped by SIGSTOP: the shell may have set its own modes and drawn over the screen.
      tcsetattr(terminal.input_fd, TCSANOW, &terminal.raw);
      Wake();
    }
  }
  errno = saved_errno;
}

void OnResize(int) {
  int saved_errno = errno;
  Wake();
  errno = saved_errno;
}

void Install(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = handled;
  action.sa_flags = flags | SA_ONSTACK;
  sigaction(signal_number, &action, &previous_actions[static_cast<std::size_t>(signal_number)]);
  sigaddset(&changed, signal_number);
}

bool IgnoredAlready(int signal_number) {
  struct sigaction current {};
  sigaction(signal_number, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

void Handle(int signal_number) {
  if (!IgnoredAlready(signal_number)) sigaddset(&handled, signal_number);
}

void ChooseHandledSignals() {
  sigemptyset(&handled);
  for (int signal_number : kEndingSignals) Handle(signal_number);
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    Handle(signal_number);
  }
  Handle(SIGTSTP);
  sigaddset(&handled, SIGCONT);
  sigaddset(&handled, SIGWINCH);
}

void InstallHandlers() {
  sigemptyset(&changed);
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (sigismember(&handled, signal_number) != 1) continue;
    if (signal_number == SIGWINCH) {
      Install(signal_number, OnResize, SA_RESTART);
    } else if (signal_number == SIGTSTP) {
      Install(signal_number, OnStop, SA_RESTART);
    } else if (signal_number == SIGCONT) {
      Install(signal_number, OnContinue, SA_RESTART);
    } else {
      Install(signal_number, OnEndingSignal, SA_RESETHAND);
    }
  }
  for (int signal_number : kIgnoredSignals) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(signal_number, &ignore, &previous_actions[static_cast<std::size_t>(signal_number)]);
    sigaddset(&changed, signal_number);
  }
}

}  // namespace

void ArmSignalRestore(const SignalTerminal& on, std::string_view leave, std::string_view enter) {
  terminal = on;
  leave_bytes.Set(leave);
  enter_bytes.Set(enter);
  stack_t stack{};
  stack.ss_sp = handler_stack.data();
  stack.ss_size = handler_stack.size();
  sigaltstack(&stack, nullptr);
  ChooseHandledSignals();
  state = kOwned;
  InstallHandlers();
}

void UpdateSignalRestore(std::string_view leave, std::string_view enter) {
  HandledSignalsHeld held;
  leave_bytes.Set(leave);
  enter_bytes.Set(enter);
}

bool DisarmSignalRestore() {
  bool owned = state == kOwned;
  state = kDisarmed;
  for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
    if (sigismember(&changed, signal_number) == 1) {
      sigaction(signal_number, &previous_actions[static_cast<std::size_t>(signal_number)], nullptr);
    }
  }
  sigemptyset(&changed);
  return owned;
}

bool TerminalLentOut() {
  return state == kGivenBack;
}

HandledSignalsHeld::HandledSignalsHeld() {
  sigprocmask(SIG_BLOCK, &handled, &previous_);
}

HandledSignalsHeld::~HandledSignalsHeld() {
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace zifra::platform::host
