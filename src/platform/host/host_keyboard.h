// The BIOS keyboard service on the terminal: reads and decodes input, sleeping in poll() while
// nothing arrives, switches the kitty keyboard protocol on when the terminal answers for it, and
// keeps the keyboard status bytes from the richest source there is.
#pragma once

#include "platform/devices.h"
#include "platform/host/host_display.h"
#include "platform/host/key_decoder.h"
#include "platform/host/terminal.h"

namespace zifra::platform::host {

class HostKeyboard final : public Keyboard {
 public:
  HostKeyboard(Terminal& terminal, HostDisplay& display, Layout layout, int escape_timeout_ms);

  // When no key waits, sleeps until input comes, the second changes or 50 ms have passed.
  bool KeyPending(bool may_sleep) override;
  std::uint16_t ReadKey() override;
  // On a Linux virtual console from the console's own state, else from what the input told.
  std::uint8_t ShiftFlags() override;
  std::uint8_t ExtendedShiftFlags() override;

  // Waits up to timeout_ms for events on another descriptor (-1: on none), taking the keys that
  // arrive meanwhile; true when the descriptor has them. For a printer that makes the program wait.
  bool WaitBeside(int fd, short events, int timeout_ms);

 private:
  // Waits up to timeout_ms (-1: without limit) and takes what arrived.
  void Pump(int timeout_ms);
  void Take(const Terminal::Wake& wake);
  // How long a key-pending test may sleep, shortened to a waiting Esc's deadline.
  int PendingSliceMs() const;
  // Until a waiting Esc's deadline; -1 when nothing waits.
  int DecoderWaitMs() const;

  Terminal& terminal_;
  HostDisplay& display_;
  KeyDecoder decoder_;
  bool console_;
};

}  // namespace zifra::platform::host
