// The keyboard viewer on a real Linux virtual console: the console tells its lock states only
// when asked, so the viewer must ask often enough to show a change soon.
#include <gtest/gtest.h>
#include <linux/kd.h>
#include <time.h>

#include <chrono>
#include <functional>
#include <string_view>
#include <thread>

#include "e2e/console/vt_session.h"

namespace zifra::test {
namespace {

using Clock = std::chrono::steady_clock;

// The viewer's Caps Lock state, " Ein " or " Aus ", at this 0-based cell of the 80x25 screen.
constexpr int kCapsColumn = 35;
constexpr int kCapsRow = 15;

bool Shows(const VtSession& session, std::u32string_view text) {
  VtSession::Cells cells = session.Read();
  if (cells.columns < 80 || cells.rows < 25) return false;
  int left = (cells.columns - 80) / 2 + kCapsColumn;
  int top = (cells.rows - 25) / 2 + kCapsRow;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto position = cells.CharAt(left + static_cast<int>(i), top);
    if (!session.GlyphsAt(position).contains(text[i])) return false;
  }
  return true;
}

bool WaitFor(const std::function<bool()>& ready, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  while (!ready()) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

int MsIntoSecond() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int>(now.tv_nsec / 1'000'000);
}

TEST(ConsoleKeyboardViewer, CapsLockSwitchedOnShowsWithinASliceNotAtTheNextSecond) {
  VtSession session;
  if (!session.Usable()) GTEST_SKIP() << "real-console test skipped: " << session.WhyNot();
  ASSERT_TRUE(session.Start(ZIFRA_BINARY));
  // The program takes keys once its clock runs; F7 until the viewer shows the lock states.
  ASSERT_TRUE(WaitFor(
      [&] {
        if (!session.Type("\x1b[18~")) return true;
        return WaitFor([&] { return Shows(session, U" Aus "); }, std::chrono::milliseconds(500));
      },
      std::chrono::seconds(10)));
  if (!Shows(session, U" Aus ")) GTEST_SKIP() << "the kernel refuses TIOCSTI";
  // Early in a second, so that a sleep until the next second would be seen.
  while (MsIntoSecond() >= 200) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  auto switched = Clock::now();
  ASSERT_TRUE(session.SetLockFlags(LED_CAP));
  bool shown = WaitFor([&] { return Shows(session, U" Ein "); }, std::chrono::seconds(2));
  auto shown_after = Clock::now() - switched;
  session.SetLockFlags(0);
  ASSERT_TRUE(shown);
  EXPECT_LT(shown_after, std::chrono::milliseconds(300)) << "a slice of 50 ms, not the second";
}

}  // namespace
}  // namespace zifra::test
