/*
 * Moves a marker over a grid whose drawing, values and key rules come from the GridTool passed in.
 * The copy source and the mouse reader hold the current cell by reference, so both follow each
 * move of the loop.
 */
#include "colours/grid_tool.h"

#include "platform/console.h"
#include "shared/program_state.h"
#include "toolkit/copy_source.h"
#include "toolkit/key_codes.h"
#include "toolkit/keys.h"
#include "toolkit/mouse.h"

namespace zifra::colours {
namespace {

namespace keys = toolkit::keys;

// The window is the one the markers are drawn in, which is current while the tool waits.
toolkit::MouseReader CellReader(const GridTool& tool, const Cell& cell) {
  return [&tool, &cell](const toolkit::MouseEvent& event) -> std::optional<toolkit::MouseKeys> {
    platform::console::Rect window = platform::console::Window();
    std::optional<Cell> target =
        tool.cell_at(event.column - window.left + 1, event.row - window.top + 1);
    if (!target) return std::nullopt;
    return toolkit::CursorKeys(event, cell.row, cell.column, target->row, target->column);
  };
}

}  // namespace

void RunGridTool(const GridTool& tool) {
  std::uint8_t& key = shared::MainKey();
  Cell cell;
  Cell previous;
  toolkit::CopySource copy([&tool, &cell] { return tool.value(cell); });
  toolkit::MouseTargets targets(CellReader(tool, cell));
  for (;;) {
    // Erasing comes first because neighbouring markers can share an edge, which the new marker
    // must keep.
    tool.erase_marker(previous);
    tool.draw_marker(cell);
    tool.show_values(cell);
    previous = cell;
    toolkit::FlushKeys();
    key = toolkit::GetKey();
    if (key == toolkit::keys::kEsc) return;
    // 0 announces an extended key; its scan code is read at once and replaces the 0 in the main
    // loop's key.
    if (key == 0) {
      key = toolkit::GetKey();
      cell = tool.moved(cell, key);
    } else {
      cell = tool.typed(cell, key);
    }
  }
}

}  // namespace zifra::colours
