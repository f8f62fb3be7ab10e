// The program's only event loop: menu bar and open pull-down, Enter and the hotkeys.
#pragma once

#include <cstdint>

namespace zifra::shell {

// The key code the main loop works on; several tools leave their last key here.
std::uint8_t& MainKey();

[[noreturn]] void MainLoop();

// Screen handling around a tool started by a hotkey.
void ToolEnter();
void ToolLeave();

void ResetMainLoop();

}  // namespace zifra::shell
