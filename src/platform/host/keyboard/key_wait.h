// How long a key-pending test may sleep when no key waits: until the next thing that can change
// what the program shows without a key, so that an idle program wakes once a second.
#pragma once

#include <cstdint>
#include <optional>

namespace zifra::platform::host {

// The short sleep where a change may come sooner than the next second.
inline constexpr int kShortSliceMs = 50;

struct WaitFacts {
  // The wall clock in milliseconds since the epoch: the program shows its seconds.
  std::int64_t wall_ms = 0;
  // The wall-clock second the program read since its last key-pending test, if it read one.
  std::optional<std::int64_t> second_read;
  // The monotonic clock, and when a waiting Esc becomes the Esc key on it.
  std::int64_t monotonic_ms = 0;
  std::optional<std::int64_t> esc_deadline_ms;
  // The program has read keyboard states that the terminal does not report as input (the Linux
  // console's shift and lock states) since its last key-pending test.
  bool polled_states = false;
  // When the program last drew or took a key, on the monotonic clock. Shortly after, a test may
  // be one of the flushes that drop keys typed while a screen is drawn: each must go by in a
  // slice, or it would drop a key typed long after the screen was shown.
  std::int64_t work_ms = 0;
};

// How long after drawing or a key the program is taken to be settling.
inline constexpr int kSettlingMs = 250;

// Milliseconds, 0 to 1000: the next change of the second, a waiting Esc's deadline or a short
// slice (while the program reads polled states, or settles without following the clock),
// whichever comes first; 0 when the second has changed since the program read it.
int PendingSleepMs(const WaitFacts& facts);

}  // namespace zifra::platform::host
