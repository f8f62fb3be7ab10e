// The 32 foreground values that the colour codes and the colour overview show: the 16 colours,
// then the same 16 with the blink bit.
#pragma once

#include "toolkit/text.h"

namespace zifra::colours {

inline constexpr int kForegroundValues = 32;
inline constexpr int kBlinkBit = 128;

// Value of list position 0 to 31.
constexpr int ForegroundValue(int index) {
  return index < 16 ? index : kBlinkBit + index - 16;
}

constexpr int ColorNumber(int value) {
  return value < kBlinkBit ? value : value - kBlinkBit;
}

constexpr bool Blinks(int value) {
  return value >= kBlinkBit;
}

// Only the eight dark colours, and none of them blinking, fit the three background bits.
constexpr bool MayBeBackground(int value) {
  return value <= 7;
}

inline toolkit::Text CheckBox(bool checked) {
  return checked ? "[X]" : "[ ]";
}

inline toolkit::Text Swatch() {
  return toolkit::RepeatChar(219, 7);
}

}  // namespace zifra::colours
