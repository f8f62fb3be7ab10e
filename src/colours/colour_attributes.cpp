#include "colours/colour_attributes.h"

#include <cstdint>

#include "chartools/number_bases.h"
#include "colours/colour_names.h"
#include "colours/divider.h"
#include "colours/foreground_values.h"
#include "colours/grid_moves.h"
#include "colours/grid_tool.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "platform/pc_colors.h"
#include "platform/platform.h"
#include "shared/color_scheme.h"
#include "shared/screen_slots.h"
#include "shared/shared_texts.h"
#include "toolkit/direct_entry.h"
#include "toolkit/key_codes.h"
#include "toolkit/keys.h"
#include "toolkit/output.h"
#include "toolkit/text.h"
#include "toolkit/windows.h"

namespace zifra::colours {
namespace {

namespace keys = toolkit::keys;
using toolkit::PadLeft;
using toolkit::SetColors;
using toolkit::WriteAt;

constexpr GridSize kGrid{8, 32};
constexpr int kAttributes = 256;
constexpr int kHalfRow = 16;
constexpr char kSquare = static_cast<char>(254);
constexpr int kLabelWidth = 32;

// A colour's label and the blanks up to its decimal and hexadecimal labels.
toolkit::Text Label(const toolkit::Text& label) {
  return label + toolkit::Spaces(kLabelWidth - static_cast<int>(label.size()));
}

void DrawLabels() {
  const shared::ColorScheme& s = shared::Scheme();
  SetColors(s.TextFg, s.TextBg);
  WriteAt(5, 13, Tr("Kombination :     Dezimal :        Hex :       Binär :"_cp));
  WriteAt(5, 15, Label(Tr("Vordergrund :")) + Tr("Dez. :      Hex. :      Blink :"));
  WriteAt(5, 16, Label(Tr("Hintergrund :")) + Tr("Dez. :      Hex. :"));
  WriteAt(5, 18, Tr("[Positionierungstasten] zur Steuerung, [F2] für Zufallsattribut, "_cp));
  WriteAt(5, 19, Tr("mit [ESC] ins Menü."_cp));
}

// The box goes over the blanks of the labels, so it is drawn after them.
void DrawFrames() {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::DrawBox(3, 3, 71, 16, s.AccentFg, {12, 14}, false, "");
  DrawDivider(21, 12, s.AccentFg);
}

// The square of an attribute is written in that very attribute.
void WriteSquare(int column, int row, int attribute) {
  platform::console::SetAttribute(static_cast<std::uint8_t>(attribute));
  WriteAt(column, row, toolkit::Text(1, kSquare));
}

// Squares stand two columns apart, from column 7 for grid column 1 to column 69 for grid column
// 32; the gaps make room for the marker's brackets.
void DrawSquare(Cell cell) {
  WriteSquare(2 * cell.column + 5, cell.row + 3, IndexOf(cell, kGrid));
}

void DrawScreen() {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::OpenWindow(4, 3, 76, 22, s.WindowBg, s.FrameFg, true, Tr(" Farbattribute "));
  toolkit::ShowHelpLine(Tr("Zeigt Näheres über das markierte Farbattribut an"_cp),
                        toolkit::kHelpShow);
  DrawLabels();
  DrawFrames();
  for (int attribute = 0; attribute < kAttributes; ++attribute) {
    DrawSquare(CellOf(attribute, kGrid));
  }
}

// The row and column pointers and the brackets around the square, in the given glyphs.
void DrawPointers(Cell cell, const toolkit::Text& row_pointer, const toolkit::Text& column_pointer,
                  const toolkit::Text& brackets) {
  WriteAt(5, cell.row + 3, row_pointer);
  WriteAt(2 * cell.column + 5, 3, column_pointer);
  WriteAt(2 * cell.column + 4, cell.row + 3, brackets);
  // Comes last for two reasons: the middle cell of the brackets has just overwritten the square,
  // and drawing it changes the colours that the three writes above take from the caller.
  DrawSquare(cell);
}

void EraseMarker(Cell cell) {
  SetColors(shared::Scheme().FrameFg, shared::Scheme().WindowBg);
  // Code 0 shows as a blank in code page 437. The text is built from a count and a character
  // because a literal would end at its NUL and come out empty.
  toolkit::Text shown_blank(1, '\0');
  DrawPointers(cell, shown_blank, shown_blank, "   ");
}

void DrawMarker(Cell cell) {
  SetColors(pc_color::kWhite, shared::Scheme().WindowBg);
  DrawPointers(cell, "\x1A", "\x19", "( )");
  WriteSquare(19, 13, IndexOf(cell, kGrid));
}

// The fixed width with the closing blank covers a longer number shown before. Leading zeros are
// not written: attribute 7 in base 2 is "111".
toolkit::Text Field(int value, int base, int width) {
  return PadLeft(chartools::FormatInBase(value, base), width) + " ";
}

void ShowValues(Cell cell) {
  const shared::ColorScheme& s = shared::Scheme();
  int attribute = IndexOf(cell, kGrid);
  int foreground = attribute % 16;
  // The remainder drops bit 7, the blink bit, from the background. Attribute 158 (9E) has
  // foreground 14, and 158 / 16 = 9 leaves background 1.
  int background = attribute / 16 % 8;
  SetColors(s.ContentFg, s.ContentBg);
  WriteAt(33, 13, Field(attribute, 10, 4));
  WriteAt(46, 13, Field(attribute, 16, 3));
  WriteAt(60, 13, Field(attribute, 2, 9));
  // The blanks behind the name wipe the end of a longer name from the cell shown before.
  WriteAt(19, 15, " " + ColorName(foreground) + toolkit::Spaces(5));
  WriteAt(19, 16, " " + ColorName(background) + toolkit::Spaces(5));
  WriteAt(44, 15, Field(foreground, 10, 3));
  WriteAt(44, 16, Field(background, 10, 3));
  WriteAt(56, 15, Field(foreground, 16, 3));
  WriteAt(56, 16, Field(background, 16, 3));
  // TRANSLATORS: the first letter of "Ja", the answer that the attribute blinks.
  WriteAt(69, 15, Blinks(attribute) ? Tr("J") : "N");
}

int AskAttribute() {
  const shared::ColorScheme& s = shared::Scheme();
  int attribute = toolkit::AskDirectEntry(10, shared::kDirectEntrySlot, s.WindowBg, s.FrameFg,
                                          shared::HelpEnterValue());
  toolkit::SetWindow(4, 3, 76, 22);
  return attribute;
}

// PgUp runs forward to the start of the next half row, PgDn back to the start of the half row
// before the cell's own.
Cell MovedByExtendedKey(Cell cell, std::uint8_t scan) {
  // Grid columns count from 1, so column 16 still belongs to the left half. From row 3, column 20,
  // PgUp goes to row 4, column 1 and PgDn to row 3, column 1; from row 3, column 5, they go to
  // column 17 of row 3 and of row 2.
  bool right_half = cell.column > kHalfRow;
  switch (scan) {
    case keys::kF2:
      return CellOf(platform::Random(kAttributes), kGrid);
    case keys::kPgUp:
      // From the right half of row 8 the target is row 9, outside the grid; Wrapped has to bring
      // it back, as it does for row 0 with PgDn.
      return Wrapped(right_half ? Cell{cell.row + 1, 1} : Cell{cell.row, kHalfRow + 1}, kGrid);
    case keys::kPgDn:
      return Wrapped(right_half ? Cell{cell.row, 1} : Cell{cell.row - 1, kHalfRow + 1}, kGrid);
    default:
      return MovedByKey(cell, scan, kGrid);
  }
}

toolkit::Text Value(Cell cell) {
  return toolkit::IntToStr(IndexOf(cell, kGrid));
}

// Tab asks for the attribute by number.
Cell Typed(Cell cell, std::uint8_t key) {
  // Other typed keys return the cell unchanged, which leaves the marker where it is.
  return key == keys::kTab ? CellOf(AskAttribute(), kGrid) : cell;
}

// Each square owns its own cell and the bracket cell before it.
std::optional<Cell> SquareAt(int column, int row) {
  Cell cell{row - 3, (column - 4) / 2};
  if (column < 6 || cell.column > kGrid.columns || cell.row < 1 || cell.row > kGrid.rows) {
    return std::nullopt;
  }
  return cell;
}

}  // namespace

void ShowColorAttributes() {
  DrawScreen();
  RunGridTool({.erase_marker = EraseMarker,
               .draw_marker = DrawMarker,
               .show_values = ShowValues,
               .moved = MovedByExtendedKey,
               .typed = Typed,
               .value = Value,
               .cell_at = SquareAt});
}

}  // namespace zifra::colours
