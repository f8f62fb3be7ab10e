// What the program sends for a key: typed into the session, read until the screen is quiet.
#pragma once

#include <cstdint>

#include "e2e/pty_session.h"

namespace zifra::bench {

struct QuietAnswer {
  std::uint64_t bytes = 0;  // what came after the key
  double latency_ms = -1;   // from the key to the last byte; -1 when nothing came
  long write_calls = 0;
};

// Types bytes away from the clock's change of the second and waits until nothing more comes.
QuietAnswer TypeUntilQuiet(test::PtySession& session, const char* bytes);

}  // namespace zifra::bench
