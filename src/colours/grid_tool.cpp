#include "colours/grid_tool.h"

#include "shared/program_state.h"
#include "toolkit/copy_source.h"
#include "toolkit/key_codes.h"
#include "toolkit/keys.h"

namespace zifra::colours {

void RunGridTool(const GridTool& tool) {
  std::uint8_t& key = shared::MainKey();
  Cell cell;
  Cell previous;
  toolkit::CopySource copy([&tool, &cell] { return tool.value(cell); });
  for (;;) {
    tool.erase_marker(previous);
    tool.draw_marker(cell);
    tool.show_values(cell);
    previous = cell;
    toolkit::FlushKeys();
    key = toolkit::GetKey();
    if (key == toolkit::keys::kEsc) return;
    if (key == 0) {
      key = toolkit::GetKey();
      cell = tool.moved(cell, key);
    } else {
      cell = tool.typed(cell, key);
    }
  }
}

}  // namespace zifra::colours
