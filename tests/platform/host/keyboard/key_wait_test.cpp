/*
 * Checks how long PendingSleepMs lets the program sleep while it waits for a key. The rows of one
 * table are turned into WaitFacts on two fixed clock values, so the expected sleeps are exact
 * numbers. The answer is the shortest wait that applies: the rest of the second, the time to the
 * Esc deadline, or a 50 ms slice.
 */
#include "platform/host/keyboard/key_wait.h"

#include <gtest/gtest.h>

namespace zifra::platform::host {
namespace {

// A fake wall clock at 12:00:00 of some day plus a few milliseconds; the monotonic clock stands
// at 5000 ms.
constexpr std::int64_t kNoon = 1'766'491'200'000;
constexpr std::int64_t kMonotonic = 5000;
constexpr std::optional<std::int64_t> kNone;

TEST(KeyWaitTest, SleepsUntilTheNextThingThatCanChangeTheScreen) {
  struct Case {
    const char* what;
    int ms_into_second;
    // Relative to the second at noon, and to the monotonic clock.
    std::optional<std::int64_t> second_read, esc_in_ms;
    // Sets an upper limit of 50 ms: 100 ms into the second the sleep is 50, but at 980 the second
    // ends first and it is 20.
    bool polled_states;
    // Since the program last drew or took a key.
    std::int64_t since_work_ms;
    int sleep_ms;
  };
  for (const Case& c : {
           Case{"right after the second changed", 0, kNone, kNone, false, 5000, 1000},
           Case{"in the middle of the second", 400, kNone, kNone, false, 5000, 600},
           Case{"just before the change", 999, kNone, kNone, false, 5000, 1},
           Case{"the clock read in this second", 300, 0, kNone, false, 5000, 700},
           Case{"the second changed after the program read it", 2, -1, kNone, false, 5000, 0},
           Case{"a waiting Esc comes first", 100, kNone, 25, false, 5000, 25},
           Case{"an Esc deadline already passed", 100, kNone, -3, false, 5000, 0},
           Case{"the second comes before the Esc deadline", 990, kNone, 25, false, 5000, 10},
           Case{"the console states were read", 100, kNone, kNone, true, 5000, 50},
           Case{"the console states and the clock were read", 100, 0, kNone, true, 5000, 50},
           Case{"the console states, the second near", 980, kNone, kNone, true, 5000, 20},
           Case{"settling after drawing", 100, kNone, kNone, false, 100, 50},
           Case{"settling in a loop that follows the clock", 100, 0, kNone, false, 100, 900},
           Case{"settled a while after drawing", 100, kNone, kNone, false, 250, 900},
       }) {
    WaitFacts facts;
    facts.wall_ms = kNoon + c.ms_into_second;
    // Whole seconds, unlike the other facts. An offset of -1 names the second before noon, so at 2
    // ms past noon the time read is stale and the sleep is 0.
    if (c.second_read) facts.second_read = kNoon / 1000 + *c.second_read;
    facts.monotonic_ms = kMonotonic;
    if (c.esc_in_ms) facts.esc_deadline_ms = kMonotonic + *c.esc_in_ms;
    facts.polled_states = c.polled_states;
    // 100 gives work_ms 4900 and a 50 ms sleep; 250 gives 4750, which counts as settled, and the
    // sleep lasts the remaining 900 ms.
    facts.work_ms = kMonotonic - c.since_work_ms;
    EXPECT_EQ(PendingSleepMs(facts), c.sleep_ms) << c.what;
  }
}

}  // namespace
}  // namespace zifra::platform::host
