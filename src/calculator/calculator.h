// The pocket calculator: a display, function buttons and a pictured keypad, worked from the
// keyboard.
#pragma once

namespace zifra::calculator {

// Runs until Esc; every call starts cleared. The window stays for the caller to restore.
void RunCalculator(int frame_color, int back_color);

}  // namespace zifra::calculator
