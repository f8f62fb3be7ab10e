/*
 * Writes to a descriptor with a limit on how long it may accept nothing, rather than on the whole
 * write. The variant for blocking descriptors switches the mode around the same loop. The two
 * helpers at the end ask whether a descriptor is writable now and open its terminal a second time.
 */
#include "platform/host/terminal/bounded_write.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>

namespace zifra::platform::host {
bool WriteWithin(int fd, const char* bytes, std::size_t size, int stall_ms,
                 const PollClock& clock) {
  std::int64_t give_up = clock.now_ms() + stall_ms;
  while (size > 0) {
    ssize_t written = write(fd, bytes, size);
    if (written > 0) {
      bytes += written;
      size -= static_cast<std::size_t>(written);
      // Progress renews the allowance, so a slow but steady terminal may take far longer than
      // stall_ms in total.
      give_up = clock.now_ms() + stall_ms;
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written == 0 || errno != EAGAIN) return false;
    std::int64_t left = give_up - clock.now_ms();
    if (left <= 0) return false;
    if (clock.poll_ms(fd, POLLOUT, static_cast<int>(left)) < 0 && errno != EINTR) return false;
  }
  return true;
}

bool WriteWithinEvenIfBlocking(int fd, const char* bytes, std::size_t size, int stall_ms,
                               const PollClock& clock) {
  int flags = fcntl(fd, F_GETFL);
  bool blocking = flags >= 0 && (flags & O_NONBLOCK) == 0;
  // The flag belongs to the open file description, so whoever shares it sees the change until the
  // flags are put back below.
  if (blocking) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  bool written = WriteWithin(fd, bytes, size, stall_ms, clock);
  if (blocking) fcntl(fd, F_SETFL, flags);
  return written;
}

bool TakesBytes(int fd) {
  pollfd ready{fd, POLLOUT, 0};
  return poll(&ready, 1, 0) > 0 && (ready.revents & POLLOUT) != 0;
}

int OpenNonBlocking(int fd) {
  std::array<char, 256> path{};
  if (ttyname_r(fd, path.data(), path.size()) != 0) return -1;
  return open(path.data(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

}  // namespace zifra::platform::host
