/*
 * Translates what terminals send for special keys into Key values, and those with their modifiers
 * into BIOS codes. The final characters and tilde numbers of sequences give the Key, the modifier
 * parameter or TildeKey's implied Shift gives the Modifiers, and BiosCodeOfKey looks up both in
 * kCodes. Key values are used as numbers for this: the table's rows follow the enum's order, and
 * the function keys and the keypad digits must each stay consecutive in it.
 */
#include "platform/host/keyboard/terminal_keys.h"

#include <array>
#include <cstddef>

#include "platform/cp437.h"

namespace zifra::platform::host {
namespace {

// Scan code in the high byte, character in the low one: Tab's 0x0F09 is scan code 0Fh with
// character 9. A 0 is no code, as for Alt with the keypad digits.
struct KeyCodes {
  std::uint16_t plain, shift, ctrl, alt;
};

// Indexed by Key. Shift-Tab, Alt-Space and the shifted and ctrl grey Ins and Del keys give the
// codes that the keyboard viewer's tables describe.
constexpr std::array<KeyCodes, 46> kCodes = {{
    {0, 0, 0, 0},                      // none
    {0x4800, 0x4800, 0x8D00, 0x9800},  // Up
    {0x5000, 0x5000, 0x9100, 0xA000},  // Down
    {0x4D00, 0x4D00, 0x7400, 0x9D00},  // Right
    {0x4B00, 0x4B00, 0x7300, 0x9B00},  // Left
    {0x4700, 0x4700, 0x7700, 0x9700},  // Home
    {0x4F00, 0x4F00, 0x7500, 0x9F00},  // End
    {0x5200, 0x0500, 0x0400, 0xA200},  // Insert
    {0x5300, 0x0700, 0x0600, 0xA300},  // Delete
    {0x4900, 0x4900, 0x8400, 0x9900},  // PgUp
    {0x5100, 0x5100, 0x7600, 0xA100},  // PgDn
    {0x4C00, 0x4C00, 0x8F00, 0},       // keypad 5 without Num Lock
    {0x3B00, 0x5400, 0x5E00, 0x6800},  // F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},  // F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},  // F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},  // F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},  // F5
    {0x4000, 0x5900, 0x6300, 0x6D00},  // F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},  // F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},  // F8
    {0x4300, 0x5C00, 0x6600, 0x7000},  // F9
    {0x4400, 0x5D00, 0x6700, 0x7100},  // F10
    {0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
    {0x0F09, 0x0F00, 0x9400, 0xA500},  // Tab
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00},  // Backspace
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},  // Enter
    {0x011B, 0x011B, 0x011B, 0x0100},  // Esc
    {0x3920, 0x3920, 0x3920, 0x0200},  // Space
    {0x4E2B, 0x4E2B, 0x9000, 0x4E00},  // keypad +
    {0x4A2D, 0x4A2D, 0x8E00, 0x4A00},  // keypad -
    {0x372A, 0x372A, 0x9600, 0x3700},  // keypad *
    {0x352F, 0x352F, 0x9500, 0xA400},  // keypad /
    {0x1C0D, 0x1C0D, 0x1C0A, 0xA600},  // keypad Enter
    {0x532E, 0x532E, 0x9300, 0},       // keypad .
    {0x5230, 0x5230, 0x9200, 0},       // keypad 0
    {0x4F31, 0x4F31, 0x7500, 0},       // keypad 1
    {0x5032, 0x5032, 0x9100, 0},       // keypad 2
    {0x5133, 0x5133, 0x7600, 0},       // keypad 3
    {0x4B34, 0x4B34, 0x7300, 0},       // keypad 4
    {0x4C35, 0x4C35, 0x8F00, 0},       // keypad 5
    {0x4D36, 0x4D36, 0x7400, 0},       // keypad 6
    {0x4737, 0x4737, 0x7700, 0},       // keypad 7
    {0x4838, 0x4838, 0x8D00, 0},       // keypad 8
    {0x4939, 0x4939, 0x8400, 0},       // keypad 9
    {0x532C, 0x532C, 0x9300, 0},       // keypad ,
}};
// Catches a row missing or too many when a Key is added before kPadComma, but not two rows in the
// wrong order.
static_assert(kCodes.size() == static_cast<std::size_t>(Key::kPadComma) + 1);

}  // namespace

// Nothing checks the range: callers keep steps within a consecutive run, such as kF1 plus 4 for
// kF5.
Key KeyAfter(Key first, int steps) {
  return static_cast<Key>(static_cast<int>(first) + steps);
}

// Code page 437 has only the small sharp s, so the capital one is typed as that.
int TypedCp437(char32_t character) {
  constexpr char32_t kCapitalSharpS = 0x1E9E;
  return Cp437FromUnicode(character == kCapitalSharpS ? U'ß' : character);
}

Modifiers ModifiersFromParameter(int parameter) {
  // The parameter is 1 plus the modifier bits, and 0 or 1 means none: 6 leaves 5, Shift (1) and
  // Ctrl (4). The 10 below is decimal, Alt's 2 and Meta's 8 together, so 9 also gives Alt.
  int bits = parameter > 1 ? parameter - 1 : 0;
  // Meta counts as Alt: terminals that tell them apart are configured either way.
  return Modifiers{.shift = (bits & 1) != 0, .alt = (bits & 10) != 0, .ctrl = (bits & 4) != 0};
}

// One modifier decides, Alt before Ctrl before Shift: Ctrl-Shift-F1 gives 0x5E00, the Ctrl code.
// kNone gives 0 with any of them. The key indexes the table unchecked, so it must be a value of
// the enum.
std::uint16_t BiosCodeOfKey(Key key, Modifiers modifiers) {
  const KeyCodes& codes = kCodes[static_cast<std::size_t>(key)];
  if (modifiers.alt) return codes.alt;
  if (modifiers.ctrl) return codes.ctrl;
  if (modifiers.shift) return codes.shift;
  return codes.plain;
}

std::uint16_t AltCodeOfScan(std::uint8_t scan) {
  // The top row from 1 on, scan codes 02h to 0Dh, has Alt codes of its own from 78h to 83h: 02h
  // gives 0x7800. Other keys keep their scan code, so 1Eh gives 0x1E00.
  if (scan >= 0x02 && scan <= 0x0D) scan = static_cast<std::uint8_t>(scan + 0x76);
  return static_cast<std::uint16_t>(scan << 8);
}

Key CursorFinalKey(char final) {
  switch (final) {
    case 'A':
      return Key::kUp;
    case 'B':
      return Key::kDown;
    case 'C':
      return Key::kRight;
    case 'D':
      return Key::kLeft;
    case 'H':
      return Key::kHome;
    case 'F':
      return Key::kEnd;
    case 'E':
    case 'G':
      return Key::kCenter;
    case 'P':
      return Key::kF1;
    case 'Q':
      return Key::kF2;
    case 'R':
      return Key::kF3;
    case 'S':
      return Key::kF4;
    default:
      return Key::kNone;
  }
}

// Sets implied.shift for the shifted function key numbers and otherwise leaves implied as it came,
// so the caller's own modifiers are kept.
Key TildeKey(int number, Modifiers& implied) {
  switch (number) {
    case 1:
    case 7:
      return Key::kHome;
    case 2:
      return Key::kInsert;
    case 3:
      return Key::kDelete;
    case 4:
    case 8:
      return Key::kEnd;
    case 5:
      return Key::kPageUp;
    case 6:
      return Key::kPageDown;
    case 23:
      return Key::kF11;
    case 24:
      return Key::kF12;
    default:
      break;
  }
  // The numbers skip 16, so the function keys take two runs: 15 is F5 and 17 is F6.
  if (number >= 11 && number <= 15) return KeyAfter(Key::kF1, number - 11);
  if (number >= 17 && number <= 21) return KeyAfter(Key::kF6, number - 17);
  // F13 to F20: rxvt and the Linux console send them for Shift-F3 to Shift-F10.
  static constexpr std::array<int, 8> kShiftedNumbers = {25, 26, 28, 29, 31, 32, 33, 34};
  // The place in the list counts from F3, as the numbers have gaps: 28 at index 2 becomes F5 with
  // Shift, for which BiosCodeOfKey gives 0x5800.
  for (std::size_t i = 0; i < kShiftedNumbers.size(); ++i) {
    if (number == kShiftedNumbers[i]) {
      implied.shift = true;
      return KeyAfter(Key::kF3, static_cast<int>(i));
    }
  }
  return Key::kNone;
}

Key KeypadFinalKey(char final) {
  // The letters p to y stand for 0 to 9 in order: s is 3 after p, so kPad3.
  if (final >= 'p' && final <= 'y') return KeyAfter(Key::kPad0, final - 'p');
  switch (final) {
    case 'j':
      return Key::kPadStar;
    case 'k':
      return Key::kPadPlus;
    case 'm':
      return Key::kPadMinus;
    case 'n':
      return Key::kPadDot;
    case 'o':
      return Key::kPadSlash;
    case 'M':
      return Key::kPadEnter;
    default:
      return Key::kNone;
  }
}

Key KeypadCursorKey(Key key) {
  static constexpr std::array<Key, 10> kWithoutNumLock = {
      Key::kInsert, Key::kEnd,   Key::kDown, Key::kPageDown, Key::kLeft,
      Key::kCenter, Key::kRight, Key::kHome, Key::kUp,       Key::kPageUp};
  // Dot and comma are the same key, scan code 53h, under different keymaps.
  if (key == Key::kPadDot || key == Key::kPadComma) return Key::kDelete;
  if (key >= Key::kPad0 && key <= Key::kPad9) {
    // Indexed by the digit: kPad7 gives kHome, and kPad5 gives kCenter, whose plain code is 0x4C00
    // instead of 0x4C35.
    return kWithoutNumLock[static_cast<std::size_t>(key) - static_cast<std::size_t>(Key::kPad0)];
  }
  // The operators and Enter do not depend on Num Lock and stay as they are.
  return key;
}

}  // namespace zifra::platform::host
