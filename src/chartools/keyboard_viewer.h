// The keyboard viewer: every key pressed decoded into its keyboard code, character code and
// scan code with a German description, and the shift and lock states live.
#pragma once

namespace zifra::chartools {

// Runs until Esc is pressed twice in a row; the window stays on the screen for the caller to
// restore.
void ShowKeyboardViewer();

}  // namespace zifra::chartools
