// The program's icon: a window of its own toolkit on its own desktop, cut from the screen.
#pragma once

#include "screen_tour.h"
#include "svg_screen.h"

namespace zifra::pictures {

// 16 cells of 9x16 pixels across and 9 down: a square.
inline constexpr Region kIconRegion{0, 1, 16, 9};

// The screen after the program's start with the icon's window drawn on its desktop.
Screen IconScreen();

}  // namespace zifra::pictures
