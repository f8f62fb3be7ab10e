// The clocks run on time without any input: the program sleeps until the second changes and
// must wake for it.
#include <gtest/gtest.h>
#include <time.h>

#include <string>

#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"

namespace zifra::test {
namespace {

// Well after the change of the second and well before the next one.
constexpr int kIntoTheSecondMs = 200;

std::string LocalClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  char text[9];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

// Reads the terminal until kIntoTheSecondMs into the next second.
void WaitIntoNextSecond(PtySession& session) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  int ms = static_cast<int>(now.tv_nsec / 1'000'000);
  session.WaitFor([] { return false; }, 1000 - ms + kIntoTheSecondMs);
}

void ExpectTicks(PtySession& session, int column, int row) {
  for (int tick = 0; tick < 2; ++tick) {
    WaitIntoNextSecond(session);
    std::string shown = session.TextAt(column, row, 8);
    EXPECT_EQ(shown, LocalClock()) << "tick " << tick;
  }
}

TEST(ClockEndToEnd, TheMenuBarClockShowsEachSecondWithoutInput) {
  PtySession session(ZIFRA_BINARY, Size(80, 25));
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  ExpectTicks(session, 72, 1);
}

TEST(ClockEndToEnd, TheSystemInformationClockShowsEachSecondWithoutInput) {
  PtySession session(ZIFRA_BINARY, Size(80, 25));
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  session.Type("\x1b[B");
  ASSERT_TRUE(WaitUntilSettled(session));
  session.Type("\r");
  ASSERT_TRUE(
      session.WaitFor([&] { return session.ScreenContains("CMOS Informationen..."); }, kStepMs));
  ASSERT_TRUE(WaitUntilSettled(session));
  session.Type("s");
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("[    OK    ]"); }, kStepMs))
      << session.ScreenDump();
  ExpectTicks(session, 68, 10);
}

}  // namespace
}  // namespace zifra::test
