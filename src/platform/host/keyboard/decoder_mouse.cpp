#include "platform/host/keyboard/decoder_mouse.h"

#include <array>
#include <charconv>

namespace zifra::platform::host {
namespace {

using Action = MouseEvent::Action;

// The bits of the button code both forms share.
constexpr int kButtonBits = 0x03;
constexpr int kShiftBit = 0x04;
constexpr int kAltBit = 0x08;
constexpr int kCtrlBit = 0x10;
constexpr int kMotionBit = 0x20;
constexpr int kWheelBit = 0x40;
// Buttons 8 to 11: no pointer ZIFRA asks for has them.
constexpr int kExtraButtonsBit = 0x80;
// In the low bits: no button (a release in the X10 form, motion alone in both).
constexpr int kNoButton = 3;
// X10 adds this to each byte, so that none is a control byte.
constexpr int kX10Offset = 32;
// No terminal is this wide; a larger number is a broken report.
constexpr int kLargestCell = 0xFFFF;

// Press, drag or wheel from the code; empty for what ZIFRA did not ask for.
std::optional<MouseEvent> FromCode(int code, int column, int row, bool release, int held) {
  if (code < 0 || (code & kExtraButtonsBit) != 0 || column < 1 || row < 1) return std::nullopt;
  if (column > kLargestCell || row > kLargestCell) return std::nullopt;
  MouseEvent event;
  event.column = column;
  event.row = row;
  event.shift = (code & kShiftBit) != 0;
  event.alt = (code & kAltBit) != 0;
  event.ctrl = (code & kCtrlBit) != 0;
  int low = code & kButtonBits;
  if ((code & kWheelBit) != 0) {
    // Buttons 6 and 7 step sideways; a wheel has no release nor motion.
    if (low > 1 || release || (code & kMotionBit) != 0) return std::nullopt;
    event.action = low == 0 ? Action::kWheelUp : Action::kWheelDown;
    event.button = 0;
    return event;
  }
  if (low == kNoButton) {
    if ((code & kMotionBit) != 0 || held == 0) return std::nullopt;
    event.action = Action::kRelease;
    event.button = held;
    return event;
  }
  event.button = low + 1;
  if (release) {
    event.action = Action::kRelease;
  } else {
    event.action = (code & kMotionBit) != 0 ? Action::kDrag : Action::kPress;
  }
  return event;
}

// Three numbers separated by semicolons, each of digits only.
std::optional<std::array<int, 3>> ThreeNumbers(std::string_view text) {
  std::array<int, 3> numbers{};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) {
      if (at == end || *at != ';') return std::nullopt;
      ++at;
    }
    auto [next, error] = std::from_chars(at, end, numbers[i]);
    if (error != std::errc{} || next == at) return std::nullopt;
    at = next;
  }
  if (at != end) return std::nullopt;
  return numbers;
}

}  // namespace

std::optional<MouseEvent> SgrMouseReport(std::string_view parameters, char final) {
  if (final != 'M' && final != 'm') return std::nullopt;
  std::optional<std::array<int, 3>> numbers = ThreeNumbers(parameters);
  if (!numbers) return std::nullopt;
  auto [code, column, row] = *numbers;
  // The SGR form tells the button at a release; low bits 3 there mean none.
  if (final == 'm' && (code & kButtonBits) == kNoButton) return std::nullopt;
  return FromCode(code, column, row, final == 'm', 0);
}

std::optional<MouseEvent> X10MouseReport(unsigned char code, unsigned char x, unsigned char y,
                                         int held) {
  if (code < kX10Offset) return std::nullopt;
  return FromCode(code - kX10Offset, x - kX10Offset, y - kX10Offset, false, held);
}

}  // namespace zifra::platform::host
