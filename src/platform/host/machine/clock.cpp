/*
 * Reads the host's clocks through clock_gettime and waits through poll and nanosleep. HostClock
 * keeps two things between calls: the local time of the last second it converted, reused while the
 * second stays the same, and the second last read, which TakeSecondRead hands out once and clears.
 * The free functions keep no state.
 */
#include "platform/host/machine/clock.h"

#include <poll.h>
#include <time.h>

#include <cerrno>
#include <utility>

namespace zifra::platform::host {
namespace {

std::int64_t ClockMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace

std::int64_t MonotonicMs() {
  return ClockMs(CLOCK_MONOTONIC);
}

std::int64_t WallMs() {
  return ClockMs(CLOCK_REALTIME);
}

PollClock HostPollClock() {
  return {MonotonicMs, [](int fd, short events, int timeout_ms) {
            pollfd wanted{fd, events, 0};
            return poll(&wanted, 1, timeout_ms);
          }};
}

LocalTime HostClock::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  if (now.tv_sec != converted_second_) {
    tm local{};
    localtime_r(&now.tv_sec, &local);
    converted_ = LocalTime{local.tm_year + 1900,
                           local.tm_mon + 1,
                           local.tm_mday,
                           local.tm_hour,
                           local.tm_min,
                           local.tm_sec,
                           0,
                           local.tm_wday};
    converted_second_ = now.tv_sec;
  }
  // Noted on a reused conversion too, since the caller has seen this second either way.
  second_read_ = now.tv_sec;
  LocalTime time = converted_;
  time.hundredths = static_cast<int>(now.tv_nsec / 10'000'000);
  return time;
}

std::optional<std::int64_t> HostClock::TakeSecondRead() {
  return std::exchange(second_read_, std::nullopt);
}

void HostClock::Sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  // 1500 ms becomes 1 s and 500,000,000 ns, as tv_nsec must stay below a full second.
  timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000};
  // A signal (a resize) must not cut the wait short.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace zifra::platform::host
