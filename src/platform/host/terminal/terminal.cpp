#include "platform/host/terminal/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

#include "platform/host/machine/child_groups.h"
#include "platform/host/terminal/answer_wait.h"
#include "platform/host/terminal/bounded_write.h"
#include "platform/host/terminal/capabilities_probe.h"
#include "platform/host/terminal/signals.h"

namespace zifra::platform::host {
namespace {

// Alternate screen, hidden cursor, application cursor keys and keypad (as curses programs
// switch them on, so that the keypad's keys can be told apart).
constexpr std::string_view kEnterModes = "\x1b[?1049h\x1b[?25l\x1b[?1h\x1b=";
constexpr std::string_view kRestoreModes = "\x1b[0m\x1b[?1l\x1b>\x1b[?25h\x1b[?1049l";
// The kitty keyboard protocol: the query of its flags, which only terminals that speak it
// answer; pushing the flags 31 (disambiguated keys, event types, alternate keys, all keys as
// reports, their text); and popping them again, before the alternate screen is left.
constexpr std::string_view kKittyQuery = "\x1b[?u";
constexpr std::string_view kKittyOn = "\x1b[>31u";
constexpr std::string_view kKittyOff = "\x1b[<u";

termios RawModes(termios modes) {
  // Ctrl-C, Ctrl-S, Ctrl-Q, Ctrl-V and CR must arrive as keys, untranslated.
  modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
  modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  modes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  modes.c_cflag |= CS8;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

void DrainPipe(int fd) {
  std::array<char, 64> bytes{};
  while (read(fd, bytes.data(), bytes.size()) > 0) {
  }
}

}  // namespace

Terminal::Terminal(int input_fd, int output_fd)
    : input_fd_(input_fd), output_fd_(output_fd), write_fd_(OpenNonBlocking(output_fd)) {
  if (write_fd_ < 0) write_fd_ = output_fd_;
}

Terminal::~Terminal() {
  Leave();
  for (int fd : wake_pipe_) {
    if (fd >= 0) close(fd);
  }
  if (write_fd_ != output_fd_) close(write_fd_);
}

bool Terminal::Enter() {
  if (tcgetattr(input_fd_, &saved_) != 0) return false;
  if (wake_pipe_[0] < 0 && pipe2(wake_pipe_, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  termios raw = RawModes(saved_);
  ArmSignalRestore(SignalTerminal{input_fd_, write_fd_, wake_pipe_[1], saved_, raw}, RestoreModes(),
                   EnterModes());
  if (tcsetattr(input_fd_, TCSAFLUSH, &raw) != 0) {
    DisarmSignalRestore();
    return false;
  }
  entered_ = true;
  if (Write(EnterModes() + std::string(kKittyQuery) + WidthProbe())) TakeWidthAnswers();
  return true;
}

void Terminal::TakeWidthAnswers() {
  AnswerRead read = ReadThroughDeviceAttributes(input_fd_, kAnswerWaitMs);
  WidthAnswers answers = host::TakeWidthAnswers(read.bytes, read.answered);
  one_cell_ = answers.one_cell;
  pending_input_ = std::move(answers.rest);
  owed_reports_ = answers.owed;
}

void Terminal::EnableKittyKeyboard() {
  if (!entered_ || kitty_) return;
  kitty_ = true;
  UpdateSignalRestore(RestoreModes(), EnterModes());
  Write(kKittyOn);
}

std::string Terminal::RestoreModes() const {
  return (kitty_ ? std::string(kKittyOff) : std::string()) + std::string(kRestoreModes);
}

std::string Terminal::EnterModes() const {
  return std::string(kEnterModes) + (kitty_ ? std::string(kKittyOn) : std::string());
}

void Terminal::Leave(std::string_view after) {
  if (!entered_) return;
  entered_ = false;
  // A signal now waits until the terminal is back, then takes its default course.
  HandledSignalsHeld held;
  if (DisarmSignalRestore()) {
    // kitty may still send a key's release report that it made before it took in the switch-off;
    // it answers the query after that, so everything before the answer is ours to drop.
    std::string bytes = RestoreModes() + std::string(after);
    if (kitty_) bytes += kDeviceAttributesQuery;
    if (WriteWithinEvenIfBlocking(write_fd_, bytes.data(), bytes.size(), kTerminalStallMs) &&
        kitty_) {
      DiscardUntilDeviceAttributes(input_fd_, kAnswerWaitMs);
    }
    tcsetattr(input_fd_, TCSANOW, &saved_);
    // What was typed and not read is not the shell's either.
    tcflush(input_fd_, TCIFLUSH);
  }
  kitty_ = false;
}

TerminalSize Terminal::Size() const {
  winsize size{};
  if (ioctl(output_fd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    // A terminal that does not tell its size is taken to be the PC's.
    return TerminalSize{};
  }
  return TerminalSize{size.ws_col, size.ws_row};
}

bool Terminal::Write(std::string_view bytes) {
  if (TerminalLentOut() || (stalled_ && !TakesBytes(write_fd_))) return false;
  stalled_ = !WriteWithin(write_fd_, bytes.data(), bytes.size(), kTerminalStallMs);
  return !stalled_;
}

Terminal::Wake Terminal::Wait(int timeout_ms, int other_fd, short other_events) {
  // What came with the answers at start is read before anything else.
  if (!pending_input_.empty()) timeout_ms = 0;
  std::array<pollfd, 3> fds = {
      {{input_fd_, POLLIN, 0}, {wake_pipe_[0], POLLIN, 0}, {other_fd, other_events, 0}}};
  int ready = poll(fds.data(), fds.size(), timeout_ms);
  // A signal broke the wait; a resize has left its byte in the pipe, so look once more.
  if (ready < 0 && errno == EINTR) ready = poll(fds.data(), fds.size(), 0);
  Wake wake;
  wake.input = !pending_input_.empty();
  if (ready <= 0) return wake;
  wake.input = wake.input || (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0;
  wake.resized = (fds[1].revents & POLLIN) != 0;
  wake.other = fds[2].revents != 0;
  if (wake.resized) DrainPipe(wake_pipe_[0]);
  return wake;
}

std::string Terminal::Read() {
  if (!pending_input_.empty()) return std::exchange(pending_input_, std::string());
  std::array<char, 256> bytes{};
  ssize_t count = read(input_fd_, bytes.data(), bytes.size());
  while (count < 0 && errno == EINTR) count = read(input_fd_, bytes.data(), bytes.size());
  if (count < 0 && errno == EAGAIN) return {};
  if (count <= 0) {
    // End of input or an I/O error: the terminal has hung up, and the program ends as by SIGHUP.
    raise(SIGHUP);
    Leave();
    EndKeptGroups();
    _exit(128 + SIGHUP);
  }
  std::string input(bytes.data(), static_cast<std::size_t>(count));
  // A late report would read as F3 with modifiers.
  if (owed_reports_ > 0) owed_reports_ -= DropPositionReports(input, owed_reports_);
  return input;
}

}  // namespace zifra::platform::host
