// The terminal the program runs on: raw mode and the alternate screen, output in whole writes,
// waiting for input or a resize without spinning, and the way back to the shell.
#pragma once

#include <termios.h>

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/machine/clock.h"
#include "platform/host/terminal/capabilities.h"

namespace zifra::platform::host {

class Terminal {
 public:
  // Pre: both descriptors are terminals and stay open.
  Terminal(int input_fd, int output_fd);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Takes the terminal over; false when its modes cannot be read or set. Measures the widths of
  // the glyphs of uncertain width on the way, waiting for the terminal's answers once.
  bool Enter();
  // Gives the terminal back (modes, normal screen, cursor), then writes `after` into the normal
  // screen; a terminal that stopped reading holds it up for a bounded time only. Does nothing
  // the second time.
  void Leave(std::string_view after = {});

  // Switches on the kitty keyboard protocol's full key reports (press, repeat and release of
  // every key, modifiers included, with the physical key and the text) in place of
  // win32-input-mode; every way out switches them off again. Does nothing the second time.
  void EnableKittyKeyboard();
  // The terminal sends win32-input-mode's reports, releases among them: the way out waits for
  // those it made before it took in the switch-off.
  void SendsWin32Input();

  // A window smaller than the PC's screen is asked once to become large enough (XTWINOPS 8);
  // true when it followed within wait_ms. Then every way out asks for the old size again, and a
  // continue after a stop for the larger one. A terminal that does not follow is left as it is.
  bool AskForScreenSize(int wait_ms, const PollClock& clock = HostPollClock());

  // Whether Enter asks for the mouse (on unless told otherwise). Pre: before Enter.
  void UseMouse(bool on) { mouse_ = on; }

  int InputFd() const { return input_fd_; }
  // The codes whose glyphs the terminal was measured to draw in one cell.
  const std::bitset<256>& OneCellGlyphs() const { return one_cell_; }
  TerminalSize Size() const;
  // Writes all bytes, in one write where the terminal takes them at once. False when the
  // terminal took nothing for a while and the rest was dropped; until it takes bytes again,
  // later writes are dropped at once. Dropped too while the program, stopped and continued in
  // the background, has given the terminal to the shell.
  bool Write(std::string_view bytes);

  struct Wake {
    bool input = false;
    // The size may have changed, or the program was continued after a stop: the terminal shows
    // what the screen is no longer known to be.
    bool resized = false;
    bool other = false;
  };
  // Waits up to timeout_ms (-1: without limit) for input, a change of the terminal's size or a
  // continue, and for events on one other descriptor when it is not -1 (Wake::other).
  Wake Wait(int timeout_ms, int other_fd = -1, short other_events = 0);
  // What input there is; when the terminal has gone away the program ends by SIGHUP.
  // Pre: Wait reported input.
  std::string Read();

 private:
  void TakeWidthAnswers();
  std::string RestoreModes() const;
  // The alternate screen and the modes of keys, mouse and paste, without the keyboard protocols.
  std::string ScreenModes() const;
  std::string EnterModes() const;
  // Waits for a size change alone, leaving input to be read later.
  bool WaitForResize(int timeout_ms, const PollClock& clock);

  int input_fd_;
  int output_fd_;
  // The terminal opened again, non-blocking, for writes that must not hang; else output_fd_.
  int write_fd_;
  bool stalled_ = false;
  int wake_pipe_[2] = {-1, -1};
  termios saved_{};
  bool entered_ = false;
  bool kitty_ = false;
  bool win32_input_ = false;
  // The size asked for and the one to give back, once the window has followed.
  bool size_asked_ = false;
  std::optional<TerminalSize> grown_;
  TerminalSize old_size_;
  bool mouse_ = true;
  std::bitset<256> one_cell_;
  // Input that came with the answers at start, not yet read.
  std::string pending_input_;
  // Position reports of the measuring that did not come in time and may still come.
  int owed_reports_ = 0;
};

}  // namespace zifra::platform::host
