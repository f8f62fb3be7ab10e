/*
 * Shows what the keyboard reports for each key typed. ShowKeyboardViewer draws the fixed screen
 * once and then loops: it flushes old keys, polls the shift state until a key is there, and reads
 * that key as one 16-bit code. Codes 1 to 255 go to ShowPadCharacter; the others go to ShowKey,
 * which splits them into character and scan code and has ShowKeyFacts write the result. The flag
 * esc_pending is carried through the loop, and the second Esc in a row ends it.
 */
#include "chartools/keyboard_viewer.h"

#include <cstdint>

#include "chartools/keyboard_viewer_live.h"
#include "chartools/keyboard_viewer_names.h"
#include "chartools/number_bases.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "shared/color_scheme.h"
#include "toolkit/key_codes.h"
#include "toolkit/keys.h"
#include "toolkit/mouse.h"
#include "toolkit/output.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace zifra::chartools {
namespace {

using toolkit::SetColors;
using toolkit::Text;
using toolkit::WriteAt;

constexpr int kFieldWidth = 31;
// Decimal and hexadecimal fields are 15 cells wide each: columns 25 to 39 and 41 to 55. Together
// with the gap they span the 31 cells of kFieldWidth.
constexpr int kValueColumn = 25;
constexpr int kHexColumn = 41;
// The glyph goes to an absolute cell: window column 26, row 10.
constexpr int kGlyphColumn = 37;
constexpr int kGlyphRow = 12;

void DrawLabels() {
  const shared::ColorScheme& s = shared::Scheme();
  SetColors(s.TextFg, s.TextBg);
  WriteAt(25, 3, Tr("Dezimal       : Hexadezimal   :"));
  WriteAt(4, 4, Tr("Tastaturcode       :"));
  WriteAt(4, 5, Tr("erw. Tastaturcode  :"));
  WriteAt(4, 6, Tr("Scancode           :"));
  WriteAt(4, 8, Tr("Tastenart          :"));
  WriteAt(4, 9, Tr("Tastenbeschreibung :"));
  WriteAt(4, 10, Tr("Zeichen            :"));
  WriteAt(4, 12, Tr("Besondere Tasten 1 :"));
  WriteAt(4, 13, Tr("Besondere Tasten 2 :"));
  WriteAt(4, 14, Tr("Modi"));
  WriteAt(16, 14, Tr("Caps   : "));
  WriteAt(16, 15, Tr("Num    : "));
  WriteAt(16, 16, Tr("Scroll : "));
  WriteAt(16, 17, Tr("Insert : "));
  // The middle one of the three blanks before the asterisk is column 46, where ShowEscCount writes
  // its digit; a changed text must keep that cell free.
  WriteAt(4, 19, Tr("Gewünschte [Taste(n)] drücken, zurück mit   * [ESC]"_cp));
}

// How many Esc presses are still needed to leave.
void ShowEscCount(bool esc_pending) {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::WriteAtColored(46, 19, s.AccentFg, s.TextBg, esc_pending ? "1" : "2");
}

void WriteNumberField(int column, int row, const Text& digits) {
  WriteAt(column, row, toolkit::PadLeft(digits, 14) + " ");
}

void ClearKeyFields() {
  // The content colours set here stay in force for the texts that ShowPadCharacter writes next.
  const shared::ColorScheme& s = shared::Scheme();
  SetColors(s.ContentFg, s.ContentBg);
  for (int row = 4; row <= 6; ++row) {
    WriteNumberField(kValueColumn, row, "0");
    WriteNumberField(kHexColumn, row, "0");
  }
  for (int row = 8; row <= 10; ++row) WriteAt(kValueColumn, row, toolkit::Spaces(kFieldWidth));
}

void DrawScreen() {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::OpenWindow(12, 3, 69, 22, s.WindowBg, s.FrameFg, true, Tr(" Scancodes "));
  toolkit::DrawBox(3, 3, 56, 17, s.AccentFg, {7, 11}, false, "");
  toolkit::ShowHelpLine(Tr("Zeigt zu betätigten Tasten div. nähere Daten an"_cp),
                        toolkit::kHelpShow);
  DrawLabels();
  ShowEscCount(false);
  SetColors(s.ContentFg, s.ContentBg);
  // DrawShiftState blanks these lines only when their text changes, so with no shift key held at
  // the start it would paint just two cells of each.
  WriteAt(kValueColumn, 12, toolkit::Spaces(kFieldWidth));
  WriteAt(kValueColumn, 13, toolkit::Spaces(kFieldWidth));
  ClearKeyFields();
}

void ShowGlyph(int code) {
  // Clears columns 25 to 27; the glyph then goes into the middle one as a direct cell write, so
  // that a control code shows its glyph instead of acting.
  WriteAt(kValueColumn, 10, "   ");
  toolkit::PutGlyphs(kGlyphColumn, kGlyphRow, toolkit::Glyph(code & 0xFF));
}

// A character typed with Alt and the digits of the numeric pad comes without a scan code.
void ShowPadCharacter(std::uint16_t key) {
  ClearKeyFields();
  WriteAt(26, 8, Tr("Keine Taste"));
  WriteAt(26, 9, "Alt + " + toolkit::IntToStr(key) + Tr(" auf dem Zahlenblock"));
  ShowGlyph(key);
  ShowEscCount(false);
}

// The parts of one key code as ShowKey derives them; the hexadecimal texts are kept because code
// and scan are cut out of key_hex.
struct KeyFacts {
  std::uint16_t key = 0;
  Text key_hex;
  int code = 0;  // the character code, or the scan code for a key without a character
  Text code_hex;
  int scan = 0;
};

void ShowKeyFacts(const KeyFacts& k, bool esc_pending) {
  const shared::ColorScheme& s = shared::Scheme();
  SetColors(s.ContentFg, s.ContentBg);
  WriteAt(kValueColumn, 8, toolkit::Spaces(kFieldWidth));
  WriteAt(kValueColumn, 9, toolkit::Spaces(kFieldWidth));
  // ShowKey replaces a missing character code with the scan code, so equal values mean a key
  // without a character. Character 3, Ctrl-C, is added by hand because its scan code differs.
  bool special = k.scan == k.code || k.code == 3;
  WriteAt(26, 8, special ? Tr("Spezialtaste(n)") : Tr("Normale Taste  "));
  WriteAt(kValueColumn, 9,
          " " + (special ? DescribeSpecialKey(k.code) : DescribeNormalKey(k.code, k.key)));
  WriteNumberField(kValueColumn, 4, toolkit::IntToStr(k.key));
  WriteNumberField(kHexColumn, 4, k.key_hex);
  WriteNumberField(kValueColumn, 5, toolkit::IntToStr(k.code));
  WriteNumberField(kHexColumn, 5, k.code_hex);
  WriteNumberField(kValueColumn, 6, toolkit::IntToStr(k.scan));
  WriteNumberField(kHexColumn, 6, FormatInBase(k.scan, 16));
  ShowGlyph(k.code);
  ShowEscCount(esc_pending);
}

// Shows a key with a scan code; false when it is the second Esc in a row.
bool ShowKey(std::uint16_t key, bool& esc_pending) {
  toolkit::Beep(500, 1);
  KeyFacts k;
  k.key = key;
  k.key_hex = FormatInBase(key, 16);
  // One zero is enough, as codes 1 to 255 do not come here. Esc, 0x011B, gives "11B" and then
  // "011B": character code 1B = 27, scan code 01. Code 0 becomes "00", which still has the two
  // digits cut out below.
  if (k.key_hex.size() < 4) k.key_hex = "0" + k.key_hex;
  k.code_hex = k.key_hex.substr(k.key_hex.size() - 2);
  k.code = static_cast<int>(ParseInBase(k.code_hex, 16));
  // Esc must be tested before a scan code can take the place of the character code: a key 0x1B00
  // has character 0 here but would become 27 below and count as Esc.
  if (esc_pending && k.code == toolkit::keys::kEsc) return false;
  esc_pending = k.code == toolkit::keys::kEsc;
  // F1, 0x3B00, has character 0, so code becomes 0x3B = 59, the number that DescribeSpecialKey
  // knows it by.
  if (k.code == 0) {
    k.code = key >> 8;
    k.code_hex = FormatInBase(k.code, 16);
  }
  k.scan = static_cast<int>(ParseInBase(k.key_hex.substr(0, 2), 16));
  ShowKeyFacts(k, esc_pending);
  return true;
}

// A paste presses no key: its keys are dropped as they come.
bool KeyPressedNotPasted() {
  while (platform::KeyPressed()) {
    // The typed key stays in the queue for the caller to read.
    if (!platform::PastedKeyNext()) return true;
    platform::TheKeyboard().ReadInput();
  }
  return false;
}

void WaitForKey(ShiftDisplay& shown) {
  platform::Keyboard& keyboard = platform::TheKeyboard();
  // Drawing comes before the test, so the shift state is brought up to date at least once per key,
  // even if the key is already waiting.
  do {
    DrawShiftState(shown, keyboard.ShiftFlags(), keyboard.ExtendedShiftFlags());
  } while (!KeyPressedNotPasted());
}

}  // namespace

void ShowKeyboardViewer() {
  // Only keys show here: a click, the wheel and the right button mean nothing.
  toolkit::MouseTargets keys_only([](const toolkit::MouseEvent&) { return toolkit::MouseKeys{}; },
                                  toolkit::MouseTargets::RightButton::kOwn);
  bool esc_pending = false;
  DrawScreen();
  ShiftDisplay shown;
  for (;;) {
    toolkit::FlushKeys();
    WaitForKey(shown);
    std::uint16_t key = platform::TheKeyboard().ReadKey();
    if (key >= 1 && key <= 255) {
      ShowPadCharacter(key);
      // A pad character breaks the row of Esc presses, even Alt + 27, which arrives as plain 27
      // without a scan code.
      esc_pending = false;
    } else if (!ShowKey(key, esc_pending)) {
      return;
    }
  }
}

}  // namespace zifra::chartools
