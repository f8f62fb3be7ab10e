// One terminal emulator on the private X server or Wayland compositor, running the built program:
// started once, its window found and focused, the program's terminal device and exit status read
// from a private folder.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/x11/display_server.h"

namespace zifra::test {

class TerminalSession {
 public:
  // command: the terminal's own arguments, ending where the command it runs follows.
  TerminalSession(DisplayServer& server, const std::string& folder,
                  std::vector<std::string> command, const Environment& environment);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  bool Usable() const { return why_not_.empty(); }
  const std::string& WhyNot() const { return why_not_; }
  unsigned long Window() const { return window_; }
  // The program's terminal device, written by the shell that starts it.
  const std::string& Tty() const { return tty_; }
  // Writes to the terminal as the program would.
  bool WriteToTerminal(const std::string& bytes) const;
  // The program's exit status, once it has ended.
  std::optional<int> ExitStatus() const;
  // The input the program left unread for the shell after it ended; nullopt while the shell has
  // not read it yet (about half a second after the end).
  std::optional<std::string> LeftForTheShell() const;
  // What the terminal wrote on its standard error, for failure messages.
  std::string ErrorOutput() const;

 private:
  DisplayServer& server_;
  std::string folder_;
  std::string why_not_;
  std::string tty_;
  unsigned long window_ = 0;
  pid_t terminal_ = -1;
};

}  // namespace zifra::test
