/*
 * Connects the terminal's waits to the key decoder and answers the keyboard calls from it. Every
 * wait ends in Take, which hands resizes to the display and input bytes to the decoder; KeyPending
 * and ReadInput wait only while the decoder holds nothing. The status bytes come from the console
 * source when it yields a state, else from the decoder. work_ms_ and console_read_since_test_
 * carry what happened since the last test into the next sleep's length.
 */
#include "platform/host/keyboard/keyboard.h"

#include <algorithm>

#include "platform/host/keyboard/key_wait.h"
#include "platform/host/machine/clock.h"
#include "platform/shift_flag_bits.h"

namespace zifra::platform::host {
namespace {

HostKeyboard::ConsoleSource ConsoleOf(const Terminal& terminal) {
  int fd = terminal.InputFd();
  if (!IsLinuxConsole(fd)) return {};
  return [fd] { return ReadConsoleKeyboard(fd); };
}

}  // namespace

HostKeyboard::HostKeyboard(Terminal& terminal, HostDisplay& display, HostClock& clock,
                           Layout layout, int escape_timeout_ms)
    : HostKeyboard(terminal, display, clock, layout, escape_timeout_ms, ConsoleOf(terminal)) {}

HostKeyboard::HostKeyboard(Terminal& terminal, HostDisplay& display, HostClock& clock,
                           Layout layout, int escape_timeout_ms, ConsoleSource console)
    : terminal_(terminal),
      display_(display),
      clock_(clock),
      decoder_(layout, escape_timeout_ms),
      console_(std::move(console)) {
  // The decoder reads the console past ReadConsole: its own reads do not count as the program
  // polling the states.
  if (!console_) return;
  decoder_.UseLinuxConsole([console = console_]() -> std::optional<ConsoleKeys> {
    std::optional<ConsoleKeyboard> keyboard = console();
    if (!keyboard) return std::nullopt;
    return ConsoleKeysOf(*keyboard);
  });
}

bool HostKeyboard::KeyPending(bool may_sleep) {
  std::optional<std::int64_t> second_read = clock_.TakeSecondRead();
  if (!decoder_.HasInput()) {
    int sleep = 0;
    if (may_sleep) {
      sleep = PendingSleepMs(WaitFacts{WallMs(), second_read, MonotonicMs(), decoder_.Deadline(),
                                       console_read_since_test_, work_ms_});
    }
    Pump(sleep);
  }
  // Set after the sleep, for later tests: with work at 10,000 ms, sleeps begun before 10,250 last
  // at most 50 ms unless the program read the second.
  if (!may_sleep) work_ms_ = MonotonicMs();
  console_read_since_test_ = false;
  return decoder_.HasInput();
}

// A wake-up may bring only a resize or part of a sequence, hence the loop.
InputEvent HostKeyboard::ReadInput() {
  while (!decoder_.HasInput()) Pump(DecoderWaitMs());
  work_ms_ = MonotonicMs();
  InputEvent event = decoder_.TakeInput();
  if (event.mouse) event.mouse = display_.OnScreen(*event.mouse);
  return event;
}

std::uint8_t HostKeyboard::ShiftFlags() {
  std::optional<ConsoleKeyboard> console = ReadConsole();
  if (!console) return decoder_.ShiftFlags();
  return ConsoleShiftFlags(*console, (decoder_.ShiftFlags() & shift_flags::kInsert) != 0);
}

std::uint8_t HostKeyboard::ExtendedShiftFlags() {
  std::optional<ConsoleKeyboard> console = ReadConsole();
  return console ? ConsoleExtendedShiftFlags(*console) : decoder_.ExtendedShiftFlags();
}

// With timeout_ms 500 and an Esc due in 30 ms the wait lasts at most 30 ms: false can come early,
// and the caller keeps its own time.
bool HostKeyboard::WaitBeside(int fd, short events, int timeout_ms) {
  int decoder_wait = DecoderWaitMs();
  // A waiting Esc ends the wait early, also one without a time-out.
  if (decoder_wait >= 0 && (timeout_ms < 0 || decoder_wait < timeout_ms)) timeout_ms = decoder_wait;
  Terminal::Wake wake = terminal_.Wait(timeout_ms, fd, events);
  Take(wake);
  return wake.other;
}

std::optional<ConsoleKeyboard> HostKeyboard::ReadConsole() {
  if (!console_) return std::nullopt;
  std::optional<ConsoleKeyboard> console = console_();
  if (console) console_read_since_test_ = true;
  return console;
}

void HostKeyboard::UseLinuxConsoleKeys() {
  if (!console_) decoder_.UseLinuxConsole({});
}

void HostKeyboard::Pump(int timeout_ms) {
  Take(terminal_.Wait(timeout_ms));
}

void HostKeyboard::Take(const Terminal::Wake& wake) {
  if (wake.resized) display_.Resized();
  if (wake.input) decoder_.Feed(terminal_.Read(), MonotonicMs());
  // After Feed, so that bytes just read can continue a waiting Esc before its deadline is checked.
  if (decoder_.Deadline()) decoder_.Tick(MonotonicMs());
  if (decoder_.SpeaksKitty()) terminal_.EnableKittyKeyboard();
  if (decoder_.SpeaksWin32()) terminal_.SendsWin32Input();
}

int HostKeyboard::DecoderWaitMs() const {
  std::optional<std::int64_t> deadline = decoder_.Deadline();
  if (!deadline) return -1;
  // An overdue deadline gives 0: 40 ms late would be -40, and a negative time-out means no limit.
  return static_cast<int>(std::max<std::int64_t>(0, *deadline - MonotonicMs()));
}

}  // namespace zifra::platform::host
