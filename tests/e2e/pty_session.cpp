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

namespace zifra::test {
namespace {

std::int64_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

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

// Terminal replies (none are expected) go back to the program as a terminal would send them.
void SendBack(const char* bytes, size_t length, void* user) {
  int master = *static_cast<int*>(user);
  [[maybe_unused]] ssize_t ignored = write(master, bytes, length);
}

[[noreturn]] void StartChild(const std::string& binary, const PtySession::Options& options,
                             int slave, int error_write) {
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  dup2(error_write, STDERR_FILENO);
  for (const auto& [name, value] : options.environment) {
    if (value.empty()) {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
  _exit(127);
}

}  // namespace

PtySession::PtySession(const std::string& binary, const Options& options) {
  winsize size{static_cast<unsigned short>(options.rows),
               static_cast<unsigned short>(options.columns), 0, 0};
  openpty(&master_, &slave_, nullptr, nullptr, &size);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  tcgetattr(slave_, &modes_before_);
  int error_pipe[2];
  pipe2(error_pipe, O_CLOEXEC);
  child_ = fork();
  if (child_ == 0) StartChild(binary, options, slave_, error_pipe[1]);
  close(error_pipe[1]);
  error_pipe_ = error_pipe[0];
  fcntl(master_, F_SETFL, O_NONBLOCK);
  fcntl(error_pipe_, F_SETFL, O_NONBLOCK);
  vterm_ = vterm_new(options.rows, options.columns);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, SendBack, &master_);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

PtySession::~PtySession() {
  if (!exited_ && child_ > 0) {
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  vterm_free(vterm_);
  close(master_);
  close(slave_);
  close(error_pipe_);
}

bool PtySession::Pump(int timeout_ms) {
  std::array<pollfd, 2> fds = {{{master_, POLLIN, 0}, {error_pipe_, POLLIN, 0}}};
  if (poll(fds.data(), fds.size(), timeout_ms) <= 0) return false;
  std::array<char, 65536> bytes{};
  bool got = false;
  ssize_t count = 0;
  while ((count = read(master_, bytes.data(), bytes.size())) > 0) {
    vterm_input_write(vterm_, bytes.data(), static_cast<size_t>(count));
    bytes_read_ += static_cast<std::uint64_t>(count);
    got = true;
  }
  while ((count = read(error_pipe_, bytes.data(), bytes.size())) > 0) {
    error_output_.append(bytes.data(), static_cast<std::size_t>(count));
  }
  return got;
}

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

void PtySession::Resize(int columns, int rows) {
  winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  vterm_set_size(vterm_, rows, columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

std::string PtySession::TextAt(int column, int row, int length) const {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, c - 1}, &cell);
    AppendUtf8(text, cell.chars[0] == 0 ? U' ' : cell.chars[0]);
  }
  return text;
}

bool PtySession::ScreenContains(std::string_view utf8) const {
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
  return {position.col + 1, position.row + 1};
}

termios PtySession::ModesNow() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  return modes;
}

}  // namespace zifra::test
