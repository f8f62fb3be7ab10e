/*
 * Sends one more line through a PrinterFdWriter into a pipe already full, on a virtual clock, and
 * checks that it gives up with a write fault and detaches.
 */
#include "platform/host/printer/fd_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/host/host_test_support.h"

namespace zifra::platform::host {
namespace {

using test::VirtualTime;

TEST(PrinterFdWriterTest, ADestinationThatTakesNothingFailsTheWriteAfterTheBusyTimeOut) {
  PrinterWaits waits{
      .wait = [](int fd, short events,
                 int timeout_ms) { return VirtualTime::Poll(fd, events, timeout_ms) > 0; },
      .key_waiting = [] { return false; },
      .now_ms = VirtualTime::Now};
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
  test::FillPipe(ends[1]);
  PrinterFdWriter writer(waits);
  writer.Attach(ends[1]);
  VirtualTime::now_ms = 0;
  EXPECT_EQ(writer.Send("Zeile\r\n", true, false), PrinterFdWriter::kWriteFault);
  // The clock was set to 0 just before the send, so its reading is the time spent waiting.
  EXPECT_EQ(VirtualTime::now_ms, waits.timeout_ms);
  EXPECT_FALSE(writer.Attached());
  close(ends[0]);
}

}  // namespace
}  // namespace zifra::platform::host
