// The terminal emulators of the suite: how each is started so that the program gets every key
// it can send, and how its screen is read back.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "e2e/x11/display_server.h"
#include "e2e/x11/screen_readers.h"
#include "e2e/x11/terminal_session.h"

namespace zifra::test {

enum class TerminalKind { kXterm, kKitty, kVte, kAlacritty, kFoot };

struct RunningTerminal {
  std::unique_ptr<TerminalSession> session;
  std::unique_ptr<ScreenReader> reader;
};

const char* TerminalName(TerminalKind kind);
// The private X server, or for foot the Wayland compositor.
std::unique_ptr<DisplayServer> StartDisplayServer(TerminalKind kind);
// Writes the terminal's configuration into folder and starts it there with the program.
RunningTerminal StartTerminal(TerminalKind kind, DisplayServer& server, const std::string& folder);
// The terminal tells held modifiers and lock states (the kitty keyboard protocol).
bool ReportsLiveStates(TerminalKind kind);

}  // namespace zifra::test
