// The bits of the BIOS keyboard status bytes, as Keyboard::ShiftFlags (0040:0017) and
// Keyboard::ExtendedShiftFlags (0040:0096) give them.
#pragma once

#include <cstdint>

namespace zifra::platform {

// 0040:0017; the Ctrl and Alt bits stand for either key.
namespace shift_flags {
inline constexpr std::uint8_t kRightShift = 0x01, kLeftShift = 0x02, kCtrl = 0x04, kAlt = 0x08;
inline constexpr std::uint8_t kScrollLock = 0x10, kNumLock = 0x20, kCapsLock = 0x40;
inline constexpr std::uint8_t kInsert = 0x80;
}  // namespace shift_flags

// 0040:0096: the right Ctrl, the right Alt, and a 101/102-key keyboard attached.
namespace extended_flags {
inline constexpr std::uint8_t kRightCtrl = 0x04, kRightAlt = 0x08, kEnhanced = 0x10;
}  // namespace extended_flags

}  // namespace zifra::platform
