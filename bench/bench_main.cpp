/*
 * Wraps a benchmark's own run function in the argument check, and ends a session by keystrokes,
 * judged by the exit status.
 */
#include "bench/bench_main.h"

#include <sys/wait.h>

#include <cstdio>

namespace zifra::bench {

int BenchMain(int argc, char** argv, int (*run)(const char* binary)) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PATH-TO-ZIFRA\n", argv[0]);
    return 2;
  }
  return run(argv[1]);
}

bool QuitProgram(test::PtySession& session) {
  session.Type("\x1bx");
  session.WaitFor([&] { return session.ScreenContains(" Beenden "); }, 2000);
  // Typed even if the wait above ran out; the exit status decides.
  session.Type("j");
  std::optional<int> status = session.WaitForExit(5000);
  bool clean = status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  std::printf("quit: %s\n", clean ? "exit code 0" : "did not end cleanly");
  return clean;
}

}  // namespace zifra::bench
