// The section picker behind the menu entry "Systeminfos".
#pragma once

namespace zifra::sysinfo {

void ShowSystemInfoMenu();

}  // namespace zifra::sysinfo
