// The key bytes that GetKey hands out: character codes, and the scan codes that follow the 0 of
// an extended key. A typed character with the same code acts like the key.
#pragma once

#include <cstdint>

namespace zifra::toolkit::keys {

inline constexpr std::uint8_t kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27, kSpace = 32;
inline constexpr std::uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64;
inline constexpr std::uint8_t kF7 = 65, kF8 = 66, kF9 = 67, kF10 = 68;
inline constexpr std::uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77;
inline constexpr std::uint8_t kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
inline constexpr std::uint8_t kAltX = 45, kAltF1 = 104, kAltF2 = 105;
// Ctrl-Ins with the code the keyboard viewer's tables give it.
inline constexpr std::uint8_t kCtrlIns = 4;

}  // namespace zifra::toolkit::keys
