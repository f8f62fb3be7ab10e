// The overview of all 256 characters with the glyph, numbers and facts of the one selected.
#pragma once

namespace zifra::chartools {

// Runs until Esc; the window stays on the screen for the caller to restore.
void ShowCharacterOverview();

}  // namespace zifra::chartools
