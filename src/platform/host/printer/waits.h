// How the printer waits when its destination holds the bytes up: the screen is shown and the
// keyboard read meanwhile, and a destination that takes nothing for the time-out fails.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/host/machine/clock.h"

namespace zifra::platform::host {

struct PrinterWaits {
  // Waits up to timeout_ms for events on fd (-1: on none); true when fd has them.
  std::function<bool(int fd, short events, int timeout_ms)> wait;
  // Whether a key has been typed.
  std::function<bool()> key_waiting;
  // The time the waits run by.
  std::function<std::int64_t()> now_ms = MonotonicMs;
  // As long as a printer BIOS waits for a busy printer.
  int timeout_ms = 10'000;
};

}  // namespace zifra::platform::host
