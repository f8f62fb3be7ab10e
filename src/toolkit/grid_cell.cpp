/*
 * Turns a list index into a grid cell: with 5 columns, index 7 gives row 2, column 3.
 */
#include "toolkit/grid_cell.h"

#include "toolkit/output.h"

namespace zifra::toolkit {

GridPosition GridCell(int index, int /*rows*/, int columns, int count) {
  if (index >= count || index < 0) {
    Beep(1840, 50);
    index = index < 0 ? 0 : count - 1;
  }
  return GridPosition{index / columns + 1, index % columns + 1};
}

}  // namespace zifra::toolkit
