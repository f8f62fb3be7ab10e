// The program's only event loop: menu bar and open pull-down, Enter and the hotkeys.
#pragma once

namespace zifra::shell {

[[noreturn]] void MainLoop();

// Screen handling around a tool started by a hotkey.
void ToolEnter();
void ToolLeave();

void ResetMainLoop();

}  // namespace zifra::shell
