// The German names of the 16 text-mode colours, shared by the colour tools and the printed
// colour lists.
#pragma once

#include <array>

#include "toolkit/text.h"

namespace zifra::colours {

inline constexpr int kColorCount = 16;

// Indexed by colour number 0 to 15; every name is 11 characters, blank-padded on the right.
const std::array<toolkit::Text, kColorCount>& ColorNames();

}  // namespace zifra::colours
