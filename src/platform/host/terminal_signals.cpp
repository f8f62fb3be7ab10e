/*
 * Gives the terminal back when a signal ends the program, and turns a resize into a byte on a
 * pipe. ArmSignalRestore stores descriptors, modes and bytes in file-level variables before it
 * installs the handlers, since a handler is passed only the signal number. OnDeadlySignal uses
 * them once, guarded by armed; DisarmSignalRestore clears that flag and puts the earlier actions
 * back.
 */
#include "platform/host/terminal_signals.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace zifra::platform::host {
namespace {

// Only what a signal handler may touch: plain data filled in before the handlers are armed.
volatile sig_atomic_t armed = 0;
int terminal_input = -1;
int terminal_output = -1;
int wake_pipe = -1;
termios saved_modes{};
std::array<char, 128> restore_bytes{};
std::size_t restore_size = 0;

constexpr std::array<int, 10> kHandledSignals = {SIGTERM, SIGHUP, SIGQUIT, SIGINT,  SIGSEGV,
                                                 SIGBUS,  SIGFPE, SIGILL,  SIGABRT, SIGWINCH};
// Slot i holds the action that stood for kHandledSignals[i] before arming, so both arrays are
// walked with the same index. Arming again needs a disarm first, or the handlers themselves would
// be saved here.
std::array<struct sigaction, kHandledSignals.size()> previous_actions{};

void WriteFromHandler(const char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t written = write(terminal_output, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

void OnDeadlySignal(int signal_number) {
  if (armed) {
    // Cleared before the write, so that a different deadly signal arriving in the middle does not
    // start the restore again.
    armed = 0;
    WriteFromHandler(restore_bytes.data(), restore_size);
    tcsetattr(terminal_input, TCSANOW, &saved_modes);
  }
  // SA_RESETHAND has put back the default action; the signal, raised again, takes it once this
  // handler returns (a crash signal by repeating the faulting instruction).
  raise(signal_number);
}

void SetRestoreBytes(std::string_view restore) {
  restore_size = std::min(restore.size(), restore_bytes.size() - 1);
  std::copy_n(restore.data(), restore_size, restore_bytes.data());
}

void OnResize(int) {
  // The interrupted code may be about to read errno, which write can change.
  int saved_errno = errno;
  char byte = 1;
  [[maybe_unused]] ssize_t ignored = write(wake_pipe, &byte, 1);
  errno = saved_errno;
}

void Install(std::size_t index, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(kHandledSignals[index], &action, &previous_actions[index]);
}

}  // namespace

void ArmSignalRestore(int input_fd, int output_fd, const termios& saved, std::string_view restore,
                      int wake_fd) {
  terminal_input = input_fd;
  terminal_output = output_fd;
  wake_pipe = wake_fd;
  saved_modes = saved;
  SetRestoreBytes(restore);
  armed = 1;
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    bool resize = kHandledSignals[i] == SIGWINCH;
    Install(i, resize ? OnResize : OnDeadlySignal, resize ? SA_RESTART : SA_RESETHAND);
  }
}

void UpdateSignalRestore(std::string_view restore) {
  sigset_t handled, previous;
  sigemptyset(&handled);
  for (int signal_number : kHandledSignals) sigaddset(&handled, signal_number);
  // Held back here, a signal cannot run its handler between the new size and the new bytes.
  sigprocmask(SIG_BLOCK, &handled, &previous);
  SetRestoreBytes(restore);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void DisarmSignalRestore() {
  if (!armed) return;
  armed = 0;
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    sigaction(kHandledSignals[i], &previous_actions[i], nullptr);
  }
}

}  // namespace zifra::platform::host
