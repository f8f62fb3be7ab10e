/*
 * Checks that the wait for a terminal's device attributes swallows the input up to and including
 * the answer, and ends at once when it is there or at the time-out when it is not. A non-blocking
 * pipe plays the terminal and a virtual clock counts the waiting.
 */
#include "platform/host/terminal/answer_wait.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/host/host_test_support.h"

namespace zifra::platform::host {
namespace {

using test::VirtualTime;

constexpr PollClock kVirtualClock{VirtualTime::Now, VirtualTime::Poll};

// Takes the byte it finds. On an empty non-blocking pipe read fails instead of hanging.
bool Unread(int fd) {
  char byte = 0;
  return read(fd, &byte, 1) == 1;
}

TEST(AnswerWaitTest, WhatCameBeforeTheAnswerIsDroppedAndTheWaitEndsWithIt) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
  std::string before = "\x1b[?1;2u\x1b[57441;2u";
  std::string answer = "\x1b[?62;22c";
  ASSERT_EQ(write(ends[1], (before + answer).data(), before.size() + answer.size()),
            static_cast<ssize_t>(before.size() + answer.size()));
  VirtualTime::now_ms = 0;
  DiscardUntilDeviceAttributes(ends[0], kAnswerWaitMs, kVirtualClock);
  EXPECT_EQ(VirtualTime::now_ms, 0) << "no wait once the answer is there";
  EXPECT_FALSE(Unread(ends[0]));

  // No answer: the whole time-out, and not a moment longer.
  ASSERT_EQ(write(ends[1], before.data(), before.size()), static_cast<ssize_t>(before.size()));
  DiscardUntilDeviceAttributes(ends[0], kAnswerWaitMs, kVirtualClock);
  EXPECT_EQ(VirtualTime::now_ms, kAnswerWaitMs);
  EXPECT_FALSE(Unread(ends[0]));
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
}  // namespace zifra::platform::host
