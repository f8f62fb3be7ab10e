/*
 * Reads the wall clock into local calendar fields and suspends the caller for a given number of
 * milliseconds.
 */
#include "platform/host/host_clock.h"

#include <time.h>

#include <cerrno>

namespace zifra::platform::host {

LocalTime HostClock::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // tm counts years from 1900 and months from 0. Nanoseconds become hundredths: 987,654,321 gives
  // 98.
  return LocalTime{local.tm_year + 1900,
                   local.tm_mon + 1,
                   local.tm_mday,
                   local.tm_hour,
                   local.tm_min,
                   local.tm_sec,
                   static_cast<int>(now.tv_nsec / 10'000'000),
                   local.tm_wday};
}

void HostClock::Sleep(int milliseconds) {
  if (milliseconds <= 0) return;
  // 1500 ms splits into 1 s and 500,000,000 ns, because nanosleep rejects a full second in the
  // nanosecond field.
  timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000};
  // A signal (a resize) must not cut the wait short.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace zifra::platform::host
