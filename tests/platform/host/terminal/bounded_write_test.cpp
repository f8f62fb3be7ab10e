#include "platform/host/terminal/bounded_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/host/host_test_support.h"

namespace zifra::platform::host {
namespace {

using test::VirtualTime;

constexpr PollClock kVirtualClock{VirtualTime::Now, VirtualTime::Poll};

// The reader of a pipe that takes a page each time the writer waits.
int slow_reader = -1;
int TakeAPageAndWait(int fd, short events, int timeout_ms) {
  char page[4096];
  if (read(slow_reader, page, sizeof page) <= 0) return -1;
  VirtualTime::now_ms += 1500;
  return VirtualTime::Poll(fd, events, timeout_ms);
}

TEST(BoundedWriteTest, AWriteGivesUpOnlyWhenNothingWentOutForTheStallTime) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
  test::FillPipe(ends[1]);
  VirtualTime::now_ms = 0;
  EXPECT_FALSE(WriteWithin(ends[1], "x", 1, kTerminalStallMs, kVirtualClock));
  EXPECT_EQ(VirtualTime::now_ms, kTerminalStallMs);

  // A page taken every 1.5 s: slow, but never stalled for 2 s.
  slow_reader = ends[0];
  std::string pages(3 * 4096, 'x');
  VirtualTime::now_ms = 0;
  EXPECT_TRUE(WriteWithin(ends[1], pages.data(), pages.size(), kTerminalStallMs,
                          PollClock{VirtualTime::Now, TakeAPageAndWait}));
  EXPECT_GT(VirtualTime::now_ms, kTerminalStallMs);
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
}  // namespace zifra::platform::host
