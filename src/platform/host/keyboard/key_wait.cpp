#include "platform/host/keyboard/key_wait.h"

#include <algorithm>

namespace zifra::platform::host {

int PendingSleepMs(const WaitFacts& facts) {
  // Rounded up, so that the wake-up never comes before the second has changed.
  std::int64_t sleep = 1000 - facts.wall_ms % 1000;
  if (facts.second_read && *facts.second_read < facts.wall_ms / 1000) sleep = 0;
  bool settling = facts.monotonic_ms - facts.work_ms < kSettlingMs && !facts.second_read;
  if (facts.polled_states || settling) {
    sleep = std::min<std::int64_t>(sleep, kShortSliceMs);
  }
  if (facts.esc_deadline_ms) {
    sleep = std::min(sleep, std::max<std::int64_t>(0, *facts.esc_deadline_ms - facts.monotonic_ms));
  }
  return static_cast<int>(sleep);
}

}  // namespace zifra::platform::host
