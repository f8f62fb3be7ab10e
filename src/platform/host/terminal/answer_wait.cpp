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

void DiscardUntilDeviceAttributes(int fd, int timeout_ms, const PollClock& clock) {
  std::int64_t deadline = clock.now_ms() + timeout_ms;
  // Only the tail can hold the start of an answer still coming.
  constexpr std::size_t kKept = 64;
  std::string seen;
  while (!HoldsDeviceAttributes(seen)) {
    std::int64_t left = deadline - clock.now_ms();
    if (left <= 0 || clock.poll_ms(fd, POLLIN, static_cast<int>(left)) <= 0) return;
    std::array<char, 256> bytes{};
    ssize_t count = read(fd, bytes.data(), bytes.size());
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (count <= 0) return;
    if (seen.size() > kKept) seen.erase(0, seen.size() - kKept);
    seen.append(bytes.data(), static_cast<std::size_t>(count));
  }
}

}  // namespace zifra::platform::host
