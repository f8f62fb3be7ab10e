// LPT1 on Linux: the raw bytes to a printer device, a file, a FIFO or a command, or each list
// rendered as PDF into a file of its own or sent to CUPS as one job; a BIOS-like status byte, and
// the control register through the parallel port driver where there is one. No destination can
// hang the program: opening never blocks, and a write that cannot go on waits beside the
// keyboard up to the time-out.
#pragma once

#include <string>
#include <string_view>

#include "platform/devices.h"
#include "platform/host/printer/command.h"
#include "platform/host/printer/destination.h"
#include "platform/host/printer/fd_writer.h"
#include "platform/host/printer/pdf_files.h"
#include "platform/host/printer/printout_services.h"
#include "platform/host/printer/waits.h"

namespace zifra::platform::host {

class HostPrinter final : public PrinterPort {
 public:
  static constexpr std::uint8_t kReady = 0x90;     // not busy, selected
  static constexpr std::uint8_t kNotReady = 0x48;  // no acknowledge, I/O error
  static constexpr int kWriteFault = PrinterFdWriter::kWriteFault;

  HostPrinter(std::string_view destination, PrinterWaits waits, PrintoutServices printout);
  HostPrinter(const HostPrinter&) = delete;
  HostPrinter& operator=(const HostPrinter&) = delete;

  int Write(std::string_view bytes) override;
  // Not ready when the destination cannot be opened for writing, a PDF cannot be created there,
  // the CUPS destination does not take jobs, or PDF and CUPS printing are not available.
  std::uint8_t Status() override;
  void WriteControl(std::uint8_t value) override;
  void BeginList(bool abortable) override;
  int EndList(bool complete) override;
  std::string ListFile() override { return list_file_; }

 private:
  bool OpenRaw();
  int SendRaw(std::string_view bytes);
  int EndRaw(bool complete);
  int SendPiped(std::string_view bytes);
  int EndPiped(bool complete);
  int SavePdf();
  int SendToCups();
  bool PrintoutAvailable() const;

  PrinterTarget target_;
  PrinterWaits waits_;
  PrintoutServices printout_;
  PrinterFdWriter writer_{waits_};
  PrinterCommand command_;
  // The bytes of the list to come or under way, where a list becomes a job.
  std::string job_;
  bool in_list_ = false;
  bool abortable_ = false;
  std::string list_file_;
};

}  // namespace zifra::platform::host
