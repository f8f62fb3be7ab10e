/*
 * Converts between list index and grid cell, both row by row, and moves a cell by key. A move may
 * step one past an edge first; Wrapped then brings it back.
 */
#include "colours/grid_moves.h"

#include "toolkit/grid_cell.h"
#include "toolkit/key_codes.h"

namespace zifra::colours {

namespace keys = toolkit::keys;

int IndexOf(Cell cell, GridSize size) {
  // Cells count from 1, the index from 0: row 2, column 3 of 8 columns is 8 + 2 = 10.
  return (cell.row - 1) * size.columns + (cell.column - 1);
}

Cell CellOf(int index, GridSize size) {
  toolkit::GridPosition p =
      toolkit::GridCell(index, size.rows, size.columns, size.rows * size.columns);
  return Cell{p.row, p.column};
}

Cell Wrapped(Cell cell, GridSize size) {
  if (cell.column > size.columns) cell.column = 1;
  if (cell.column < 1) cell.column = size.columns;
  if (cell.row > size.rows) cell.row = 1;
  if (cell.row < 1) cell.row = size.rows;
  return cell;
}

Cell MovedByKey(Cell cell, std::uint8_t scan, GridSize size) {
  switch (scan) {
    case keys::kHome:
      return Cell{1, 1};
    case keys::kEnd:
      return Cell{size.rows, size.columns};
    case keys::kLeft:
      // From row 1, column 1 this gives row 0, last column, which Wrapped turns into the grid's
      // last cell.
      if (--cell.column == 0) cell = Cell{cell.row - 1, size.columns};
      break;
    case keys::kRight:
      if (++cell.column > size.columns) cell = Cell{cell.row + 1, 1};
      break;
    case keys::kUp:
      --cell.row;
      break;
    case keys::kDown:
      ++cell.row;
      break;
    default:
      break;
  }
  return Wrapped(cell, size);
}

}  // namespace zifra::colours
