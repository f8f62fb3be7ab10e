// The program's start-up, the desktop and the reset of all shell state.
#pragma once

namespace zifra::shell {

// Start-up steps 1 to 9 and the desktop; the main loop comes after it.
void StartUp();
void DrawDesktop();

// All shell state, and what it shares with the tools, as before start-up.
void ResetShell();

}  // namespace zifra::shell
