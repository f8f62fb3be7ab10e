// Where an index lies in a grid filled row by row.
#pragma once

namespace zifra::toolkit {

struct GridPosition {
  int row;
  int column;
};

// 1-based row and column of a 0-based index; an index outside 0..count-1 beeps and is clamped.
GridPosition GridCell(int index, int rows, int columns, int count);

}  // namespace zifra::toolkit
