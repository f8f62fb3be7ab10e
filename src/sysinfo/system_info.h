// The system information screen: machine, DOS, ports, processor, drives and keyboard in four
// boxes, with the time and date running until a key is pressed.
#pragma once

namespace zifra::sysinfo {

void ShowSystemInfo();

}  // namespace zifra::sysinfo
