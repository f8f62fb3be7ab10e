#include "bench/quiet_answer.h"

#include "bench/process_stats.h"
#include "e2e/desktop_waits.h"

namespace zifra::bench {
namespace {

// Longer than the short sleep a flush after drawing may take: a key typed in it would be dropped.
constexpr double kQuietSeconds = 0.06;

// Keeps the clock's change of the second out of the measured window.
void AwayFromTheSecond(test::PtySession& session) {
  if (MsIntoSecond() < 800) return;
  session.WaitFor([] { return false; }, 1000 - MsIntoSecond() + 30);
}

}  // namespace

QuietAnswer TypeUntilQuiet(test::PtySession& session, const char* bytes) {
  AwayFromTheSecond(session);
  long writes_before = WriteCalls(session.Pid());
  std::uint64_t before = session.BytesRead();
  std::uint64_t seen = before;
  double sent = MonotonicSeconds();
  double last = sent;
  session.Type(bytes);
  session.WaitFor(
      [&] {
        if (session.BytesRead() != seen) {
          seen = session.BytesRead();
          last = MonotonicSeconds();
        }
        return seen != before && MonotonicSeconds() - last >= kQuietSeconds;
      },
      test::kStepMs);
  QuietAnswer answer;
  answer.bytes = seen - before;
  if (seen != before) answer.latency_ms = (last - sent) * 1000;
  answer.write_calls = WriteCalls(session.Pid()) - writes_before;
  return answer;
}

}  // namespace zifra::bench
