/*
 * Compares HostClock with the system clocks: Now against the local calendar time, and Sleep
 * against elapsed monotonic time. Since the second can change between two readings, the first test
 * takes a reference before and after and only compares when both agree.
 */
#include "platform/host/machine/clock.h"

#include <gtest/gtest.h>
#include <time.h>

namespace zifra::platform::host {
namespace {

// time() may read a coarser clock that lags the one the program reads by a tick.
time_t RealSecond() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec;
}

TEST(HostClockTest, NowIsTheLocalTime) {
  HostClock clock;
  for (int attempt = 0; attempt < 3; ++attempt) {
    time_t before = RealSecond();
    LocalTime now = clock.Now();
    if (RealSecond() != before) continue;  // the second changed in between: ask again
    tm local{};
    localtime_r(&before, &local);
    EXPECT_EQ(now.year, local.tm_year + 1900);
    EXPECT_EQ(now.month, local.tm_mon + 1);
    EXPECT_EQ(now.day, local.tm_mday);
    EXPECT_EQ(now.hour, local.tm_hour);
    EXPECT_EQ(now.minute, local.tm_min);
    EXPECT_EQ(now.second, local.tm_sec);
    EXPECT_EQ(now.weekday, local.tm_wday);
    // There is no second reading to compare hundredths with, so only their range is checked.
    EXPECT_GE(now.hundredths, 0);
    EXPECT_LE(now.hundredths, 99);
    return;
  }
  FAIL() << "the second kept changing";
}

TEST(HostClockTest, SleepWaitsAtLeastTheTime) {
  HostClock clock;
  timespec start{};
  timespec end{};
  // The monotonic clock does not jump when the system time is set.
  clock_gettime(CLOCK_MONOTONIC, &start);
  clock.Sleep(30);
  clock_gettime(CLOCK_MONOTONIC, &end);
  // The nanosecond part may be negative: from 1.99 s to 2.02 s it is 1000 - 970 = 30 ms.
  double elapsed_ms = static_cast<double>(end.tv_sec - start.tv_sec) * 1e3 +
                      static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e6;
  EXPECT_GE(elapsed_ms, 30.0);
}

}  // namespace
}  // namespace zifra::platform::host
