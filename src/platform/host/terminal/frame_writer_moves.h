// The shortest way to move a terminal's cursor: CR, LF, the relative moves with and without a
// count, the moves to a column or a row, or the absolute position.
#pragma once

#include <string>

namespace zifra::platform::host {

struct CursorMoves {
  // CHA and VPA: terminals that are named after the oldest models lack them.
  bool to_column_or_row = true;
};

// The bytes that take the cursor from (column, row) to (to_column, to_row), 0-based; a column or
// row of -1 is not known. Pre: the target lies on the screen.
std::string CursorMove(int column, int row, int to_column, int to_row, CursorMoves moves);

}  // namespace zifra::platform::host
