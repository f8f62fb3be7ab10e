// Signal handling for the terminal: every signal that would end the program gives the terminal
// back first, a stop gives it back and a continue takes it over again, and a resize or a
// continue wakes the waiting program through a self-pipe to draw the screen anew.
#pragma once

#include <signal.h>
#include <termios.h>

#include <string_view>

namespace zifra::platform::host {

struct SignalTerminal {
  int input_fd = -1;
  // Where the handlers write, for a bounded time only, so that a terminal that stopped reading
  // cannot hold a dying program.
  int output_fd = -1;
  int wake_fd = -1;
  termios saved{};
  termios raw{};
};

// Installs the handlers, on a stack of their own and with every handled signal held back while
// one runs. From then on every signal whose default ends the process writes `leave`, sets
// the saved modes and ends the kept child groups before it takes its course; SIGPIPE and SIGXFSZ
// are ignored, so that a broken pipe or a file too large is a failed write; SIGTSTP gives the
// terminal back and stops, SIGCONT sets the raw modes and writes `enter` again; SIGWINCH and
// SIGCONT write a byte to wake_fd. A signal that was ignored when the program started stays
// ignored. Pre: leave and enter are at most 127 bytes; the descriptors stay open.
void ArmSignalRestore(const SignalTerminal& terminal, std::string_view leave,
                      std::string_view enter);

// Replaces the bytes the handlers write; a signal meanwhile finds the old or the new ones.
// Pre: both are at most 127 bytes.
void UpdateSignalRestore(std::string_view leave, std::string_view enter);

// The terminal is given back in the ordinary way: the signals' earlier actions return. True when
// the program still had the terminal, false when a stop had given it back.
bool DisarmSignalRestore();

// A stop gave the terminal back and it is not yet taken over again: the program, continued in
// the background, must leave the shell's screen alone.
bool TerminalLentOut();

// Holds the handled signals back for its lifetime, so that no handler runs in between.
class HandledSignalsHeld {
 public:
  HandledSignalsHeld();
  ~HandledSignalsHeld();
  HandledSignalsHeld(const HandledSignalsHeld&) = delete;
  HandledSignalsHeld& operator=(const HandledSignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace zifra::platform::host
