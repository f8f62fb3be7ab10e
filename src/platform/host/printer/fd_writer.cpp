#include "platform/host/printer/fd_writer.h"

#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/devices.h"

namespace zifra::platform::host {
namespace {

// A device without poll support reports itself writable while it refuses bytes; then the wait
// is this long instead.
constexpr int kRetryMs = 20;

// A broken pipe or a file grown past its limit is a failed write, never the end of the program:
// the signals such a write raises are held back and taken here.
ssize_t WriteQuietly(int fd, const char* data, std::size_t size) {
  sigset_t quiet, before;
  sigemptyset(&quiet);
  sigaddset(&quiet, SIGPIPE);
  sigaddset(&quiet, SIGXFSZ);
  pthread_sigmask(SIG_BLOCK, &quiet, &before);
  ssize_t written = write(fd, data, size);
  int error = errno;
  if (written < 0 && (error == EPIPE || error == EFBIG)) {
    timespec none{};
    while (sigtimedwait(&quiet, nullptr, &none) > 0) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  errno = error;
  return written;
}

std::size_t LineEnd(std::string_view bytes) {
  std::size_t last = bytes.find_last_of("\n\f");
  return last == std::string_view::npos ? 0 : last + 1;
}

// At most PIPE_BUF bytes of whole lines where there are any: a pipe or FIFO then takes them
// whole or not at all.
std::size_t Chunk(std::string_view bytes) {
  if (bytes.size() <= PIPE_BUF) return bytes.size();
  std::size_t lines = LineEnd(bytes.substr(0, PIPE_BUF));
  return lines > 0 ? lines : PIPE_BUF;
}

int MsUntil(std::int64_t deadline_ms, std::int64_t now_ms) {
  return static_cast<int>(std::max<std::int64_t>(0, deadline_ms - now_ms));
}

}  // namespace

void PrinterFdWriter::Attach(int fd) {
  Close();
  fd_ = fd;
}

void PrinterFdWriter::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  kept_.clear();
}

int PrinterFdWriter::Fail() {
  // Try afresh next time: the printer may have been switched on or reconnected.
  Close();
  return kWriteFault;
}

int PrinterFdWriter::Send(std::string_view bytes, bool lines_only, bool stop_for_key) {
  if (fd_ < 0) return kWriteFault;
  kept_.append(bytes);
  std::size_t goal = lines_only ? LineEnd(kept_) : kept_.size();
  std::int64_t deadline = waits_.now_ms() + waits_.timeout_ms;
  bool said_writable = false;
  while (goal > 0) {
    ssize_t written =
        WriteQuietly(fd_, kept_.data(), Chunk(std::string_view(kept_).substr(0, goal)));
    if (written > 0) {
      auto taken = static_cast<std::size_t>(written);
      kept_.erase(0, taken);
      goal -= taken;
      deadline = waits_.now_ms() + waits_.timeout_ms;
      said_writable = false;
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return Fail();
    if (stop_for_key && waits_.key_waiting()) return PrinterPort::kHeldForKey;
    int left = MsUntil(deadline, waits_.now_ms());
    if (left == 0) return Fail();
    said_writable = said_writable ? waits_.wait(-1, 0, std::min(left, kRetryMs))
                                  : waits_.wait(fd_, POLLOUT, left);
  }
  return 0;
}

}  // namespace zifra::platform::host
