// The built program in a pseudo-terminal, its output read back by libvterm, for the end-to-end
// tests and the idle benchmark.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace zifra::test {

struct CellColors {
  std::uint32_t fg = 0;  // 0xRRGGBB
  std::uint32_t bg = 0;
  bool default_fg = false;
  bool default_bg = false;
  bool bold = false;
  bool reverse = false;
  bool blink = false;
};

class PtySession {
 public:
  struct Options {
    int columns = 80;
    int rows = 25;
    // Set in the program's environment; an empty value unsets the variable.
    std::vector<std::pair<std::string, std::string>> environment = {
        {"TERM", "xterm-256color"}, {"COLORTERM", "truecolor"}, {"NO_COLOR", ""}};
    // Given to the program after its name.
    std::vector<std::string> arguments;
    // The program's working directory; empty: the test's own.
    std::string directory;
    // Run as a shell runs a job: in a process group of its own in the foreground, with a parent
    // in the same session, so that a stop really stops it.
    bool as_job = false;
    // Started with SIGHUP ignored, as nohup starts a program: a hang-up reaches it only as the
    // end of its input.
    bool ignore_hangup = false;
  };

  PtySession(const std::string& binary, const Options& options);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Reads the program's output until ready() holds or timeout_ms have passed.
  bool WaitFor(const std::function<bool()>& ready, int timeout_ms);
  bool WaitForText(int column, int row, std::string_view utf8, int timeout_ms);
  // Waits for the program to end; its wait status, or nothing when it is still running.
  std::optional<int> WaitForExit(int timeout_ms);

  void Type(std::string_view bytes);
  void Resize(int columns, int rows);
  // Writes to the terminal from the program's side, as the shell does while the job is stopped.
  void WriteAsShell(std::string_view bytes);
  // Stops and starts the terminal's output, as Scroll Lock does: the program's writes wait.
  void SuspendOutput(bool suspended);
  // Closes the terminal's master side, as an emulator that is closed or an SSH connection that
  // drops: the terminal hangs up.
  void HangUp();

  // The screen as the terminal shows it; 1-based cells.
  std::string TextAt(int column, int row, int length) const;
  bool ScreenContains(std::string_view utf8) const;
  std::string ScreenDump() const;
  CellColors ColorsAt(int column, int row) const;
  std::pair<int, int> Cursor() const;  // column, row

  pid_t Pid() const { return program_; }
  // The program is stopped (by a signal).
  bool Stopped() const;
  bool WaitForStop(int timeout_ms);
  // The terminal's modes before the program started and now.
  const termios& ModesBefore() const { return modes_before_; }
  termios ModesNow() const;
  std::uint64_t BytesRead() const { return bytes_read_; }
  // Every byte the program wrote, for what the screen no longer shows.
  const std::string& Output() const { return output_; }

  // The terminal's modes as the emulator keeps them.
  bool AlternateScreen() const { return alternate_screen_; }
  bool CursorVisible() const { return cursor_visible_; }
  bool ApplicationCursorKeys();
  bool ApplicationKeypad();
  // Kitty keyboard flags pushed and not yet popped.
  int KittyFlagsPushed() const;
  // Windows Terminal's win32-input-mode set and not reset since.
  bool Win32InputMode() const;
  // The mouse reports asked for: 0 none, 1 presses and releases, 2 with drags, 3 all motion; and
  // whether the last word on the SGR form (mode 1006) switched it on.
  int MouseReporting() const { return mouse_reporting_; }
  bool MouseSgr() const;
  // A click (button 1 left, 3 right) or a wheel notch (4 up, 5 down) at a 1-based cell, sent as
  // the emulator reports it; nothing where the program did not ask for the mouse.
  void Click(int column, int row, int button = 1);
  const std::string& ErrorOutput() const { return error_output_; }

 private:
  // Takes what output arrives within timeout_ms; false when nothing came.
  bool Pump(int timeout_ms);
  // What the emulator sends for a key, captured instead of sent to the program.
  std::string KeyBytes(int key);
  // The emulator's callbacks.
  struct Callbacks;

  int master_ = -1;
  int slave_ = -1;
  int error_pipe_ = -1;
  pid_t child_ = -1;
  pid_t program_ = -1;
  bool exited_ = false;
  termios modes_before_{};
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  std::uint64_t bytes_read_ = 0;
  std::string output_;
  bool alternate_screen_ = false;
  bool cursor_visible_ = true;
  int mouse_reporting_ = 0;
  bool capturing_ = false;
  std::string captured_;
  std::string error_output_;
};

}  // namespace zifra::test
