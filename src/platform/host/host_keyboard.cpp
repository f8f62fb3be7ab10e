#include "platform/host/host_keyboard.h"

#include <time.h>

#include <algorithm>

namespace zifra::platform::host {
namespace {

constexpr int kMaxSliceMs = 50;
constexpr std::uint8_t kInsertBit = 0x80;

std::int64_t MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

int MsToNextSecond() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return 1000 - static_cast<int>(now.tv_nsec / 1'000'000);
}

// The plain and shifted grey Ins keys toggle the Insert state; with Ctrl or Alt the BIOS leaves
// it alone.
bool TogglesInsert(std::uint16_t key) {
  return key == 0x5200 || key == 0x0500;
}

}  // namespace

HostKeyboard::HostKeyboard(Terminal& terminal, HostDisplay& display, Layout layout,
                           int escape_timeout_ms)
    : terminal_(terminal), display_(display), decoder_(layout, escape_timeout_ms) {}

bool HostKeyboard::KeyPending(bool may_sleep) {
  if (!decoder_.HasKey()) Pump(may_sleep ? PendingSliceMs() : 0);
  return decoder_.HasKey();
}

std::uint16_t HostKeyboard::ReadKey() {
  while (!decoder_.HasKey()) Pump(DecoderWaitMs());
  std::uint16_t key = decoder_.TakeKey();
  if (TogglesInsert(key)) shift_flags_ ^= kInsertBit;
  return key;
}

void HostKeyboard::Pump(int timeout_ms) {
  Terminal::Wake wake = terminal_.Wait(timeout_ms);
  if (wake.resized) display_.Resized();
  if (wake.input) decoder_.Feed(terminal_.Read(), MonotonicMs());
  if (decoder_.Deadline()) decoder_.Tick(MonotonicMs());
}

int HostKeyboard::PendingSliceMs() const {
  int slice = std::min(kMaxSliceMs, MsToNextSecond());
  int decoder_wait = DecoderWaitMs();
  return decoder_wait >= 0 ? std::min(slice, decoder_wait) : slice;
}

int HostKeyboard::DecoderWaitMs() const {
  std::optional<std::int64_t> deadline = decoder_.Deadline();
  if (!deadline) return -1;
  return static_cast<int>(std::max<std::int64_t>(0, *deadline - MonotonicMs()));
}

}  // namespace zifra::platform::host
