/*
 * Feeds terminal input to a key decoder and hands out the finished keys, waiting in the terminal
 * while there are none. KeyPending, ReadKey and WaitBeside all end in Take, which handles a
 * resize, new bytes and an expired Esc in one place. The decoder's deadline limits how long each
 * wait may last. On a Linux console the shift state is read from the console itself, with the
 * decoder as the fallback.
 */
#include "platform/host/host_keyboard.h"

#include <time.h>

#include <algorithm>

#include "platform/host/host_keyboard_console.h"

namespace zifra::platform::host {
namespace {

constexpr int kMaxSliceMs = 50;
constexpr std::uint8_t kInsertBit = 0x80;

std::int64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// From 1 to 1000, never 0: at 0.250 s into a second it gives 750.
int MsToNextSecond() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return 1000 - static_cast<int>(now.tv_nsec / 1'000'000);
}

}  // namespace

HostKeyboard::HostKeyboard(Terminal& terminal, HostDisplay& display, Layout layout,
                           int escape_timeout_ms)
    : terminal_(terminal),
      display_(display),
      decoder_(layout, escape_timeout_ms),
      console_(IsLinuxConsole(terminal.InputFd())) {
  if (!console_) return;
  // The decoder calls this whenever it needs the held keys, so each answer is the console's state
  // at that moment.
  decoder_.UseLinuxConsole([fd = terminal.InputFd()]() -> std::optional<ConsoleKeys> {
    std::optional<ConsoleKeyboard> keyboard = ReadConsoleKeyboard(fd);
    if (!keyboard) return std::nullopt;
    return ConsoleKeysOf(*keyboard);
  });
}

bool HostKeyboard::KeyPending(bool may_sleep) {
  // Pumps once at most, so input that completes no key still gives false.
  if (!decoder_.HasKey()) Pump(may_sleep ? PendingSliceMs() : 0);
  return decoder_.HasKey();
}

std::uint16_t HostKeyboard::ReadKey() {
  while (!decoder_.HasKey()) Pump(DecoderWaitMs());
  return decoder_.TakeKey();
}

std::uint8_t HostKeyboard::ShiftFlags() {
  std::optional<ConsoleKeyboard> console;
  if (console_) console = ReadConsoleKeyboard(terminal_.InputFd());
  if (!console) return decoder_.ShiftFlags();
  // The Insert bit is carried over from the decoder, even when the console supplies the rest.
  return ConsoleShiftFlags(*console, (decoder_.ShiftFlags() & kInsertBit) != 0);
}

std::uint8_t HostKeyboard::ExtendedShiftFlags() {
  std::optional<ConsoleKeyboard> console;
  if (console_) console = ReadConsoleKeyboard(terminal_.InputFd());
  return console ? ConsoleExtendedShiftFlags(*console) : decoder_.ExtendedShiftFlags();
}

bool HostKeyboard::WaitBeside(int fd, short events, int timeout_ms) {
  int decoder_wait = DecoderWaitMs();
  // A negative decoder_wait means no deadline and must not shorten the caller's timeout.
  if (decoder_wait >= 0 && decoder_wait < timeout_ms) timeout_ms = decoder_wait;
  Terminal::Wake wake = terminal_.Wait(timeout_ms, fd, events);
  Take(wake);
  return wake.other;
}

void HostKeyboard::Pump(int timeout_ms) {
  Take(terminal_.Wait(timeout_ms));
}

void HostKeyboard::Take(const Terminal::Wake& wake) {
  if (wake.resized) display_.Resized();
  if (wake.input) decoder_.Feed(terminal_.Read(), MonotonicMs());
  // Needed after a wait without input too: a lone Esc becomes a key only by expiring here.
  if (decoder_.Deadline()) decoder_.Tick(MonotonicMs());
  if (decoder_.SpeaksKitty()) terminal_.EnableKittyKeyboard();
}

int HostKeyboard::PendingSliceMs() const {
  int slice = std::min(kMaxSliceMs, MsToNextSecond());
  int decoder_wait = DecoderWaitMs();
  return decoder_wait >= 0 ? std::min(slice, decoder_wait) : slice;
}

int HostKeyboard::DecoderWaitMs() const {
  std::optional<std::int64_t> deadline = decoder_.Deadline();
  if (!deadline) return -1;
  // A deadline already past must give 0, since a negative result would mean waiting without limit.
  return static_cast<int>(std::max<std::int64_t>(0, *deadline - MonotonicMs()));
}

}  // namespace zifra::platform::host
