// Loading the manual at the main loop's first pass.
#pragma once

namespace zifra::manual {

// Reads the manual named by the shell's manual path into memory, with a note on the screen
// while it loads. When there is none or it cannot be read, says so in a box that waits for a
// key and switches help off for the rest of the run. The caller restores the screen.
void LoadManual();

}  // namespace zifra::manual
