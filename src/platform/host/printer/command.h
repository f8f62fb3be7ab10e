// A command that printed lists are piped into: run by the shell with its standard input from a
// pipe and its output thrown away (it must not write over the screen), in a process group of its
// own, so that ending it ends whatever it started. That group ends with the program at the latest.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/host/printer/waits.h"

namespace zifra::platform::host {

class PrinterCommand {
 public:
  PrinterCommand() = default;
  ~PrinterCommand() { Kill(); }
  PrinterCommand(const PrinterCommand&) = delete;
  PrinterCommand& operator=(const PrinterCommand&) = delete;

  // Starts the command; the write end of its input, which never blocks, or -1 when it cannot be
  // started.
  int Start(const std::string& command);
  bool Running() const { return pid_ > 0; }
  // Waits, in the printer's way, for the command to end after its input was closed; true when it
  // ended with success. One that is still running at the time-out is ended and has failed.
  bool Finish(const PrinterWaits& waits);
  // Ends the command and all it started at once.
  void Kill();

 private:
  pid_t pid_ = -1;
};

}  // namespace zifra::platform::host
