// The section picker behind the menu entry "Systeminfos".
#pragma once

#include <cstdint>

namespace zifra::sysinfo {

// Opens the picker with its frame corner at column, row and shows the chosen section. Returns
// Left or Right when the picker was left sideways, for the menu bar to follow, else 0.
std::uint8_t ShowSystemInfoMenu(int column, int row);

}  // namespace zifra::sysinfo
