// LPT1 on Linux: raw bytes to a printer device or appended to a file, a BIOS-like status byte, and
// the control register through the parallel port driver where there is one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/devices.h"

namespace zifra::platform::host {

// Where LPT1's bytes go: the configured destination (ZIFRA_LPT1) when there is one, else the first
// of /dev/usb/lp0 and /dev/lp0 that exists; empty when there is none.
std::string PrinterDestination(std::string_view configured,
                               const std::function<bool(const std::string&)>& exists);

// The parallel port driver's device behind a destination (/dev/lp1 gives /dev/parport1); empty
// for USB printers and files, which have no control register.
std::string ParallelPortOf(std::string_view destination);

class HostPrinter final : public PrinterPort {
 public:
  static constexpr std::uint8_t kReady = 0x90;     // not busy, selected
  static constexpr std::uint8_t kNotReady = 0x48;  // no acknowledge, I/O error
  static constexpr int kWriteFault = 160;

  explicit HostPrinter(std::string destination) : destination_(std::move(destination)) {}
  ~HostPrinter() override;
  HostPrinter(const HostPrinter&) = delete;
  HostPrinter& operator=(const HostPrinter&) = delete;

  int Write(std::string_view bytes) override;
  // Not ready when the destination cannot be opened for writing.
  std::uint8_t Status() override;
  void WriteControl(std::uint8_t value) override;

 private:
  bool Open();
  void Close();

  std::string destination_;
  int fd_ = -1;
};

}  // namespace zifra::platform::host
