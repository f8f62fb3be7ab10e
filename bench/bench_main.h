// What every benchmark does around its measuring: take the program's path from the command line,
// and quit the program the way a user does at the end.
#pragma once

#include "e2e/pty_session.h"

namespace zifra::bench {

// Runs run with the program's path, the one argument; its result is the exit code.
int BenchMain(int argc, char** argv, int (*run)(const char* binary));

// Alt-X and "j" from the desktop; true when the program ended with exit code 0.
bool QuitProgram(test::PtySession& session);

}  // namespace zifra::bench
