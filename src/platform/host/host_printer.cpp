/*
 * Sends bytes to a printer device or file that is opened on first use and kept open between
 * writes. Write and Status both go through Open, and a failed write closes the descriptor so that
 * the next call opens it again. WriteControl works apart from this, on a parallel port descriptor
 * of its own that lasts for one call.
 */
#include "platform/host/host_printer.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace zifra::platform::host {

std::string PrinterDestination(std::string_view configured,
                               const std::function<bool(const std::string&)>& exists) {
  if (!configured.empty()) return std::string(configured);
  for (const char* device : {"/dev/usb/lp0", "/dev/lp0"}) {
    if (exists(device)) return device;
  }
  return {};
}

std::string ParallelPortOf(std::string_view destination) {
  constexpr std::string_view kLp = "/dev/lp";
  // "/dev/usb/lp0" fails this test, and "/dev/lp" without a number fails the one below.
  if (!destination.starts_with(kLp)) return {};
  std::string_view number = destination.substr(kLp.size());
  if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return {};
  return "/dev/parport" + std::string(number);
}

HostPrinter::~HostPrinter() {
  Close();
}

bool HostPrinter::Open() {
  if (fd_ >= 0) return true;
  if (destination_.empty()) return false;
  int flags = O_WRONLY | O_APPEND | O_CLOEXEC;
  // A file is created when it does not exist yet, a missing device is not.
  if (!destination_.starts_with("/dev/")) flags |= O_CREAT;
  fd_ = open(destination_.c_str(), flags, 0644);
  return fd_ >= 0;
}

void HostPrinter::Close() {
  if (fd_ >= 0) close(fd_);
  // -1 marks the port as closed, which makes Close repeatable and lets Open try again.
  fd_ = -1;
}

int HostPrinter::Write(std::string_view bytes) {
  if (!Open()) return kWriteFault;
  while (!bytes.empty()) {
    ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // Try afresh next time: the printer may have been switched on or reconnected.
      Close();
      return kWriteFault;
    }
    // write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

std::uint8_t HostPrinter::Status() {
  // Asking for the status really opens the destination, and so can create an output file.
  return Open() ? kReady : kNotReady;
}

void HostPrinter::WriteControl(std::uint8_t value) {
  std::string port = ParallelPortOf(destination_);
  if (port.empty()) return;
  int fd = open(port.c_str(), O_RDWR | O_CLOEXEC);
  // Without the parallel port driver the reset pulse is skipped.
  if (fd < 0) return;
  // The driver accepts a control write only from a descriptor that has claimed the port.
  if (ioctl(fd, PPCLAIM) == 0) {
    unsigned char control = value;
    ioctl(fd, PPWCONTROL, &control);
    ioctl(fd, PPRELEASE);
  }
  close(fd);
}

}  // namespace zifra::platform::host
