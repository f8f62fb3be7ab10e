// The sixteen colour numbers of the PC's text mode, as the foreground nibble of an attribute byte
// holds them; a background keeps only the low three bits of its number.
#pragma once

namespace zifra::pc_color {

inline constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5;
inline constexpr int kBrown = 6, kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9;
inline constexpr int kLightGreen = 10, kLightCyan = 11, kLightRed = 12, kLightMagenta = 13;
inline constexpr int kYellow = 14, kWhite = 15;

}  // namespace zifra::pc_color
