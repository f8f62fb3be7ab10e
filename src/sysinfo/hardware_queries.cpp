/*
 * Turns raw answers of the machine, printer and keyboard into counts, flags and short texts for
 * the information screens. Some are decoded from the equipment word or from BIOS memory, others
 * come from a DOS or BIOS service, and a few need a small experiment, such as selecting each drive
 * in turn. A service that gives no answer becomes an ordinary value, for instance 0 disks or -1
 * bytes, so the screens need no error path of their own.
 */
#include "sysinfo/hardware_queries.h"

#include "platform/console.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "platform/shift_flag_bits.h"

namespace zifra::sysinfo {
namespace {

using toolkit::Text;

constexpr std::uint8_t kAtModel = 0xFC;
constexpr int kBiosDateLength = 8;
constexpr int kGamePortReads = 2048;
constexpr std::size_t kMaxDrivesText = 20;
// What DL holds before the hard disk query: the drive number of the first hard disk.
constexpr std::uint8_t kFirstHardDisk = 0x80;
constexpr std::uint8_t kPrinterNotReady = 0x40;

// The shift binds before the mask. For the equipment word 4441h, shift 6 with mask 3 gives 1,
// shift 9 with mask 7 gives 2 and shift 14 with mask 3 gives 1: two floppy drives, two serial
// ports and one parallel port.
int EquipmentBits(int shift, int mask) {
  return platform::TheMachine().EquipmentWord() >> shift & mask;
}

}  // namespace

Text YesNoText(bool yes) {
  if (!yes) return Tr("Nein");
  // TRANSLATORS: up to 3 cells
  return Tr("Ja");
}

Text OnOffText(bool on) {
  return on ? Tr("Ein") : Tr("Aus");
}

char PrintableChar(char character) {
  auto code = static_cast<std::uint8_t>(character);
  return code >= 32 && code <= 126 ? character : '.';
}

Text ComputerTypeText() {
  return platform::TheMachine().MemoryByte(0xF000, 0xFFFE) == kAtModel ? "AT" : "PC";
}

// The BIOS keeps its date as eight characters at F000:FFF5 to F000:FFFC; they are taken over as
// read.
Text BiosDateText() {
  Text date;
  for (int i = 0; i < kBiosDateLength; ++i) {
    auto offset = static_cast<std::uint16_t>(0xFFF5 + i);
    date += static_cast<char>(platform::TheMachine().MemoryByte(0xF000, offset));
  }
  return date;
}

platform::DosVersionNumber DosVersion() {
  return platform::TheMachine().DosVersion();
}

int VerifyFlag() {
  return platform::TheMachine().VerifyFlag() ? 1 : 0;
}

int BreakFlag() {
  return platform::TheMachine().BreakFlag() ? 1 : 0;
}

DriveBytes CurrentDriveSpace() {
  auto space = platform::TheMachine().CurrentDriveSpace();
  // FiguresOf and DriveLabel rely on this: a total of -1 is not above 0, so the label reads as an
  // error and the share in use stays 0.
  if (!space) return DriveBytes{-1, -1};
  return DriveBytes{space->total_bytes, space->free_bytes};
}

int StartupVideoMode() {
  // The console keeps 25 rows, so 256 is never added.
  return platform::console::TextMode();
}

int FloppyDriveCount() {
  // The two bits hold the number of drives less one, so the result runs from 1 to 4.
  return EquipmentBits(6, 0x3) + 1;
}

int ParallelPortCount() {
  return EquipmentBits(14, 0x3);
}

int SerialPortCount() {
  return EquipmentBits(9, 0x7);
}

int HardDiskCount() {
  // Without an answer DL still holds the 80h it was given, and that value counts as no disk.
  std::uint8_t dl = platform::TheMachine().HardDiskCount().value_or(kFirstHardDisk);
  return dl == kFirstHardDisk ? 0 : dl;
}

Text MouseText() {
  auto buttons = platform::TheMachine().MouseButtons();
  if (!buttons) return Tr("Nein (0)");
  // TRANSLATORS: up to 5 cells
  return Tr("Ja (") + toolkit::IntToStr(*buttons) + ")";
}

// The write starts the port's timers. A stick pulls at least one of the low four bits to 0 in
// time; if all four stay set through every read, none is there.
bool JoystickPresent() {
  platform::Machine& machine = platform::TheMachine();
  machine.WriteGamePort(1);
  for (int read = 0; read < kGamePortReads; ++read) {
    if ((machine.ReadGamePort() & 0x0F) != 0x0F) return true;
  }
  return false;
}

Text LastDriveText() {
  // Drive 1 is A, since 64 + 1 is the code of "A"; 5 gives "E:".
  return Text(1, static_cast<char>(64 + platform::TheMachine().LastDrive())) + ":";
}

Text LogicalDrivesText() {
  platform::Machine& machine = platform::TheMachine();
  // The test below really changes the current drive, so the one in use is kept here and selected
  // again after the loop.
  std::uint8_t kept = machine.CurrentDrive();
  Text drives;
  for (std::uint8_t d = 0; d < 26; ++d) {
    machine.SelectDrive(d);
    // DOS leaves the current drive as it was when asked for one that does not exist, so only a
    // drive that reads back as selected is listed. Each takes two characters, and the cut at 20
    // keeps the first ten.
    if (machine.CurrentDrive() == d) drives += Text(1, static_cast<char>('A' + d)) + ":";
  }
  machine.SelectDrive(kept);
  return toolkit::Cut(drives, kMaxDrivesText);
}

bool PrinterOnline() {
  return (platform::ThePrinter().Status() & kPrinterNotReady) == 0;
}

bool ExtendedKeyboardBios() {
  std::uint8_t shift = platform::TheKeyboard().ShiftFlags();
  // A BIOS without function 12h leaves AL at the inverted value it was given.
  auto al = static_cast<std::uint8_t>(~shift);
  if (platform::TheMachine().ExtendedKeyboardService()) al = platform::TheKeyboard().ShiftFlags();
  // An inverted byte never equals the original, so without the service the answer is false: flags
  // 20h leave AL at DFh. With it, AL holds a second reading, which matches as long as no shift
  // state changed in between.
  return al == shift;
}

bool ExtendedKeyboardPresent() {
  if (!ExtendedKeyboardBios()) return false;
  return (platform::TheKeyboard().ExtendedShiftFlags() & platform::extended_flags::kEnhanced) != 0;
}

}  // namespace zifra::sysinfo
