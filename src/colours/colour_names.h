// The names of the 16 text-mode colours, shared by the colour tools and the printed colour
// lists.
#pragma once

#include <array>

#include "toolkit/text.h"

namespace zifra::colours {

inline constexpr int kColorCount = 16;

// The German names, indexed by colour number 0 to 15; every name is 11 characters,
// blank-padded on the right.
const std::array<toolkit::Text, kColorCount>& ColorNames();
// The name of colour 0 to 15 in the language spoken, 11 characters as the German one.
toolkit::Text ColorName(int number);

}  // namespace zifra::colours
