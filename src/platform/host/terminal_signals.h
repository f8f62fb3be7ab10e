// Signal handling for the terminal: the terminal is given back on every deadly signal, and a
// resize wakes the waiting program through a self-pipe.
#pragma once

#include <termios.h>

#include <string_view>

namespace zifra::platform::host {

// Installs the handlers. From then on SIGTERM, SIGHUP, SIGQUIT, SIGINT and the crash signals
// write `restore` to output_fd and set `saved` on input_fd before the signal takes its default
// course; SIGWINCH writes a byte to wake_fd.
// Pre: restore is at most 127 bytes; the descriptors stay open.
void ArmSignalRestore(int input_fd, int output_fd, const termios& saved, std::string_view restore,
                      int wake_fd);

// Replaces the bytes the handlers write; a signal meanwhile finds the old or the new ones.
// Pre: restore is at most 127 bytes.
void UpdateSignalRestore(std::string_view restore);

// The terminal has been given back in the ordinary way: the signals' earlier actions return.
void DisarmSignalRestore();

}  // namespace zifra::platform::host
