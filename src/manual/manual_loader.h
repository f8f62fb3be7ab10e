// Loading the manual at the main loop's first pass.
#pragma once

namespace zifra::manual {

// Loads the manual named by the shell's manual path; switches help off when there is none.
void LoadManual();

}  // namespace zifra::manual
