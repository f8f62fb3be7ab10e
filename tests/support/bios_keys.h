// BIOS codes of the keys that tests press (scan code in the high byte).
#pragma once

#include <cstdint>

namespace zifra::test::keys {

inline constexpr std::uint16_t kEsc = 0x011B, kEnter = 0x1C0D, kTab = 0x0F09, kSpace = 0x3920;
inline constexpr std::uint16_t kBackspace = 0x0E08;
inline constexpr std::uint16_t kUp = 0x4800, kDown = 0x5000, kLeft = 0x4B00, kRight = 0x4D00;
inline constexpr std::uint16_t kHome = 0x4700, kEnd = 0x4F00, kPgUp = 0x4900, kPgDn = 0x5100;
inline constexpr std::uint16_t kIns = 0x5200, kDel = 0x5300, kCtrlIns = 0x0400;
inline constexpr std::uint16_t kF1 = 0x3B00, kF2 = 0x3C00, kF3 = 0x3D00, kF4 = 0x3E00;
inline constexpr std::uint16_t kF5 = 0x3F00, kF6 = 0x4000, kF7 = 0x4100, kF8 = 0x4200;
inline constexpr std::uint16_t kF9 = 0x4300, kF10 = 0x4400;
inline constexpr std::uint16_t kAltF1 = 0x6800, kAltF2 = 0x6900, kAltX = 0x2D00;

}  // namespace zifra::test::keys
