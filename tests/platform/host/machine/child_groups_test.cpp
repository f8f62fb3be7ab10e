#include "platform/host/machine/child_groups.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace zifra::platform::host {
namespace {

// A clock that moves only when the ending waits; each wait takes a real millisecond, so that a
// killed process has the time to die.
std::int64_t virtual_ms = 0;
PollClock VirtualClock() {
  return {[] { return virtual_ms; },
          [](int, short, int timeout_ms) {
            virtual_ms += timeout_ms;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return 0;
          }};
}

// A group of its own running script, led by a child of this program.
pid_t StartGroup(const char* script) {
  AdoptOrphans();
  pid_t leader = fork();
  if (leader == 0) {
    setpgid(0, 0);
    execl("/bin/sh", "sh", "-c", script, static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(leader, leader);
  // The shell has set its trap once it has started the sleep.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  KeepUntilProgramEnds(leader);
  return leader;
}

TEST(ChildGroupsTest, AGroupHasItsGraceToEndOnSigtermThenIsKilled) {
  struct Case {
    const char* script;
    bool obeys;
  };
  for (const Case& c : {Case{"exec sleep 300", true}, Case{"trap '' TERM; sleep 300", false}}) {
    pid_t leader = StartGroup(c.script);
    virtual_ms = 1000;
    EndKeptGroups(VirtualClock());
    std::int64_t took = virtual_ms - 1000;
    EXPECT_EQ(kill(-leader, 0), -1) << c.script << ": the group is gone, its leader reaped";
    if (c.obeys) {
      EXPECT_LT(took, kGroupGraceMs) << c.script;
    } else {
      EXPECT_GE(took, kGroupGraceMs) << c.script;
      EXPECT_LE(took, kGroupGraceMs + 100 + 5) << c.script;
    }
  }
}

}  // namespace
}  // namespace zifra::platform::host
