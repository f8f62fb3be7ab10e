// The screen of the number system converter: one row per base with its label and value field,
// the help texts and the markers of the digits the input base accepts.
#pragma once

#include <string_view>

#include "toolkit/mouse.h"

namespace zifra::chartools::converter {

inline constexpr int kFirstBase = 2;
inline constexpr int kLastBase = 16;

// The window, frames, texts, dimmed digit markers and plain labels of every row.
void DrawConverterScreen();

// The marked label is that of the input base.
void DrawLabel(int base, bool marked);
// The markers of the digits that are valid in base to and were not valid in base from.
void DrawMarkerChange(int from, int to);

// The row's value field with digits right-aligned, or with "Aus" for a row switched off.
void ShowDigits(int base, std::string_view digits);
void ShowOff(int base);
// A click on a base's row makes it the input base, as Up and Down do from the input base; the
// wheel is Up and Down. Pre: the converter's window is the output window.
toolkit::MouseReader RowReader(const int& input_base);

// The cell behind the digits of the row, where the cursor waits.
void PlaceCursor(int base);

}  // namespace zifra::chartools::converter
