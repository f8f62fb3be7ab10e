// The colour codes: the 32 foreground values as swatches, with the facts of the marked one.
#pragma once

namespace zifra::colours {

// Runs until Esc; the window stays on the screen for the caller to restore.
void ShowColorCodes();

}  // namespace zifra::colours
