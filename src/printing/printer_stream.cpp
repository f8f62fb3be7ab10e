#include "printing/printer_stream.h"

#include <cstdint>

#include "platform/platform.h"

namespace zifra::printing {
namespace {

constexpr std::uint8_t kNotReadyBit = 0x40;
// The control register as the BIOS leaves it: printer selected, initialise line inactive. The
// port cannot be read back through the device, and nothing else in the program writes it.
constexpr std::uint8_t kControlIdle = 0x0C;
// Initialise is active while this bit is 0.
constexpr std::uint8_t kInitialiseBit = 0x04;

int io_result = 0;

}  // namespace

void OpenPrinterStream() {
  io_result = 0;
}

void PrinterWrite(std::string_view bytes) {
  if (io_result != 0) return;
  io_result = platform::ThePrinter().Write(bytes);
}

int PrinterIoResult() {
  int result = io_result;
  io_result = 0;
  return result;
}

bool PrinterReady() {
  return (platform::ThePrinter().Status() & kNotReadyBit) == 0;
}

void ResetPrinter() {
  platform::ThePrinter().WriteControl(kControlIdle & ~kInitialiseBit);
  platform::Delay(1);
  platform::ThePrinter().WriteControl(kControlIdle);
}

}  // namespace zifra::printing
