// The manual viewer: the loaded manual in a window with scroll bar, line counter and an
// incremental search that marks the lines it matches.
#pragma once

namespace zifra::manual {

// Runs until Esc, starting at line 1 with an empty search; the window stays on the screen for
// the caller to restore.
void ShowManual();

}  // namespace zifra::manual
