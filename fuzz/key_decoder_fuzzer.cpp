// Terminal input in random chunks at random times, from a terminal emulator or the Linux console:
// the decoder must never crash, never ask to be woken before the time it was last told, and leave
// nothing waiting once its deadlines have passed.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/host/keyboard/decoder.h"

namespace {

using zifra::platform::InputEvent;
using zifra::platform::host::ConsoleKeys;
using zifra::platform::host::KeyDecoder;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "key decoder: %s\n", what);
  std::abort();
}

// The Linux console's answer when the decoder asks for the keys held: any, or none at all.
std::optional<ConsoleKeys> ConsoleAnswer(FuzzedDataProvider& input) {
  auto bits = input.ConsumeIntegral<std::uint8_t>();
  if (bits & 0x10) return std::nullopt;
  return ConsoleKeys{{.shift = (bits & 1) != 0, .alt = (bits & 2) != 0, .ctrl = (bits & 4) != 0},
                     (bits & 8) != 0};
}

void Drain(KeyDecoder& decoder) {
  while (decoder.HasInput()) {
    InputEvent event = decoder.TakeInput();
    if (event.mouse) {
      Require(event.mouse->column >= 1 && event.mouse->row >= 1, "a mouse event off the grid");
    } else {
      Require(event.key != 0, "a key without a code");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  auto layout =
      input.ConsumeBool() ? zifra::platform::Layout::kGerman : zifra::platform::Layout::kUs;
  int timeout = input.ConsumeBool() ? KeyDecoder::kDefaultEscapeTimeoutMs
                                    : input.ConsumeIntegralInRange(0, 1000);
  KeyDecoder decoder(layout, timeout);
  if (input.ConsumeBool()) decoder.UseLinuxConsole([&input] { return ConsoleAnswer(input); });
  std::int64_t now = input.ConsumeIntegralInRange<std::int64_t>(0, 1'000'000'000);
  while (input.remaining_bytes() > 0) {
    now += input.ConsumeIntegralInRange(0, 2 * timeout + 2);
    if (input.ConsumeIntegralInRange(0, 3) == 0) {
      decoder.Tick(now);
      Require(!decoder.Deadline() || *decoder.Deadline() > now, "a tick left a due deadline");
    } else {
      std::string chunk = input.ConsumeRandomLengthString(24);
      decoder.Feed(chunk, now);
      Require(!decoder.Deadline() || *decoder.Deadline() >= now, "a deadline in the past");
    }
    if (input.ConsumeBool()) Drain(decoder);
  }
  // A tick may leave a wait of its own: keys typed after Alt with a string's introducer are
  // given a moment late, and the text that win32-input-mode's reports carry waits apart.
  for (int tick = 0; tick < 4; ++tick) {
    if (std::optional<std::int64_t> deadline = decoder.Deadline()) decoder.Tick(*deadline);
  }
  Require(!decoder.Deadline(), "something still waits after the final ticks");
  Drain(decoder);
  return 0;
}
