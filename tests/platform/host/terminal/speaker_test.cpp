/*
 * Checks that a tone becomes a terminal bell and a pause: a HostSpeaker writes to a pseudo
 * terminal, while a recording clock notes the requested waits instead of sleeping.
 */
#include "platform/host/terminal/speaker.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/host/host_test_support.h"

namespace zifra::platform::host {
namespace {

struct RecordingClock final : Clock {
  LocalTime Now() override { return LocalTime{}; }
  void Sleep(int milliseconds) override { sleeps.push_back(milliseconds); }
  std::vector<int> sleeps;
};

TEST(HostSpeakerTest, TonesRingTheBellOnceShortClicksAreSilentBothWaitTheirTime) {
  test::PtyPair pty;
  Terminal terminal(pty.Slave(), pty.Slave());
  RecordingClock clock;
  HostSpeaker speaker(terminal, clock);
  speaker.Tone(1840, 50);
  EXPECT_EQ(pty.Drain(), "\a");
  speaker.Tone(300, 10);
  EXPECT_EQ(pty.Drain(), "\a");
  speaker.Tone(1000, 9);
  // 10 ms still rings and 9 ms does not, yet both are waited for. Silence adds neither a byte nor
  // a wait.
  EXPECT_EQ(pty.Drain(), "");
  speaker.Silence();
  EXPECT_EQ(pty.Drain(), "");
  EXPECT_EQ(clock.sleeps, (std::vector<int>{50, 10, 9}));
}

}  // namespace
}  // namespace zifra::platform::host
