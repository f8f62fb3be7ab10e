// The colour attributes: all 256 attribute bytes as a grid, with the decoding of the marked one.
#pragma once

namespace zifra::colours {

// Runs until Esc; the window stays on the screen for the caller to restore.
void ShowColorAttributes();

}  // namespace zifra::colours
