/*
 * Collects terminal input until a device attributes reply appears in it, the deadline passes or
 * the descriptor gives no more. One loop does the waiting and the searching; the discarding
 * variant runs that loop and drops its result.
 */
#include "platform/host/terminal/answer_wait.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <string>

namespace zifra::platform::host {
namespace {

// Whether seen holds ESC [ ? then digits and semicolons ended by c.
bool HoldsDeviceAttributes(std::string_view seen) {
  for (std::size_t start = seen.find("\x1b[?"); start != std::string_view::npos;
       start = seen.find("\x1b[?", start + 1)) {
    std::size_t end = seen.find_first_not_of("0123456789;", start + 3);
    if (end != std::string_view::npos && seen[end] == 'c') return true;
  }
  return false;
}

}  // namespace

AnswerRead ReadThroughDeviceAttributes(int fd, int timeout_ms, const PollClock& clock) {
  std::int64_t deadline = clock.now_ms() + timeout_ms;
  // What was searched before holds no answer: only the tail can hold the start of one.
  constexpr std::size_t kKept = 64;
  AnswerRead read_so_far;
  std::string& seen = read_so_far.bytes;
  std::size_t tail = 0;
  while (!HoldsDeviceAttributes(std::string_view(seen).substr(tail))) {
    std::int64_t left = deadline - clock.now_ms();
    if (left <= 0 || clock.poll_ms(fd, POLLIN, static_cast<int>(left)) <= 0) return read_so_far;
    std::array<char, 256> bytes{};
    ssize_t count = read(fd, bytes.data(), bytes.size());
    // Neither error means the terminal is gone, so the loop polls again with what is left of the
    // same deadline.
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (count <= 0) return read_so_far;
    // Taken before the append, so the next search covers the last 64 old bytes and the new ones:
    // with 300 bytes seen it starts at 236.
    if (seen.size() > kKept) tail = seen.size() - kKept;
    seen.append(bytes.data(), static_cast<std::size_t>(count));
  }
  read_so_far.answered = true;
  return read_so_far;
}

void DiscardUntilDeviceAttributes(int fd, int timeout_ms, const PollClock& clock) {
  ReadThroughDeviceAttributes(fd, timeout_ms, clock);
}

}  // namespace zifra::platform::host
