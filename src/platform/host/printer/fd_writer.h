// Printer bytes to a descriptor opened without blocking (a device, a FIFO, a file or a command's
// pipe): a write that cannot go on waits in poll beside the keyboard, and only whole lines go
// out in a list, so that an abort leaves no half line where the destination takes lines whole.
#pragma once

#include <string>
#include <string_view>

#include "platform/host/printer/waits.h"

namespace zifra::platform::host {

class PrinterFdWriter {
 public:
  static constexpr int kWriteFault = 160;

  explicit PrinterFdWriter(const PrinterWaits& waits) : waits_(waits) {}
  ~PrinterFdWriter() { Close(); }
  PrinterFdWriter(const PrinterFdWriter&) = delete;
  PrinterFdWriter& operator=(const PrinterFdWriter&) = delete;

  // Takes the descriptor over, closing the one before.
  void Attach(int fd);
  bool Attached() const { return fd_ >= 0; }
  // Forgets what has not gone out and closes the descriptor.
  void Close();
  // Forgets what has not gone out.
  void Drop() { kept_.clear(); }

  // Takes bytes and sends what may go: everything, or with lines_only up to the last line end
  // (LF or FF); the rest waits for the next call. 0 when that went out; with stop_for_key,
  // kHeldForKey when a key came while the destination held the bytes up (they stay kept); else
  // kWriteFault, after which the descriptor is closed and the kept bytes are gone.
  int Send(std::string_view bytes, bool lines_only, bool stop_for_key);

 private:
  int Fail();

  const PrinterWaits& waits_;
  int fd_ = -1;
  std::string kept_;
};

}  // namespace zifra::platform::host
