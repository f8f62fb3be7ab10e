// Writing to a terminal that may stop taking bytes (a hung emulator, Scroll Lock, a stopped
// flow): no write waits for it without end. Safe to call from a signal handler.
#pragma once

#include <cstddef>

#include "platform/host/machine/clock.h"

namespace zifra::platform::host {

// How long a terminal may take no byte at all before a write gives up on it.
inline constexpr int kTerminalStallMs = 2000;

// Writes all bytes to fd unless the terminal takes nothing for stall_ms; true when all went out.
// Pre: fd is non-blocking, or a blocking write is acceptable.
bool WriteWithin(int fd, const char* bytes, std::size_t size, int stall_ms,
                 const PollClock& clock = HostPollClock());

// WriteWithin on a descriptor that may be blocking: for the write it is made non-blocking, then
// set back. For the way out, where the terminal could not be opened again.
bool WriteWithinEvenIfBlocking(int fd, const char* bytes, std::size_t size, int stall_ms,
                               const PollClock& clock = HostPollClock());

// True when fd would take a byte now.
bool TakesBytes(int fd);

// A descriptor of its own for the terminal behind fd, opened non-blocking, so that writes can be
// bounded without changing the blocking mode of the descriptor that the shell shares; -1 when
// the terminal cannot be opened again.
int OpenNonBlocking(int fd);

}  // namespace zifra::platform::host
