// The cursor of the colour grids: a cell of a grid filled row by row, moved by the keys that
// both grids treat alike and wrapped around at the edges.
#pragma once

#include <cstdint>

namespace zifra::colours {

struct Cell {
  int row = 1;
  int column = 1;
};

struct GridSize {
  int rows;
  int columns;
};

int IndexOf(Cell cell, GridSize size);
// Out of range beeps and is clamped to the grid.
Cell CellOf(int index, GridSize size);

// Home, End, Left, Right, Up and Down by their scan code; any other code leaves the cell.
// Left and Right run on into the row above or below; the result is wrapped.
Cell MovedByKey(Cell cell, std::uint8_t scan, GridSize size);
// A column or row beyond one edge comes back at the other.
Cell Wrapped(Cell cell, GridSize size);

}  // namespace zifra::colours
