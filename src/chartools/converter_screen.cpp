/*
 * Draws the converter's screen, one row per base from 2 to 16, and maps mouse events back to those
 * rows. RowOf places labels, value fields, cursor and mouse rows alike, so changing it moves them
 * together. DrawConverterScreen has to run first: it opens the window that the other coordinates
 * refer to and leaves the labels plain, so the caller still marks the input base. The later calls
 * repaint parts in place and rely on equal text widths instead of clearing. The input base is not
 * stored here; callers pass it in.
 */
#include "chartools/converter_screen.h"

#include <array>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "shared/color_scheme.h"
#include "toolkit/key_codes.h"
#include "toolkit/keys.h"
#include "toolkit/output.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace zifra::chartools::converter {
namespace {

using toolkit::SetColors;
using toolkit::Text;
using toolkit::WriteAt;

constexpr int kDecimal = 10;
constexpr int kMarkedLabelColor = 14;
constexpr int kDecimalLabelColor = 15;
constexpr std::uint8_t kRightPointer = 16;
constexpr std::uint8_t kLeftPointer = 17;

// Indexed by the base; the width is the number of digits of the largest value in that base.
constexpr std::array<int, 17> kFieldColumn = {0,  0,  9,  14, 16, 17, 18, 18, 19,
                                              19, 19, 19, 19, 19, 20, 20, 20};
constexpr std::array<int, 17> kFieldWidth = {0,  0, 30, 19, 15, 13, 12, 11, 10,
                                             10, 9, 9,  9,  9,  8,  8,  8};

// Entries 0 and 1 of both tables are fillers that let the base itself be the index; there is no
// range check, so base must be 2 to 16.
int FieldColumn(int base) {
  return kFieldColumn[static_cast<std::size_t>(base)];
}
int FieldWidth(int base) {
  return kFieldWidth[static_cast<std::size_t>(base)];
}
int RowOf(int base) {
  return base + 1;
}

void DrawDigitMarker(int digit, bool valid) {
  const shared::ColorScheme& s = shared::Scheme();
  if (valid) {
    SetColors(s.MarkFg, s.MarkBg);
  } else {
    SetColors(s.DimFg, s.TextBg);
  }
  Text label = "[ " + toolkit::Glyph("0123456789ABCDEF"[digit]) + " ]";
  // Four markers share a line: digit 13 lands in column 51 + 6 * 1 = 57 and row 11 + 2 * 3 = 17.
  WriteAt(51 + 6 * (digit % 4), 11 + 2 * (digit / 4), label);
}

void DrawTexts() {
  const shared::ColorScheme& s = shared::Scheme();
  SetColors(s.TextFg, s.TextBg);
  WriteAt(49, 3, Tr("Mit [Pfeiltasten]  eingabe-"));
  WriteAt(49, 4, Tr("aktives   Stellenwertsystem"));
  WriteAt(49, 5, Tr("anwählen.  Mit   [L]  alles"_cp));
  WriteAt(49, 6, Tr("Löschen  und mit [ESC]  ins"_cp));
  WriteAt(49, 7, Tr("Menü.  [Tab]   und  [Space]"_cp));
  WriteAt(49, 8, Tr("zum Ein- und Ausschalten"));
  WriteAt(49, 9, Tr("Mögliche Tasten :"_cp));
  WriteAt(4, 19, Tr("Eingabeaktiv : "));
  SetColors(s.ContentFg, s.ContentBg);
  // DrawLabel puts the marked base into columns 19 to 21, directly before this ending, which gives
  // for example "16er System".
  WriteAt(22, 19, Tr("er System "));
}

}  // namespace

void DrawConverterScreen() {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::OpenWindow(3, 3, 78, 22, s.WindowBg, s.FrameFg, true, Tr(" Stellenwertsystemwandler "));
  toolkit::DrawBox(3, 3, 46, 17, s.AccentFg, {}, false, "");
  toolkit::ShowHelpLine(Tr("Wandelt Stellenwertsysteme von 2-16 in beide Richtungen hin und her"),
                        toolkit::kHelpShow);
  DrawTexts();
  // 0 and 1 are digits in every base, so they are marked here once and DrawMarkerChange leaves
  // them alone.
  for (int digit = 0; digit < kLastBase; ++digit) DrawDigitMarker(digit, digit < 2);
  for (int base = kFirstBase; base <= kLastBase; ++base) DrawLabel(base, false);
}

// Both forms cover the same cells, so each overwrites the other.
void DrawLabel(int base, bool marked) {
  const shared::ColorScheme& s = shared::Scheme();
  // A value field has a blank on both sides of its digits. For base 16 it covers columns 20 to 29,
  // and right is 20 + 8 + 3 = 31, one cell clear of it.
  int right = FieldColumn(base) + FieldWidth(base) + 3;
  Text number = toolkit::PadLeft(toolkit::IntToStr(base), 2);
  if (marked) {
    SetColors(kMarkedLabelColor, s.TextBg);
    WriteAt(4, RowOf(base),
            number + " " + toolkit::RepeatChar(kRightPointer, FieldColumn(base) - 8));
    WriteAt(right, RowOf(base),
            toolkit::RepeatChar(kLeftPointer, 43 - right) + " " + toolkit::IntToStr(base));
    SetColors(s.ContentFg, s.ContentBg);
    WriteAt(19, 19, toolkit::PadLeft(toolkit::IntToStr(base), 3));
  } else {
    SetColors(base == kDecimal ? kDecimalLabelColor : s.TextFg, s.TextBg);
    WriteAt(4, RowOf(base), number + toolkit::RepeatChar('.', FieldColumn(base) - 7));
    WriteAt(right, RowOf(base), toolkit::RepeatChar('.', 44 - right) + toolkit::IntToStr(base));
  }
}

void DrawMarkerChange(int from, int to) {
  for (int digit = 2; digit < to; ++digit) DrawDigitMarker(digit, true);
  // A higher base only adds digits, so nothing has to be dimmed.
  if (to > from) return;
  // From base 16 to 10 this dims 10 to 15; the second bound keeps out 16, which is no digit.
  for (int digit = to; digit <= from && digit < kLastBase; ++digit) DrawDigitMarker(digit, false);
}

void ShowDigits(int base, std::string_view digits) {
  const shared::ColorScheme& s = shared::Scheme();
  SetColors(s.FieldFg, s.FieldBg);
  WriteAt(FieldColumn(base), RowOf(base), " " + toolkit::PadLeft(digits, FieldWidth(base)) + " ");
}

void ShowOff(int base) {
  const shared::ColorScheme& s = shared::Scheme();
  SetColors(s.FieldFg, s.FieldBg);
  // With the four cells of "Aus " this fills FieldWidth + 2 cells, as ShowDigits does, and so
  // covers a number shown before. A translation needs the same length.
  WriteAt(FieldColumn(base), RowOf(base), toolkit::Spaces(FieldWidth(base) - 2) + Tr("Aus "));
}

toolkit::MouseReader RowReader(const int& input_base) {
  // The window's position is copied when the reader is made, while the input base is read through
  // the reference at each event; the caller's variable must outlive the reader.
  platform::console::Rect window = platform::console::Window();
  return
      [window, &input_base](const toolkit::MouseEvent& event) -> std::optional<toolkit::MouseKeys> {
        // RowOf(0) is the distance between window row and base. An event two rows below the
        // window's top is in window row 3, and 3 - 1 gives base 2.
        int base = event.row - window.top + 1 - RowOf(0);
        int column = event.column - window.left + 1;
        if (base < kFirstBase || base > kLastBase || column < 4 || column > 46) return std::nullopt;
        // The rows are one column of a grid.
        return toolkit::CursorKeys(event, input_base, 1, base, 1);
      };
}

void PlaceCursor(int base) {
  platform::console::GotoXY(FieldColumn(base) + FieldWidth(base) + 1, RowOf(base));
}

}  // namespace zifra::chartools::converter
