// The number system converter: one whole number shown at once in every base from 2 to 16.
#pragma once

namespace zifra::chartools {

// Runs until Esc; the window stays on the screen for the caller to restore.
void RunBaseConverter();

}  // namespace zifra::chartools
