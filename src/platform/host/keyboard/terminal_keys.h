// The PC keys that terminals report through escape sequences, and the BIOS codes each gives with
// its modifiers (enhanced keyboard service, grey keys as the standard service reports them).
#pragma once

#include <cstdint>

namespace zifra::platform::host {

enum class Key : std::uint8_t {
  kNone,
  kUp,
  kDown,
  kRight,
  kLeft,
  kHome,
  kEnd,
  kInsert,
  kDelete,
  kPageUp,
  kPageDown,
  kCenter,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kTab,
  kBackspace,
  kEnter,
  kEscape,
  kSpace,
  kPadPlus,
  kPadMinus,
  kPadStar,
  kPadSlash,
  kPadEnter,
  kPadDot,
  kPad0,
  kPad1,
  kPad2,
  kPad3,
  kPad4,
  kPad5,
  kPad6,
  kPad7,
  kPad8,
  kPad9,
  kPadComma,  // the keypad's decimal key with Num Lock on the German layout
};

struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// The xterm modifier parameter: 1 + (1 for Shift, 2 for Alt, 4 for Ctrl, 8 for Meta).
Modifiers ModifiersFromParameter(int parameter);

// The code page 437 code of a typed character, -1 when it has none. The capital sharp s, which
// the German X layout gives for the ß key with Caps Lock, is that key's ß.
int TypedCp437(char32_t character);

// The BIOS code of the key with its modifiers; Alt wins over Ctrl, Ctrl over Shift, as in the
// BIOS. 0 when the combination gives no code.
std::uint16_t BiosCodeOfKey(Key key, Modifiers modifiers);

// The code of Alt with the key of a scan code: scan code and character 0, with the keys of the
// digit row at 78h to 83h; 0 for scan code 0.
std::uint16_t AltCodeOfScan(std::uint8_t scan);

// Final byte of CSI and SS3 sequences (A for Up, P for F1, ...); kNone for others.
Key CursorFinalKey(char final);
// The number of a "CSI n ~" sequence (VT220, Linux console, rxvt); Shift is set for the numbers
// that rxvt and the Linux console send for Shift-F3 to Shift-F10.
Key TildeKey(int number, Modifiers& implied);
// The keypad in application mode: SS3 j to y and M.
Key KeypadFinalKey(char final);
// What a keypad digit or point key is without Num Lock (keypad 8 is Up); other keys unchanged.
Key KeypadCursorKey(Key key);
// The key steps keys after first in the order of Key (F1 and 2 give F3).
Key KeyAfter(Key first, int steps);

// Half of a UTF-16 pair: never a character of its own.
constexpr bool IsSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

// The scan code of the key between left Shift and Z of the 102-key keyboard (< > |).
inline constexpr std::uint8_t kIsoKeyScan = 0x56;

}  // namespace zifra::platform::host
