/*
 * Shows all 256 codes in a grid of 8 rows by 32 columns, with the numbers and properties of the
 * one under the cursor below it. Each round redraws the cell left behind and the cell reached,
 * shows the values and turns one key into a new cursor position. A plain key jumps to its own
 * code, Tab asks for one, and a 0 announces a scan code that moves the cursor. The mouse reader
 * and the copy source refer to that same cursor.
 */
#include "chartools/character_overview.h"

#include <cstdint>
#include <optional>

#include "chartools/character_facts.h"
#include "chartools/number_bases.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "shared/color_scheme.h"
#include "shared/program_state.h"
#include "shared/screen_slots.h"
#include "shared/shared_texts.h"
#include "toolkit/copy_source.h"
#include "toolkit/direct_entry.h"
#include "toolkit/grid_cell.h"
#include "toolkit/key_codes.h"
#include "toolkit/keys.h"
#include "toolkit/mouse.h"
#include "toolkit/output.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace zifra::chartools {
namespace {

namespace keys = toolkit::keys;
using namespace toolkit::keys;

using toolkit::SetColors;
using toolkit::WriteAt;

constexpr int kGridRows = 8;
constexpr int kGridColumns = 32;
constexpr int kCharacters = 256;
// The tool window's inside starts at this screen cell.
constexpr int kLeft = 5;
constexpr int kTop = 4;

// Glyphs go to absolute cells; everything else is placed inside the window.
int ScreenColumn(int window_column) {
  // Window column 1 is screen column 5, so the first glyph, at window column 5, stands in screen
  // column 9.
  return window_column + kLeft - 1;
}
int ScreenRow(int window_row) {
  return window_row + kTop - 1;
}

struct Cursor {
  int x = 1;  // grid column, 1-32
  int y = 1;  // grid row, 1-8
};

int CodeAt(Cursor c) {
  // Codes run along the rows: x = 2, y = 3 gives 2 * 32 + 1 = 65, the letter A.
  return (c.y - 1) * kGridColumns + (c.x - 1);
}

Cursor CursorOf(int code) {
  // Must stay the inverse of CodeAt: DrawScreen places the glyphs by this function, while DrawCell
  // picks the glyph to redraw by CodeAt.
  toolkit::GridPosition cell = toolkit::GridCell(code, kGridRows, kGridColumns, kCharacters);
  return Cursor{cell.column, cell.row};
}

// Output stays off the window's last row.
void RestrictOutput() {
  toolkit::SetWindow(kLeft, kTop, 75, 21);
}

void DrawLabels() {
  const shared::ColorScheme& s = shared::Scheme();
  SetColors(s.TextFg, s.TextBg);
  WriteAt(4, 12, Tr("Zeichen :       Dezimal :         Hex :        Binär : "_cp));
  WriteAt(4, 14, Tr("Zeichen auf der Tastatur vorhanden :          Bedenklich :"));
  WriteAt(4, 16, Tr("[Positionierungstasten] zur Steuerung, mit [Tab] zur"));
  WriteAt(4, 17, Tr("Direkteingabe. Mit [F2] Zufallswert, bei allen anderen Tasten"));
  WriteAt(4, 18, Tr("springt der Cursor zu deren ASCII- Zeichen. Mit [ESC] ins Menü."_cp));
}

void ClearGrid() {
  SetColors(shared::Scheme().TextFg, shared::Scheme().TextBg);
  // Grid rows 1 to 8 lie on window rows 3 to 10, the offset of 2 that the glyphs use as well.
  for (int row = 3; row <= 10; ++row) WriteAt(4, row, toolkit::Spaces(66));
}

void DrawFrames() {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::DrawBox(3, 3, 69, 14, s.AccentFg, {11, 13}, false, "");
  SetColors(s.AccentFg, s.TextBg);
  WriteAt(18, 11, "┬"_cp);
  WriteAt(18, 12, "│"_cp);
  WriteAt(18, 13, "┴"_cp);
  WriteAt(48, 13, "┬"_cp);
  WriteAt(48, 14, "│"_cp);
  WriteAt(48, 15, "┴"_cp);
}

void DrawScreen() {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::OpenWindow(kLeft, kTop, 75, 22, s.WindowBg, s.FrameFg, true, Tr(" Kombiübersicht "_cp));
  toolkit::ShowHelpLine(Tr("Zeigt nähere Daten aller ASCII-Zeichen an"_cp), toolkit::kHelpShow);
  DrawLabels();
  ClearGrid();
  RestrictOutput();
  DrawFrames();
  SetColors(s.ContentFg, s.ContentBg);
  WriteAt(14, 12, "   ");
  for (int code = 0; code < kCharacters; ++code) {
    Cursor c = CursorOf(code);
    toolkit::PutGlyphs(ScreenColumn(2 * c.x + 3), ScreenRow(c.y + 2), toolkit::Glyph(code));
  }
}

// The cell as a bar three cells wide with the glyph in its middle.
void DrawCell(Cursor c, int foreground, int background) {
  SetColors(foreground, background);
  // The bar covers window columns 2x + 2 to 2x + 4, so neighbours share a cell: x = 1 takes 4 to 6
  // and x = 2 takes 6 to 8. The glyph goes on after the blanks, which would otherwise wipe it out.
  WriteAt(2 * c.x + 2, c.y + 2, "   ");
  toolkit::PutGlyphs(ScreenColumn(2 * c.x + 3), ScreenRow(c.y + 2), toolkit::Glyph(CodeAt(c)));
}

toolkit::Text Answer(bool yes) {
  // Both German answers are six characters long, so either one covers the other completely.
  return yes ? Tr(" Ja   ") : Tr(" Nein ");
}

void ShowValues(int code) {
  const shared::ColorScheme& s = shared::Scheme();
  SetColors(s.ContentFg, s.ContentBg);
  toolkit::PutGlyphs(ScreenColumn(15), ScreenRow(12), toolkit::Glyph(code));
  // The values are padded to fixed widths, so a short one wipes out a longer one before it. The
  // widths fit 255, which is FF and 11111111.
  WriteAt(30, 12, toolkit::PadLeft(toolkit::IntToStr(code), 4) + " ");
  WriteAt(44, 12, toolkit::PadLeft(FormatInBase(code, 16), 3) + " ");
  WriteAt(59, 12, toolkit::PadLeft(FormatInBase(code, 2), 9) + " ");
  auto byte = static_cast<std::uint8_t>(code);
  WriteAt(41, 14, Answer(OnGermanKeyboard(byte)));
  WriteAt(63, 14, Answer(IsCriticalCode(byte)));
}

int AskCode() {
  const shared::ColorScheme& s = shared::Scheme();
  int code = toolkit::AskDirectEntry(12, shared::kDirectEntrySlot, s.WindowBg, s.FrameFg,
                                     shared::HelpEnterValue());
  // Set again so that later output counts from the tool window's corner, whichever window the
  // dialog wrote in.
  RestrictOutput();
  return code;
}

int RandomCode() {
  int code = platform::Random(kCharacters);
  // A 0 is drawn once more and the second draw stands, so code 0 becomes rare but remains
  // possible.
  return code == 0 ? platform::Random(kCharacters) : code;
}

// Treats each axis by itself; a step past the end of a row must already have changed y before it
// comes here.
Cursor Wrapped(Cursor c) {
  if (c.x > kGridColumns) c.x = 1;
  if (c.x < 1) c.x = kGridColumns;
  if (c.y > kGridRows) c.y = 1;
  if (c.y < 1) c.y = kGridRows;
  return c;
}

Cursor MoveByExtendedKey(Cursor c, std::uint8_t scan) {
  switch (scan) {
    case kF2:
      return CursorOf(RandomCode());
    // Qualified because a bare kLeft means the window's left column in this namespace.
    case keys::kLeft:
      // Leaving a row on the left enters the row above at its end. From code 0 this gives x = 32,
      // y = 0, and Wrapped turns the row into 8: code 255.
      if (--c.x == 0) c = Cursor{kGridColumns, c.y - 1};
      break;
    case keys::kRight:
      if (++c.x == kGridColumns + 1) c = Cursor{1, c.y + 1};
      break;
    case kUp:
      --c.y;
      break;
    case kDown:
      ++c.y;
      break;
    // PgUp goes to the end of the current row and PgDn to its start; the row does not change.
    case kPgUp:
      c.x = kGridColumns;
      break;
    case kPgDn:
      c.x = 1;
      break;
    case kHome:
      c = Cursor{1, 1};
      break;
    case kEnd:
      c = Cursor{kGridColumns, kGridRows};
      break;
    default:
      break;
  }
  return Wrapped(c);
}

// The grid cell under a screen cell: each cell's bar is three cells wide, one shared with the
// next, its glyph in the middle.
std::optional<Cursor> CellAt(int column, int row) {
  // The cell shared by two bars goes to the left one: screen columns 9 and 10 both give x = 1, and
  // 11 gives 2.
  Cursor c{(column - ScreenColumn(3)) / 2, row - ScreenRow(2)};
  // The left edge of the first bar, screen column 8, would divide to 0; no other cell lies to its
  // left, so it counts as x = 1.
  if (column == ScreenColumn(4)) c.x = 1;
  if (column < ScreenColumn(4) || c.x < 1 || c.x > kGridColumns) return std::nullopt;
  if (c.y < 1 || c.y > kGridRows) return std::nullopt;
  return c;
}

// A click on a cell moves the cursor there as the arrow keys would; the wheel is Up and Down.
toolkit::MouseReader GridReader(const Cursor& cursor) {
  // Refers to the caller's cursor, so the way to the clicked cell is measured from where the
  // cursor stands at that moment. The cursor must outlive the reader.
  return [&cursor](const toolkit::MouseEvent& event) -> std::optional<toolkit::MouseKeys> {
    std::optional<Cursor> cell = CellAt(event.column, event.row);
    if (!cell) return std::nullopt;
    return toolkit::CursorKeys(event, cursor.y, cursor.x, cell->y, cell->x);
  };
}

}  // namespace

void ShowCharacterOverview() {
  const shared::ColorScheme& s = shared::Scheme();
  // A reference into the shared state: the last key read, Esc on leaving, stays there after the
  // return.
  std::uint8_t& key = shared::MainKey();
  DrawScreen();
  Cursor cursor;
  Cursor previous;
  toolkit::CopySource copy([&cursor] { return toolkit::Glyph(CodeAt(cursor)); });
  toolkit::MouseTargets targets(GridReader(cursor));
  for (;;) {
    // The old cell comes first because neighbouring bars overlap; drawn second, it would cut the
    // edge off the new mark. In the first round both are the same cell, which ends up marked.
    DrawCell(previous, s.TextFg, s.TextBg);
    DrawCell(cursor, s.MarkFg, s.MarkBg);
    ShowValues(CodeAt(cursor));
    previous = cursor;
    toolkit::FlushKeys();
    key = toolkit::GetKey();
    if (key == kEsc) return;
    if (key == kTab) {
      cursor = CursorOf(AskCode());
    } else if (key != 0) {
      // The key's code is the character's code, so A leads to cell 65. Esc and Tab are caught
      // above, and their own cells, 27 and 9, have to be reached in another way.
      cursor = CursorOf(key);
    } else {
      // No flush may come between the 0 and this read, or the scan code would be lost.
      key = toolkit::GetKey();
      cursor = MoveByExtendedKey(cursor, key);
    }
  }
}

}  // namespace zifra::chartools
