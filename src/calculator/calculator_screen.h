// The calculator's window: function buttons, the pictured keypad and the display line.
#pragma once

#include <string_view>

#include "toolkit/mouse.h"

namespace zifra::calculator {

// Opens the window and draws everything in it but the display.
void DrawCalculator(int frame_color, int back_color);

// A click on a drawn key types its lit letter or its symbol. Pre: the calculator's window is
// the output window.
toolkit::MouseReader KeypadReader();

// The number right-aligned in the display, with the blank behind it.
void ShowDisplay(std::string_view number);
// Rings the bell and shows the error text in the display.
void ShowError();
// The cell behind the display, where the cursor waits for a key.
void PlaceCursor();

}  // namespace zifra::calculator
