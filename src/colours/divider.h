// The short vertical divider that joins two horizontal divider lines of a colour tool's box.
#pragma once

namespace zifra::colours {

// "┬" on top_row, "│" below it and "┴" below that, in color on the text background.
void DrawDivider(int column, int top_row, int color);

}  // namespace zifra::colours
