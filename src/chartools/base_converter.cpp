/*
 * Keeps one whole number and shows it in a row for each base, while digits are typed in the
 * current one. The typed text is parsed into the value, and the other rows are formatted from that
 * value; changing the base goes the other way and rewrites the text from the value. Dispatch
 * carries out each key and tells the main loop whether to recompute, start a new round or leave.
 */
#include "chartools/base_converter.h"

#include <array>
#include <cstdint>

#include "chartools/converter_screen.h"
#include "chartools/number_bases.h"
#include "toolkit/copy_source.h"
#include "toolkit/dialogs.h"
#include "toolkit/key_codes.h"
#include "toolkit/keys.h"
#include "toolkit/output.h"
#include "toolkit/text.h"

namespace zifra::chartools {
namespace {

using namespace toolkit::keys;

using converter::kFirstBase;
using converter::kLastBase;
using toolkit::KeySet;

// Nine decimal digits, the width ShowValue gives the decimal row. In base 2 the limit takes 30
// digits, which stays within kMaxInput.
constexpr long double kMaxConverterValue = 999'999'999;
constexpr std::size_t kMaxInput = 40;
constexpr int kDecimal = 10;

// Scan codes, which the letters of the same code act like.
constexpr std::uint8_t kClear = 76;  // L

struct Converter {
  long double value = 0;
  // One below decimal, so that the ChangeBase in SetUp lands on 10 and draws the label and marker
  // on the way.
  int base = kDecimal - 1;
  int previous = kDecimal - 1;
  // Digits in the current base. Backspace can empty it; ShowValue then puts the "0" back.
  toolkit::Text input = "0";
  // Indexed by the base itself, so entries 0 and 1 stay unused.
  std::array<bool, kLastBase + 1> shown{};
};

// What follows a key: a new round with nothing recomputed, parsing and showing the input, or the
// end.
enum class Next { kTop, kUpdate, kLeave };

bool IsDigitKey(std::uint8_t key) {
  return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'F');
}

KeySet AllowedKeys(int base) {
  KeySet keys;
  for (std::uint8_t key : {kBackspace, kEsc, kUp, kClear, kDown, kIns, kDel}) keys.set(key);
  if (base <= 10) {
    // The last digit of a base is base - 1: 8 + 47 is 55, the character 7. Likewise 16 + 54 is 70,
    // F, and 16 + 86 is 102, f.
    for (int key = '0'; key <= base + 47; ++key) keys.set(static_cast<std::size_t>(key));
    return keys;
  }
  for (int key = '0'; key <= '9'; ++key) keys.set(static_cast<std::size_t>(key));
  for (int key = 'A'; key <= base + 54; ++key) keys.set(static_cast<std::size_t>(key));
  for (int key = 'a'; key <= base + 86; ++key) keys.set(static_cast<std::size_t>(key));
  return keys;
}

// Keys that beep when the input base does not accept them.
bool IsFiltered(std::uint8_t key) {
  return key == kBackspace || key == kEsc || IsDigitKey(key) || key == kUp || key == kClear ||
         key == kDown;
}

// Zeroes the number but keeps the choice of rows: those switched on show 0, the others are drawn
// as off.
void ClearAll(Converter& c) {
  c.input = "0";
  c.value = 0;
  for (int base = kFirstBase; base <= kLastBase; ++base) {
    if (c.shown[static_cast<std::size_t>(base)]) {
      converter::ShowDigits(base, "0");
    } else {
      converter::ShowOff(base);
    }
  }
}

void ChangeBase(Converter& c, int step) {
  c.previous = c.base;
  c.base += step;
  // Wraps at both ends, so a step down from the last base comes to the first.
  if (c.base < kFirstBase) c.base = kLastBase;
  if (c.base > kLastBase) c.base = kFirstBase;
  converter::DrawLabel(c.base, true);
  converter::DrawLabel(c.previous, false);
  converter::DrawMarkerChange(c.previous, c.base);
  // The number survives the change in its new spelling: 255 typed in decimal becomes FF in base
  // 16, and further digits are appended to that.
  c.input = FormatInBase(c.value, c.base);
}

bool& Shown(Converter& c, int base) {
  return c.shown[static_cast<std::size_t>(base)];
}

void ToggleRow(Converter& c) {
  // The decimal row cannot be switched off.
  if (c.base == kDecimal) {
    toolkit::Beep(1850, 10);
    return;
  }
  bool& shown = Shown(c, c.base);
  shown = !shown;
  if (shown) {
    converter::ShowDigits(c.base, c.input);
  } else {
    converter::ShowOff(c.base);
  }
}

void TypeDigit(Converter& c, std::uint8_t key) {
  // Typing in a row that is off starts a new number and switches the row on.
  if (!Shown(c, c.base)) {
    ClearAll(c);
    Shown(c, c.base) = true;
  }
  // Typing 7 after "0" gives "7", not "07"; typing 0 gives "0" again.
  if (!c.input.empty() && c.input.front() == '0') c.input.erase(0, 1);
  if (c.input.size() < kMaxInput) c.input.push_back(static_cast<char>(key));
}

Next Dispatch(Converter& c, std::uint8_t key, const KeySet& allowed) {
  // Just digits can fail here, such as 5 in base 2; the control keys that IsFiltered names are in
  // every allowed set.
  if (IsFiltered(key) && !allowed[key]) {
    toolkit::Beep(1840, 40);
    return Next::kTop;
  }
  switch (key) {
    case kUp:
      ChangeBase(c, -1);
      return Next::kTop;
    case kDown:
      ChangeBase(c, 1);
      return Next::kTop;
    case kDel:
    case kIns:
    case kSpace:
    case kTab:
      ToggleRow(c);
      return Next::kTop;
    case kClear:
      ClearAll(c);
      return Next::kTop;
    case kBackspace:
      if (!c.input.empty()) c.input.pop_back();
      return Next::kUpdate;
    case kEsc:
      c.input = "0";
      return Next::kLeave;
    default:
      break;
  }
  if (!IsDigitKey(key)) return Next::kUpdate;
  if (key == '0' && c.input.empty()) return Next::kTop;
  TypeDigit(c, key);
  return Next::kUpdate;
}

void ShowValue(Converter& c) {
  for (int base = kFirstBase; base <= kLastBase; ++base) {
    // Decimal is written from the value even while it is the input base; the last line then writes
    // the typed text over it.
    if (base == kDecimal) {
      converter::ShowDigits(base, toolkit::RealToStr(c.value, 9, 0));
    } else if (base != c.base) {
      if (Shown(c, base)) {
        converter::ShowDigits(base, FormatInBase(c.value, base));
      } else {
        converter::ShowOff(base);
      }
    }
  }
  if (c.input.empty()) c.input = "0";
  if (Shown(c, c.base)) converter::ShowDigits(c.base, c.input);
}

// A digit that would go past the limit is dropped and leaves the screen as it was.
void Update(Converter& c) {
  c.value = ParseInBase(c.input, c.base);
  if (c.value > kMaxConverterValue) {
    toolkit::Beep(5000, 1);
    // The value was within the limit before this digit, so removing one digit is enough: 999999999
    // with another 9 goes back to 999999999.
    c.input.pop_back();
    c.value = ParseInBase(c.input, c.base);
    return;
  }
  ShowValue(c);
}

std::uint8_t ReadKey(Converter& c) {
  bool cursor = Shown(c, c.base);
  if (cursor) toolkit::ShowCursor(true);
  std::uint8_t key = toolkit::GetKey();
  if (cursor) toolkit::ShowCursor(false);
  if (key >= 'a' && key <= 'z') key = static_cast<std::uint8_t>(key - 'a' + 'A');
  return key;
}

void SetUp(Converter& c) {
  converter::DrawConverterScreen();
  // The rows must be chosen before ClearAll, which draws each one by its flag.
  Shown(c, 2) = Shown(c, kDecimal) = Shown(c, 16) = true;
  ClearAll(c);
  ChangeBase(c, 1);  // from base 9 to the decimal start
}

}  // namespace

void RunBaseConverter() {
  Converter c;
  SetUp(c);
  toolkit::CopySource copy([&c] { return c.input.empty() ? toolkit::Text("0") : c.input; });
  toolkit::MouseTargets rows(converter::RowReader(c.base));
  for (;;) {
    converter::PlaceCursor(c.base);
    toolkit::FlushKeys();
    // Holds for the whole round, since a change of base returns kTop and so begins a new one.
    const KeySet allowed = AllowedKeys(c.base);
    Next next;
    std::uint8_t key;
    // Reading on inside this loop skips the FlushKeys above, which could drop the scan code that
    // follows the 0 of an extended key.
    do {
      key = ReadKey(c);
      next = Dispatch(c, key, allowed);
      if (next == Next::kLeave) return;
      // A key the base does not accept, such as the 0 of an extended key, reads on at once.
    } while (next == Next::kUpdate && !allowed[key]);
    if (next == Next::kUpdate) Update(c);
  }
}

}  // namespace zifra::chartools
