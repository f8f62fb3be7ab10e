#include "shell/tool_actions.h"

#include "manual/manual_viewer.h"
#include "shell/main_loop.h"
#include "shell/menu_rows.h"
#include "toolkit/key_codes.h"
#include "toolkit/mouse.h"

namespace zifra::shell {
namespace {

// The action of a hotkey code: an entry's, or the manual's, which no entry shows.
Action HotkeyAction(std::uint8_t code) {
  if (code == 0) return nullptr;
  if (code == toolkit::keys::kF1) return manual::ShowManual;
  for (const MenuColumn& column : Menus()) {
    for (const MenuRow& row : column.rows) {
      if (row.hotkey == code) return row.action;
    }
  }
  return nullptr;
}

// A tool's targets are its own: the menu's under it are out of reach while it runs.
void RunTool(Action action) {
  toolkit::MouseTargets no_menu([](const toolkit::MouseEvent&) { return std::nullopt; });
  action();
}

}  // namespace

void RunEntry(int menu, int line) {
  Action action = Row(menu, line).action;
  if (action != nullptr) RunTool(action);
}

bool RunHotkey(std::uint8_t code) {
  Action action = HotkeyAction(code);
  if (action == nullptr) return false;
  ToolEnter();
  RunTool(action);
  ToolLeave();
  return true;
}

}  // namespace zifra::shell
