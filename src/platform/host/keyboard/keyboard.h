// The BIOS keyboard service on the terminal: reads and decodes input (keys and mouse reports),
// sleeping in poll() while nothing arrives, switches the kitty keyboard protocol on when the
// terminal answers for it, tells the terminal when win32-input-mode's reports come, and keeps the
// keyboard status bytes from the richest source there is.
#pragma once

#include <functional>
#include <optional>

#include "platform/devices.h"
#include "platform/host/keyboard/decoder.h"
#include "platform/host/keyboard/linux_console.h"
#include "platform/host/machine/clock.h"
#include "platform/host/terminal/display.h"
#include "platform/host/terminal/terminal.h"

namespace zifra::platform::host {

class HostKeyboard final : public Keyboard {
 public:
  // The Linux console's own keyboard state now; an empty function where the terminal is no such
  // console.
  using ConsoleSource = std::function<std::optional<ConsoleKeyboard>()>;

  HostKeyboard(Terminal& terminal, HostDisplay& display, HostClock& clock, Layout layout,
               int escape_timeout_ms);
  HostKeyboard(Terminal& terminal, HostDisplay& display, HostClock& clock, Layout layout,
               int escape_timeout_ms, ConsoleSource console);

  // When no key waits, sleeps until input comes or something else can change what is shown.
  bool KeyPending(bool may_sleep) override;
  InputEvent ReadInput() override;
  const InputEvent* NextInput() override { return decoder_.NextInput(); }
  // On a Linux virtual console from the console's own state, else from what the input told.
  std::uint8_t ShiftFlags() override;
  std::uint8_t ExtendedShiftFlags() override;
  // The terminal says it is the Linux console without being one here (a remote login from it):
  // its keys decode as the console's, without its shift state.
  void UseLinuxConsoleKeys();

  // Waits up to timeout_ms for events on another descriptor (-1: on none), taking the keys that
  // arrive meanwhile; true when the descriptor has them. For a printer that makes the program wait.
  bool WaitBeside(int fd, short events, int timeout_ms);

 private:
  // Waits up to timeout_ms (-1: without limit) and takes what arrived.
  void Pump(int timeout_ms);
  void Take(const Terminal::Wake& wake);
  // Until a waiting Esc's deadline; -1 when nothing waits.
  int DecoderWaitMs() const;
  std::optional<ConsoleKeyboard> ReadConsole();

  Terminal& terminal_;
  HostDisplay& display_;
  HostClock& clock_;
  KeyDecoder decoder_;
  ConsoleSource console_;
  // The console's states change without input: a program that reads them polls.
  bool console_read_since_test_ = false;
  // When the program last drew (a test that must not sleep) or took a key.
  std::int64_t work_ms_ = 0;
};

}  // namespace zifra::platform::host
