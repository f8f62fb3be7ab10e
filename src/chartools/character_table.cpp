#include "chartools/character_table.h"

#include "platform/console.h"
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

using toolkit::keys::kEsc;

namespace console = platform::console;

constexpr int kEntriesPerPage = 128;
constexpr int kRowsPerBlock = 16;
// The tool window's inside starts at this screen cell.
constexpr int kLeft = 3;
constexpr int kTop = 4;

// The control codes from bell to carriage return, tab aside, go into their cells directly so
// that the text output cannot act on any of them.
bool ActsWhenWritten(int code) {
  return code >= 7 && code <= 13 && code != 9;
}

toolkit::Text DigitOf(int digit) {
  return digit < 10 ? toolkit::IntToStr(digit) : toolkit::Glyph(55 + digit);
}

void DropPendingKeys() {
  while (platform::KeyPressed()) toolkit::GetKey();
}

void DrawEntry(int code, int column, int row, bool hexadecimal) {
  // Reading a key leaves other colours behind.
  toolkit::SetColors(shared::Scheme().TextFg, shared::Scheme().TextBg);
  toolkit::WriteAt(column + 2, row, "=" + toolkit::Text(4, '\0'));
  if (ActsWhenWritten(code)) {
    toolkit::PutGlyphs(column + kLeft - 1, row + kTop - 1, toolkit::Glyph(code));
  } else {
    toolkit::WriteAt(column, row, toolkit::Glyph(code));
  }
  toolkit::Text number = hexadecimal ? HexByte(static_cast<std::uint8_t>(code))
                                     : toolkit::PadLeft(toolkit::IntToStr(code), 3);
  toolkit::WriteAt(column + 4, row, number);
}

void DrawPage(int page, int page_column, bool hexadecimal) {
  toolkit::SetColors(shared::Scheme().TextFg, shared::Scheme().TextBg);
  toolkit::WriteAt(page_column, 1, toolkit::IntToStr(page + 1));
  for (int n = 0; n < kEntriesPerPage; ++n) {
    DropPendingKeys();
    int code = 127 * page + 1 + n;
    DrawEntry(code, 4 + 9 * (n / kRowsPerBlock), 2 + n % kRowsPerBlock, hexadecimal);
  }
}

}  // namespace

toolkit::Text HexByte(std::uint8_t value) {
  int high = 0;
  int low = value;
  while (low > 15) {
    low -= 16;
    ++high;
  }
  return DigitOf(high) + DigitOf(low);
}

void ShowCharacterTable(bool hexadecimal) {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::ShowHelpLine(Tr("Mit beliebiger [Taste] Seite vor/ zurück; mit [ESC] ins Menü"_cp),
                        toolkit::kHelpShow);
  toolkit::Text title =
      hexadecimal ? Tr(" Hexadezimale ASCII- Tabelle ") : Tr(" Dezimale ASCII- Tabelle ");
  toolkit::OpenWindow(kLeft, kTop, 78, 21, s.WindowBg, s.FrameFg, true, title);
  toolkit::SetColors(s.TextFg, s.TextBg);
  console::ClearWindow();
  // The page number stands flush with the last digit of the last column block.
  int label_column = hexadecimal ? 66 : 67;
  toolkit::WriteAt(label_column, 1, Tr("Seite "));
  // A wheel notch turns the page as any key does.
  toolkit::MouseTargets wheel(toolkit::WheelReader(toolkit::TypedKey(' '), toolkit::TypedKey(' ')));
  int page = 0;
  do {
    DrawPage(page, label_column + 6, hexadecimal);
    page = 1 - page;
  } while (toolkit::GetKey() != kEsc);
}

}  // namespace zifra::chartools
