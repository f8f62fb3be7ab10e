// Runs the program on the Linux terminal: answers --help and --version without it, else checks
// that there is one, installs the host devices, takes the terminal over and gives it back on
// every way out.
#pragma once

namespace zifra::platform::host {

// Pre: program ends through platform::Exit. Returns only after --help or --version (0, or 1 when
// standard output fails) or when the terminal cannot be used (1 and a message on stderr).
int Run(int argc, char** argv, void (*program)());

}  // namespace zifra::platform::host
