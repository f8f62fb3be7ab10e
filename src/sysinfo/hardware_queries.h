// The machine's answers turned into the numbers, flags and short texts that the information
// screens write unchanged. Every query asks anew; nothing is kept.
#pragma once

#include <cstdint>

#include "platform/devices.h"
#include "toolkit/text.h"

namespace zifra::sysinfo {

toolkit::Text YesNoText(bool yes);
toolkit::Text OnOffText(bool on);
// The character itself for codes 32 to 126, else ".".
char PrintableChar(char character);

toolkit::Text ComputerTypeText();
toolkit::Text BiosDateText();
platform::DosVersionNumber DosVersion();
int VerifyFlag();
int BreakFlag();

// Bytes of the current drive; both -1 for an invalid drive.
struct DriveBytes {
  std::int64_t total;
  std::int64_t free;
};
DriveBytes CurrentDriveSpace();

int StartupVideoMode();
int FloppyDriveCount();
int ParallelPortCount();
int SerialPortCount();
int HardDiskCount();
toolkit::Text MouseText();
bool JoystickPresent();
toolkit::Text LastDriveText();
toolkit::Text LogicalDrivesText();
bool PrinterOnline();
bool ExtendedKeyboardBios();
bool ExtendedKeyboardPresent();

}  // namespace zifra::sysinfo
