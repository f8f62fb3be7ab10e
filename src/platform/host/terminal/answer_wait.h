// The terminal's answer to a question asked on the way out: everything the terminal sent before
// it is read and thrown away, so that none of it reaches the shell.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/machine/clock.h"

namespace zifra::platform::host {

// Primary device attributes: every terminal that speaks the kitty keyboard protocol answers it.
inline constexpr std::string_view kDeviceAttributesQuery = "\x1b[c";
// Long enough for the round trip of a slow remote link.
inline constexpr int kAnswerWaitMs = 1000;

// What the terminal sent up to and with its answer to kDeviceAttributesQuery; answered is false
// when timeout_ms passed or the terminal went away before it.
struct AnswerRead {
  std::string bytes;
  bool answered = false;
};
AnswerRead ReadThroughDeviceAttributes(int fd, int timeout_ms,
                                       const PollClock& clock = HostPollClock());

// Reads fd until the answer to kDeviceAttributesQuery has come, the terminal has gone away or
// timeout_ms has passed, and drops what it read.
void DiscardUntilDeviceAttributes(int fd, int timeout_ms, const PollClock& clock = HostPollClock());

}  // namespace zifra::platform::host
