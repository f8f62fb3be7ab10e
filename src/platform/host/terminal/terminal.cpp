#include "platform/host/terminal/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "platform/host/machine/child_groups.h"
#include "platform/host/machine/clock.h"
#include "platform/host/terminal/answer_wait.h"
#include "platform/host/terminal/bounded_write.h"
#include "platform/host/terminal/capabilities_probe.h"
#include "platform/host/terminal/signals.h"

namespace zifra::platform::host {
namespace {

// Alternate screen, hidden cursor, application cursor keys and keypad (as curses programs
// switch them on, so that the keypad's keys can be told apart); bracketed paste; Alt as an Esc
// prefix (xterm's own default is an eighth bit), its old setting saved and restored (XTSAVE,
// XTRESTORE).
constexpr std::string_view kEnterModes =
    "\x1b[?1049h\x1b[?25l\x1b[?1h\x1b=\x1b[?2004h\x1b[?1036s\x1b[?1036h";
constexpr std::string_view kRestoreModes =
    "\x1b[0m\x1b[?1036r\x1b[?2004l\x1b[?1l\x1b>\x1b[?25h\x1b[?1049l";
// The kitty keyboard protocol: the query of its flags, which only terminals that speak it
// answer; pushing the flags 31 (disambiguated keys, event types, alternate keys, all keys as
// reports, their text); and popping them again, before the alternate screen is left.
constexpr std::string_view kKittyQuery = "\x1b[?u";
constexpr std::string_view kKittyOn = "\x1b[>31u";
constexpr std::string_view kKittyOff = "\x1b[<u";
// Windows Terminal's win32-input-mode, every key's press and release as a report; others ignore
// it. Where the kitty protocol is answered, that protocol is used instead.
constexpr std::string_view kWin32InputOn = "\x1b[?9001h";
constexpr std::string_view kWin32InputOff = "\x1b[?9001l";

// The mouse: presses and releases (1000) and motion while a button is held (1002), reported in
// the SGR form (1006), which has no limit on the cell; never all motion (1003), so that an idle
// pointer costs nothing. Switched off in the reverse order.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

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

// XTWINOPS 8: the text area's size in cells.
std::string SizeRequest(TerminalSize size) {
  return "\x1b[8;" + std::to_string(size.rows) + ";" + std::to_string(size.columns) + "t";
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
  // The questions before win32-input-mode, so that a terminal answers them in its own plain bytes.
  if (Write(ScreenModes() + std::string(kKittyQuery) + WidthProbe() + std::string(kWin32InputOn))) {
    TakeWidthAnswers();
  }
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
  Write(std::string(kWin32InputOff) + std::string(kKittyOn));
}

void Terminal::SendsWin32Input() {
  win32_input_ = true;
}

std::string Terminal::RestoreModes() const {
  return (kitty_ ? std::string(kKittyOff) : std::string()) + std::string(kWin32InputOff) +
         (mouse_ ? std::string(kMouseOff) : std::string()) + std::string(kRestoreModes) +
         (grown_ ? SizeRequest(old_size_) : std::string());
}

std::string Terminal::ScreenModes() const {
  return std::string(kEnterModes) + (mouse_ ? std::string(kMouseOn) : std::string());
}

std::string Terminal::EnterModes() const {
  return (grown_ ? SizeRequest(*grown_) : std::string()) + ScreenModes() +
         std::string(kitty_ ? kKittyOn : kWin32InputOn);
}

bool Terminal::AskForScreenSize(int wait_ms, const PollClock& clock) {
  TerminalSize size = Size();
  if (!entered_ || size_asked_ || (size.columns >= kColumns && size.rows >= kRows)) return false;
  size_asked_ = true;
  TerminalSize wanted{std::max(size.columns, kColumns), std::max(size.rows, kRows)};
  Write(SizeRequest(wanted));
  std::int64_t deadline = clock.now_ms() + wait_ms;
  for (std::int64_t left = wait_ms; left > 0; left = deadline - clock.now_ms()) {
    if (!WaitForResize(static_cast<int>(left), clock)) continue;
    TerminalSize now = Size();
    if (now.columns < kColumns || now.rows < kRows) continue;
    grown_ = wanted;
    old_size_ = size;
    UpdateSignalRestore(RestoreModes(), EnterModes());
    return true;
  }
  return false;
}

bool Terminal::WaitForResize(int timeout_ms, const PollClock& clock) {
  if (clock.poll_ms(wake_pipe_[0], POLLIN, timeout_ms) <= 0) return false;
  DrainPipe(wake_pipe_[0]);
  return true;
}

void Terminal::Leave(std::string_view after) {
  if (!entered_) return;
  entered_ = false;
  // A signal now waits until the terminal is back, then takes its default course.
  HandledSignalsHeld held;
  if (DisarmSignalRestore()) {
    // The terminal may still send a key's release report that it made before it took in the
    // switch-off; it answers the query after that, so everything before the answer is ours to
    // drop.
    bool late_reports = kitty_ || win32_input_;
    std::string bytes = RestoreModes() + std::string(after);
    if (late_reports) bytes += kDeviceAttributesQuery;
    if (WriteWithinEvenIfBlocking(write_fd_, bytes.data(), bytes.size(), kTerminalStallMs) &&
        late_reports) {
      DiscardUntilDeviceAttributes(input_fd_, kAnswerWaitMs);
    }
    tcsetattr(input_fd_, TCSANOW, &saved_);
    // What was typed and not read is not the shell's either.
    tcflush(input_fd_, TCIFLUSH);
  }
  kitty_ = false;
  win32_input_ = false;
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
