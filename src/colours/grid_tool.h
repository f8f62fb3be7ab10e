// The key loop of the colour grids: the marker follows the cell, the values of the cell are
// shown, and every key ends in the main loop's key.
#pragma once

#include <cstdint>
#include <optional>

#include "colours/grid_moves.h"
#include "toolkit/text.h"

namespace zifra::colours {

struct GridTool {
  void (*erase_marker)(Cell cell);
  void (*draw_marker)(Cell cell);
  void (*show_values)(Cell cell);
  // The cell after an extended key, by its scan code.
  Cell (*moved)(Cell cell, std::uint8_t scan);
  // The cell after any other key but Esc.
  Cell (*typed)(Cell cell, std::uint8_t key);
  // The cell's value as the screen writes it, which Ctrl-Ins copies.
  toolkit::Text (*value)(Cell cell);
  // The grid cell drawn at a cell of the window, if any.
  std::optional<Cell> (*cell_at)(int column, int row);
};

// Starts on the first cell and returns on Esc. A click on a cell moves the marker there as the
// arrow keys would; the wheel is Up and Down.
void RunGridTool(const GridTool& tool);

}  // namespace zifra::colours
