/*
 * Shows the 32 foreground values as a grid of swatches and, below it, the name, numbers and
 * permitted uses of the marked one. The fixed parts are drawn once; a table of functions then goes
 * to RunGridTool, whose loop decides when each is called. The functions keep no state of their own
 * and work out position or value afresh from the cell they are given.
 */
#include "colours/colour_codes.h"

#include <cstdint>

#include "chartools/number_bases.h"
#include "colours/colour_names.h"
#include "colours/divider.h"
#include "colours/foreground_values.h"
#include "colours/grid_moves.h"
#include "colours/grid_tool.h"
#include "platform/cp437.h"
#include "platform/messages.h"
#include "platform/pc_colors.h"
#include "platform/platform.h"
#include "shared/color_scheme.h"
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

constexpr GridSize kGrid{4, 8};

void DrawLabels() {
  const shared::ColorScheme& s = shared::Scheme();
  SetColors(s.TextFg, s.TextBg);
  WriteAt(4, 13,
          Tr("Name :") + toolkit::Spaces(21) + Tr("Dezimal :") + toolkit::Spaces(11) +
              Tr("Hexadezimal :"));
  WriteAt(4, 15, Tr("Erlaubt im Vordergrund     u. Hintergrund"));
  WriteAt(52, 15, Tr("Blinkend :"));
  WriteAt(4, 17, Tr("[Positionierungstasten] zur Steuerung, [F2] für Zufallsfarbe, "_cp));
  WriteAt(4, 18, Tr("mit [ESC] ins Menü."_cp));
}

// The box goes over the blanks of the labels, so it is drawn after them.
void DrawFrames() {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::DrawBox(3, 3, 69, 15, s.AccentFg, {12, 14}, false, "");
  DrawDivider(29, 12, s.AccentFg);
  DrawDivider(50, 14, s.AccentFg);
}

void DrawSwatches() {
  for (int index = 0; index < kForegroundValues; ++index) {
    Cell cell = CellOf(index, kGrid);
    SetColors(ForegroundValue(index), shared::Scheme().TextBg);
    // Swatches are 7 wide and repeat every 8 columns and 2 rows: index 0 starts at column 5, row
    // 4, and index 31, cell 4/8, at column 61, row 10. DrawFrameAround repeats this formula and
    // SwatchAt inverts it, so the three change together.
    WriteAt(8 * cell.column - 3, 2 * cell.row + 2, Swatch());
  }
}

void DrawScreen() {
  const shared::ColorScheme& s = shared::Scheme();
  toolkit::OpenWindow(5, 4, 75, 22, s.WindowBg, s.FrameFg, true, Tr(" Farbencodes "));
  toolkit::ShowHelpLine(Tr("Zeigt Näheres über die gewählte Farbe an"_cp), toolkit::kHelpShow);
  DrawLabels();
  DrawFrames();
  DrawSwatches();
}

// Neighbouring frames share an edge: the one of cell 1/1 spans columns 4 to 12, that of cell 1/2
// columns 12 to 20. The old marker must therefore be erased before the new one is drawn.
void DrawFrameAround(Cell cell, int color) {
  SetColors(color, shared::Scheme().TextBg);
  int left = 8 * cell.column - 3;
  int row = 2 * cell.row + 2;
  toolkit::DrawBox(left, row, left + 6, row, color, {}, false, "");
}

void EraseMarker(Cell cell) {
  DrawFrameAround(cell, shared::Scheme().TextBg);
}

void DrawMarker(Cell cell) {
  DrawFrameAround(cell, pc_color::kWhite);
}

// For cell 3/2 the index is 17 and the value 129: colour 1, hexadecimal 81, blinking, not a
// background. The numbers are padded so that a short one covers a longer one shown before.
void ShowValues(Cell cell) {
  const shared::ColorScheme& s = shared::Scheme();
  int value = ForegroundValue(IndexOf(cell, kGrid));
  SetColors(s.ContentFg, s.ContentBg);
  WriteAt(11, 13, " " + ColorName(ColorNumber(value)) + toolkit::Spaces(5));
  WriteAt(41, 13, PadLeft(toolkit::IntToStr(value), 4) + " ");
  WriteAt(65, 13, PadLeft(chartools::FormatInBase(value, 16), 3) + " ");
  WriteAt(27, 15, CheckBox(true));
  WriteAt(46, 15, CheckBox(MayBeBackground(value)));
  WriteAt(63, 15, Blinks(value) ? Tr(" Ja   ") : Tr(" Nein "));
}

// A first draw of 0 is drawn again, which makes the first cell rarer than the others.
int RandomIndex() {
  int index = platform::Random(kForegroundValues);
  return index == 0 ? platform::Random(kForegroundValues) : index;
}

// PgUp goes to the right end of the row and PgDn to the left end.
Cell MovedByExtendedKey(Cell cell, std::uint8_t scan) {
  switch (scan) {
    case keys::kF2:
      return CellOf(RandomIndex(), kGrid);
    case keys::kPgUp:
      return Cell{cell.row, kGrid.columns};
    case keys::kPgDn:
      return Cell{cell.row, 1};
    default:
      return MovedByKey(cell, scan, kGrid);
  }
}

toolkit::Text Value(Cell cell) {
  return toolkit::IntToStr(ForegroundValue(IndexOf(cell, kGrid)));
}

// Ordinary keys do nothing here, but RunGridTool calls this pointer unchecked, so it must be set.
Cell Unmoved(Cell cell, std::uint8_t /*key*/) {
  return cell;
}

// Each swatch owns its row's eight cells from its marker's left edge.
std::optional<Cell> SwatchAt(int column, int row) {
  // Columns 4 to 11 give 1 and column 12 gives 2; column 68 gives 9 and is refused below. Odd rows
  // hold only marker edges.
  Cell cell{(row - 2) / 2, (column + 4) / 8};
  if (row % 2 != 0 || column < 4 || cell.row < 1 || cell.row > kGrid.rows) return std::nullopt;
  if (cell.column > kGrid.columns) return std::nullopt;
  return cell;
}

}  // namespace

void ShowColorCodes() {
  DrawScreen();
  RunGridTool({.erase_marker = EraseMarker,
               .draw_marker = DrawMarker,
               .show_values = ShowValues,
               .moved = MovedByExtendedKey,
               .typed = Unmoved,
               .value = Value,
               .cell_at = SwatchAt});
}

}  // namespace zifra::colours
