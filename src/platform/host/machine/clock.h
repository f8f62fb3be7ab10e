// Date, time and waiting on the host: local time, and sleeping without spinning.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/devices.h"

namespace zifra::platform::host {

// Milliseconds on the clock that only goes forward, and on the wall clock since the epoch.
std::int64_t MonotonicMs();
std::int64_t WallMs();

// The time a wait on a descriptor runs by: the monotonic clock and poll, or a test's clock that
// moves its own time when waited on. The host's is async-signal-safe.
struct PollClock {
  std::int64_t (*now_ms)();
  // Waits up to timeout_ms for events on fd (-1: on none); as poll answers.
  int (*poll_ms)(int fd, short events, int timeout_ms);
};
PollClock HostPollClock();

class HostClock final : public Clock {
 public:
  LocalTime Now() override;
  void Sleep(int milliseconds) override;

  // The latest wall-clock second (since the epoch) that the program read since the last call,
  // if it read any: a wait must not sleep past a change of the second it has not seen.
  std::optional<std::int64_t> TakeSecondRead();

 private:
  std::optional<std::int64_t> second_read_;
  // The local time of the last second asked for: polling loops ask many times a second.
  long converted_second_ = -1;
  LocalTime converted_;
};

}  // namespace zifra::platform::host
