// The colour overview: a scrolling list of the 32 foreground values with name, swatch and
// what each value may be used for.
#pragma once

namespace zifra::colours {

// Runs until Enter or Esc; the window stays on the screen for the caller to restore.
void ShowColorOverview();

}  // namespace zifra::colours
