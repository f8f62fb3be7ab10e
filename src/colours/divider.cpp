/*
 * Draws a divider three rows high, so the horizontal lines it joins must lie two rows apart, such
 * as rows 12 and 14.
 */
#include "colours/divider.h"

#include "platform/cp437.h"
#include "shared/color_scheme.h"
#include "toolkit/output.h"

namespace zifra::colours {

void DrawDivider(int column, int top_row, int color) {
  toolkit::SetColors(color, shared::Scheme().TextBg);
  toolkit::WriteAt(column, top_row, "┬"_cp);
  toolkit::WriteAt(column, top_row + 1, "│"_cp);
  toolkit::WriteAt(column, top_row + 2, "┴"_cp);
}

}  // namespace zifra::colours
