/*
 * Runs a program on a pseudo-terminal and lets a test act as both its user and its screen. The
 * constructor forks the child, which makes the slave side its controlling terminal, while the
 * parent keeps both sides open. Pump is the one place that reads: it feeds terminal output to
 * libvterm and to output_, and keeps stderr apart. Screen and mode queries see only what has been
 * pumped so far, so tests call one of the wait methods first. Replies, clicks and key probes come
 * out of libvterm through Callbacks::Reply.
 */
#include "e2e/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>

namespace zifra::test {
namespace {

// The monotonic clock keeps deadlines right when the system time is changed during a test.
std::int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// Spreads the code point over one, two or three bytes, six bits in each continuation byte. U+2591
// takes the last branch: 0xE2, then 0x96, then 0x91.
void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Runs in the forked child and never returns. Exit status 126 means the directory could not be
// entered, 127 that the program could not be started.
[[noreturn]] void Exec(const std::string& binary, const PtySession::Options& options) {
  for (const auto& [name, value] : options.environment) {
    if (value.empty()) {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  // An ignored signal stays ignored across execv, whereas a handler would be reset.
  if (options.ignore_hangup) signal(SIGHUP, SIG_IGN);
  if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(126);
  std::vector<char*> argv{const_cast<char*>(binary.c_str())};
  for (const std::string& argument : options.arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  execv(binary.c_str(), argv.data());
  _exit(127);
}

// Stands in for the shell: leads the session and runs the program as its foreground job, then
// ends as the program ended.
[[noreturn]] void RunAsJob(const std::string& binary, const PtySession::Options& options, int slave,
                           int pid_write) {
  pid_t job = fork();
  if (job == 0) {
    // Parent and job both set the group, so it exists whichever of them runs first after the fork.
    setpgid(0, 0);
    // The job's new group is still in the background, where tcsetpgrp raises SIGTTOU and would
    // stop it. The default comes back before Exec, since the program would inherit the ignoring.
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(slave, getpid());
    signal(SIGTTOU, SIG_DFL);
    Exec(binary, options);
  }
  setpgid(job, job);
  [[maybe_unused]] ssize_t ignored = write(pid_write, &job, sizeof job);
  int status = 0;
  // Without WUNTRACED a stopped job does not end this wait; only its real end does.
  while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
  }
  // Dying of the same signal lets WaitForExit report the job's signal as if the job were the
  // direct child.
  if (WIFSIGNALED(status)) {
    signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

[[noreturn]] void StartChild(const std::string& binary, const PtySession::Options& options,
                             int slave, int error_write, int pid_write) {
  // Only a session leader without a controlling terminal can take one with TIOCSCTTY, so this
  // comes first.
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  // Error text goes to a pipe so that it cannot disturb the screen. The dup2 copies lose
  // close-on-exec and therefore survive execv, unlike the originals.
  dup2(error_write, STDERR_FILENO);
  if (options.as_job) RunAsJob(binary, options, slave, pid_write);
  Exec(binary, options);
}

}  // namespace

struct PtySession::Callbacks {
  // Terminal replies go back to the program as a terminal would send them; key probes are kept.
  static void Reply(const char* bytes, size_t length, void* user) {
    auto* session = static_cast<PtySession*>(user);
    if (session->capturing_) {
      session->captured_.append(bytes, length);
      return;
    }
    [[maybe_unused]] ssize_t ignored = write(session->master_, bytes, length);
  }

  static int TermProperty(VTermProp property, VTermValue* value, void* user) {
    auto* session = static_cast<PtySession*>(user);
    if (property == VTERM_PROP_ALTSCREEN) session->alternate_screen_ = value->boolean != 0;
    if (property == VTERM_PROP_CURSORVISIBLE) session->cursor_visible_ = value->boolean != 0;
    if (property == VTERM_PROP_MOUSE) session->mouse_reporting_ = value->number;
    return 1;
  }
};

PtySession::PtySession(const std::string& binary, const Options& options) {
  winsize size{static_cast<unsigned short>(options.rows),
               static_cast<unsigned short>(options.columns), 0, 0};
  openpty(&master_, &slave_, nullptr, nullptr, &size);
  // If the program inherited a copy of the master, closing the one here would not hang up its
  // terminal.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  // Read before the fork, while the program cannot have changed anything yet.
  tcgetattr(slave_, &modes_before_);
  int error_pipe[2];
  pipe2(error_pipe, O_CLOEXEC);
  int pid_pipe[2];
  pipe2(pid_pipe, O_CLOEXEC);
  child_ = fork();
  if (child_ == 0) StartChild(binary, options, slave_, error_pipe[1], pid_pipe[1]);
  // With the parent's write ends closed, the read below returns at end of file if the child dies
  // before sending a pid.
  close(error_pipe[1]);
  close(pid_pipe[1]);
  program_ = child_;
  if (options.as_job && read(pid_pipe[0], &program_, sizeof program_) != sizeof program_) {
    program_ = -1;
  }
  close(pid_pipe[0]);
  error_pipe_ = error_pipe[0];
  // Pump reads until nothing is left, which would block forever on a blocking descriptor.
  fcntl(master_, F_SETFL, O_NONBLOCK);
  fcntl(error_pipe_, F_SETFL, O_NONBLOCK);
  vterm_ = vterm_new(options.rows, options.columns);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, Callbacks::Reply, this);
  screen_ = vterm_obtain_screen(vterm_);
  // libvterm keeps the pointer to this table, so it has to outlive the constructor.
  static const VTermScreenCallbacks kCallbacks = [] {
    VTermScreenCallbacks callbacks{};
    callbacks.settermprop = Callbacks::TermProperty;
    return callbacks;
  }();
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  // Without a second buffer libvterm turns the switch down, and alternate_screen_ would stay
  // false.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

PtySession::~PtySession() {
  // A child already reaped by WaitForExit must not be killed: its pid may belong to another
  // process by now.
  if (!exited_ && child_ > 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  vterm_free(vterm_);
  close(master_);
  close(slave_);
  close(error_pipe_);
}

// Waits for either descriptor, then drains both. Error output alone still gives false, because the
// result speaks for the terminal only.
bool PtySession::Pump(int timeout_ms) {
  std::array<pollfd, 2> fds = {{{master_, POLLIN, 0}, {error_pipe_, POLLIN, 0}}};
  if (poll(fds.data(), fds.size(), timeout_ms) <= 0) return false;
  std::array<char, 65536> bytes{};
  bool got = false;
  ssize_t count = 0;
  while ((count = read(master_, bytes.data(), bytes.size())) > 0) {
    // Callbacks run inside this call, so answers to the program's queries are written before the
    // next read.
    vterm_input_write(vterm_, bytes.data(), static_cast<size_t>(count));
    bytes_read_ += static_cast<std::uint64_t>(count);
    output_.append(bytes.data(), static_cast<std::size_t>(count));
    got = true;
  }
  while ((count = read(error_pipe_, bytes.data(), bytes.size())) > 0) {
    error_output_.append(bytes.data(), static_cast<std::size_t>(count));
  }
  return got;
}

// The condition is tested before the deadline, so one that already holds succeeds even with a
// timeout of 0. Slices of at most 50 ms let conditions that come without output, such as
// Stopped(), be noticed too.
bool PtySession::WaitFor(const std::function<bool()>& ready, int timeout_ms) {
  std::int64_t deadline = NowMs() + timeout_ms;
  while (!ready()) {
    std::int64_t left = deadline - NowMs();
    if (left <= 0) return false;
    Pump(static_cast<int>(std::min<std::int64_t>(left, 50)));
  }
  return true;
}

bool PtySession::WaitForText(int column, int row, std::string_view utf8, int timeout_ms) {
  // Counts the bytes that are not UTF-8 continuation bytes, taking one cell per code point: "░░░"
  // has 9 bytes but covers 3 cells.
  auto length = static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  }));
  return WaitFor([&] { return TextAt(column, row, length) == utf8; }, timeout_ms);
}

std::optional<int> PtySession::WaitForExit(int timeout_ms) {
  std::int64_t deadline = NowMs() + timeout_ms;
  int status = 0;
  while (waitpid(child_, &status, WNOHANG) == 0) {
    if (NowMs() >= deadline) return std::nullopt;
    // Reading on while waiting matters: a program blocked on a full terminal buffer would never
    // get to its exit.
    Pump(20);
  }
  exited_ = true;
  // What the program wrote last is still on its way.
  while (Pump(100)) {
  }
  return status;
}

void PtySession::Type(std::string_view bytes) {
  [[maybe_unused]] ssize_t ignored = write(master_, bytes.data(), bytes.size());
}

// These bytes come back through Pump like the program's own, so they count in output_ and
// bytes_read_ as well.
void PtySession::WriteAsShell(std::string_view bytes) {
  [[maybe_unused]] ssize_t ignored = write(slave_, bytes.data(), bytes.size());
}

void PtySession::SuspendOutput(bool suspended) {
  tcflow(slave_, suspended ? TCOOFF : TCOON);
}

void PtySession::HangUp() {
  close(master_);
  // poll skips a negative descriptor and read fails on it at once, so Pump still collects error
  // output after the hang-up.
  master_ = -1;
}

bool PtySession::Stopped() const {
  std::ifstream stat("/proc/" + std::to_string(program_) + "/stat");
  std::string line;
  std::getline(stat, line);
  // pid (name) state ...; the name may hold blanks and parentheses.
  std::size_t name_end = line.rfind(')');
  // The state letter stands two places after the last parenthesis: "42 (a) b) T 1" gives T. A
  // process that is gone leaves the line empty, which counts as not stopped.
  return name_end != std::string::npos && line.size() > name_end + 2 && line[name_end + 2] == 'T';
}

bool PtySession::WaitForStop(int timeout_ms) {
  return WaitFor([&] { return Stopped(); }, timeout_ms);
}

// libvterm calls Reply before vterm_keyboard_key returns, so captured_ is complete by then and the
// program never sees the probe.
std::string PtySession::KeyBytes(int key) {
  capturing_ = true;
  captured_.clear();
  vterm_keyboard_key(vterm_, static_cast<VTermKey>(key), VTERM_MOD_NONE);
  capturing_ = false;
  return captured_;
}

bool PtySession::ApplicationCursorKeys() {
  // In normal mode the same key gives ESC [ A.
  return KeyBytes(VTERM_KEY_UP) == "\x1bOA";
}

bool PtySession::ApplicationKeypad() {
  // In numeric mode the key gives a plain 0.
  return KeyBytes(VTERM_KEY_KP_0) == "\x1bOp";
}

// Replays the whole output: ESC [ > 1 u adds one, ESC [ < u takes one away but never below zero,
// and the query ESC [ ? u changes nothing. A sequence still cut off at the end of the output is
// skipped.
int PtySession::KittyFlagsPushed() const {
  int pushed = 0;
  for (std::size_t at = output_.find("\x1b["); at != std::string::npos;
       at = output_.find("\x1b[", at + 1)) {
    std::size_t end = output_.find_first_not_of("0123456789", at + 3);
    if (at + 2 >= output_.size() || end == std::string::npos || output_[end] != 'u') continue;
    if (output_[at + 2] == '>') ++pushed;
    if (output_[at + 2] == '<') pushed = std::max(0, pushed - 1);
  }
  return pushed;
}

bool PtySession::Win32InputMode() const {
  std::size_t set = output_.rfind("\x1b[?9001h");
  std::size_t reset = output_.rfind("\x1b[?9001l");
  // On when the last set comes after the last reset; a mode never named counts as off.
  return set != std::string::npos && (reset == std::string::npos || reset < set);
}

bool PtySession::MouseSgr() const {
  std::size_t on = output_.rfind("\x1b[?1006h");
  std::size_t off = output_.rfind("\x1b[?1006l");
  return on != std::string::npos && (off == std::string::npos || off < on);
}

void PtySession::Click(int column, int row, int button) {
  // Button events carry no position of their own, so the pointer is moved first.
  vterm_mouse_move(vterm_, row - 1, column - 1, VTERM_MOD_NONE);
  vterm_mouse_button(vterm_, button, true, VTERM_MOD_NONE);
  // The wheel has no release.
  if (button < 4) vterm_mouse_button(vterm_, button, false, VTERM_MOD_NONE);
}

void PtySession::Resize(int columns, int rows) {
  winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  vterm_set_size(vterm_, rows, columns);
  // Changing the kernel's window size sends SIGWINCH to the foreground group; the emulator's grid
  // has to be given the same size separately.
  ioctl(master_, TIOCSWINSZ, &size);
}

std::string PtySession::TextAt(int column, int row, int length) const {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, c - 1}, &cell);
    // A cell never written holds 0 and reads as a blank, so the text keeps one character for it.
    // Combining marks after the first character are left out.
    AppendUtf8(text, cell.chars[0] == 0 ? U' ' : cell.chars[0]);
  }
  return text;
}

bool PtySession::ScreenContains(std::string_view utf8) const {
  // Rows are joined by line breaks, so text that wraps from one row to the next is not found.
  return ScreenDump().find(utf8) != std::string::npos;
}

std::string PtySession::ScreenDump() const {
  int rows = 0;
  int columns = 0;
  vterm_get_size(vterm_, &rows, &columns);
  std::string dump;
  for (int row = 1; row <= rows; ++row) dump += TextAt(1, row, columns) + "\n";
  return dump;
}

CellColors PtySession::ColorsAt(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  CellColors colors;
  // The default flags are read first because the conversion to RGB clears them.
  colors.default_fg = VTERM_COLOR_IS_DEFAULT_FG(&cell.fg);
  colors.default_bg = VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
  vterm_screen_convert_color_to_rgb(screen_, &cell.fg);
  vterm_screen_convert_color_to_rgb(screen_, &cell.bg);
  colors.fg =
      static_cast<std::uint32_t>(cell.fg.rgb.red << 16 | cell.fg.rgb.green << 8 | cell.fg.rgb.blue);
  colors.bg =
      static_cast<std::uint32_t>(cell.bg.rgb.red << 16 | cell.bg.rgb.green << 8 | cell.bg.rgb.blue);
  colors.bold = cell.attrs.bold != 0;
  colors.reverse = cell.attrs.reverse != 0;
  colors.blink = cell.attrs.blink != 0;
  return colors;
}

std::pair<int, int> PtySession::Cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  // libvterm counts from 0 and puts the row first; its row 0, column 4 becomes {5, 1}.
  return {position.col + 1, position.row + 1};
}

termios PtySession::ModesNow() const {
  termios modes{};
  // Works after the program's end too, since the session keeps its own slave descriptor open.
  tcgetattr(slave_, &modes);
  return modes;
}

}  // namespace zifra::test
