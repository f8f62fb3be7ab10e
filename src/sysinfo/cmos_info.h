// The CMOS screen: display type, coprocessor, drive types, memory sizes and the checksum.
#pragma once

namespace zifra::sysinfo {

void ShowCmosInfo();

}  // namespace zifra::sysinfo
