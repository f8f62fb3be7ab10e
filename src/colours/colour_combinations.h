// All 256 text-mode attributes at once, one "$" in each, in a normal and a blinking panel.
#pragma once

namespace zifra::colours {

// Returns after a key at the OK button; the window stays on the screen for the caller.
void ShowColorCombinations();

}  // namespace zifra::colours
