#include "printing/printer_stream.h"

#include <cstdint>

#include "platform/platform.h"
#include "toolkit/key_codes.h"
#include "toolkit/keys.h"

namespace zifra::printing {
namespace {

using platform::PrinterPort;

constexpr std::uint8_t kNotReadyBit = 0x40;
// The control register as the BIOS leaves it: printer selected, initialise line inactive. The
// port cannot be read back through the device, and nothing else in the program writes it.
constexpr std::uint8_t kControlIdle = 0x0C;
// Initialise is active while this bit is 0.
constexpr std::uint8_t kInitialiseBit = 0x04;

int io_result = 0;
bool abortable = false;
bool aborted = false;

void TakeKey() {
  if (toolkit::GetKey() != toolkit::keys::kEsc) return;
  ResetPrinter();
  aborted = true;
}

}  // namespace

void OpenPrinterStream() {
  io_result = 0;
  abortable = false;
  aborted = false;
}

void PrinterWrite(std::string_view bytes) {
  if (io_result != 0 || aborted) return;
  int result = platform::ThePrinter().Write(bytes);
  while (result == PrinterPort::kHeldForKey) {
    TakeKey();
    if (aborted) return;
    result = platform::ThePrinter().Write({});
  }
  io_result = result;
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

void BeginList(bool can_abort) {
  abortable = can_abort;
  aborted = false;
  platform::PresentScreen();
  platform::ThePrinter().BeginList(can_abort);
}

void LookAtTypedKey() {
  if (abortable && !aborted && platform::KeyPressedWhileWorking()) TakeKey();
}

bool ListAborted() {
  return aborted;
}

void EndList(bool complete) {
  int result = platform::ThePrinter().EndList(complete);
  if (io_result == 0) io_result = result;
  abortable = false;
  aborted = false;
}

}  // namespace zifra::printing
