/*
 * Answers the program's questions about a PC's BIOS, DOS, ports and drivers with Linux facts, or
 * with fixed values where a PC would have hardware to ask. HostMachine reads kernel files below
 * root_ and leaves most of the parsing to the kernel text functions. Equipment counts and the
 * drive table are found at the first question and kept, the table building on the counts; the
 * other files are read afresh when asked for. The game port has state of its own: a write starts
 * it, and the reads after it are counted.
 */
#include "platform/host/machine/machine.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/host/machine/kernel_texts.h"
#include "platform/host/machine/processor.h"

namespace zifra::platform::host {
namespace {

namespace fs = std::filesystem;

// Entries of a directory whose names start with prefix and are accepted by the test.
template <typename Accept>
int CountEntries(const fs::path& directory, std::string_view prefix, Accept accept) {
  // With error_code a directory that does not exist counts as empty instead of throwing.
  std::error_code error;
  int count = 0;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && accept(it->path())) ++count;
  }
  return count;
}

bool Always(const fs::path&) {
  return true;
}

// The kernel lists a ttyS for every possible port; type 0 means no UART answers there.
bool HasUart(const fs::path& tty) {
  std::ifstream type(tty / "type");
  int value = 0;
  return static_cast<bool>(type >> value) && value != 0;
}

// /dev/nvram starts at CMOS register 0Eh; the clock registers before it are not there.
std::optional<std::uint8_t> ReadNvram(const std::string& path, std::uint8_t reg) {
  constexpr std::uint8_t kFirstNvramRegister = 0x0E;
  if (reg < kFirstNvramRegister) return std::nullopt;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::uint8_t value = 0;
  // The file offset is the register less 0Eh: register 2Fh is read at offset 33.
  ssize_t got = pread(fd, &value, 1, reg - kFirstNvramRegister);
  close(fd);
  return got == 1 ? std::optional<std::uint8_t>(value) : std::nullopt;
}

// Accepts "lp0" but not "lp" or a longer word. Pre: the name starts with "lp", which CountEntries
// has checked before it calls this; substr would throw on a name shorter than two characters.
bool IsLpDevice(const fs::path& device) {
  std::string number = device.filename().string().substr(2);
  return !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::uint16_t ComposeEquipmentWord(const EquipmentCounts& counts, bool monochrome) {
  unsigned word = monochrome ? 0x30 : 0x20;
  int floppies = std::clamp(counts.floppy_drives, 0, 4);
  // Bits 6-7 hold the number of drives less one, so bit 0 must tell one drive from none. Two
  // floppies, one serial and one parallel port on a colour display give 20h + 01h + 40h + 200h +
  // 4000h = 4261h.
  if (floppies > 0) word |= 0x01 | static_cast<unsigned>(floppies - 1) << 6;
  word |= static_cast<unsigned>(std::clamp(counts.serial_ports, 0, 7)) << 9;
  word |= static_cast<unsigned>(std::clamp(counts.parallel_ports, 0, 3)) << 14;
  return static_cast<std::uint16_t>(word);
}

EquipmentCounts CountEquipment(const std::string& root) {
  fs::path base = root.empty() ? fs::path("/") : fs::path(root);
  EquipmentCounts counts;
  counts.serial_ports = CountEntries(base / "sys/class/tty", "ttyS", HasUart);
  counts.parallel_ports = CountEntries(base / "sys/class/ppdev", "parport", Always);
  // The lp devices are a fallback for when ppdev lists nothing; adding both would count a port
  // twice.
  if (counts.parallel_ports == 0)
    counts.parallel_ports = CountEntries(base / "dev", "lp", IsLpDevice);
  counts.floppy_drives = CountEntries(base / "sys/block", "fd", Always);
  return counts;
}

std::uint16_t HostMachine::EquipmentWord() {
  return ComposeEquipmentWord(Counts(), display_.IsMonochrome());
}

// The reference stays valid as long as the machine, since counts_ is never reset once filled.
const EquipmentCounts& HostMachine::Counts() {
  if (!counts_) counts_ = CountEquipment(root_);
  return *counts_;
}

std::string HostMachine::Path(std::string_view file) const {
  return (root_.empty() ? std::string() : root_) + std::string(file);
}

std::string HostMachine::ReadText(std::string_view file) const {
  std::ifstream stream(Path(file));
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

std::uint8_t HostMachine::MemoryByte(std::uint16_t segment, std::uint16_t offset) {
  if (segment != kBiosSegment) return 0;
  if (offset == kModelByteOffset) return 0xFC;
  // The model byte, at a higher offset, is answered before this test. What remains is FFF5h to
  // FFFCh, so the index into the date runs from 0 to 7.
  if (offset < kBiosDateOffset || offset >= kBiosDateOffset + 8) return 0;
  std::string date = BiosDate(ReadText("/sys/class/dmi/id/bios_date"));
  return static_cast<std::uint8_t>(date[offset - kBiosDateOffset]);
}

DosVersionNumber HostMachine::DosVersion() {
  utsname names{};
  if (uname(&names) != 0) return DosVersionNumber{};
  return KernelVersion(names.release);
}

const DriveTable& HostMachine::Drives() {
  if (!drives_) {
    drives_ = AssignDrives(Counts().floppy_drives, DiskMountPoints(ReadText("/proc/mounts")));
  }
  return *drives_;
}

std::optional<DriveSpace> HostMachine::CurrentDriveSpace() {
  // The index is in range because current_drive_ starts at C: and SelectDrive takes no letter
  // outside the table. A letter without a drive gives no space.
  const auto& drive = Drives()[current_drive_];
  return drive ? SpaceOf(*drive) : std::nullopt;
}

void HostMachine::SelectDrive(std::uint8_t drive) {
  // A letter without a drive is ignored without an error; the caller can tell from CurrentDrive,
  // which stays as it was.
  if (drive < kDriveLetters && Drives()[drive]) current_drive_ = drive;
}

// The number of the highest letter in use, gaps included: A:, C: and F: give 6. With C: alone the
// result is 3, raised to 5.
std::uint8_t HostMachine::LastDrive() {
  const DriveTable& drives = Drives();
  int last = kDriveLetters;
  while (last > 0 && !drives[static_cast<std::size_t>(last - 1)]) --last;
  return static_cast<std::uint8_t>(std::max<int>(last, kMinimumLastDrive));
}

std::optional<std::uint8_t> HostMachine::HardDiskCount() {
  // Capped because the reply is one byte: 256 disks would otherwise wrap to 0.
  return static_cast<std::uint8_t>(std::min(CountHardDisks(root_), 255));
}

std::optional<std::uint16_t> HostMachine::MouseButtons() {
  return ParseInputDevices(ReadText("/proc/bus/input/devices")).mouse_buttons;
}

// The value written does not matter; any write restarts the timers and looks again whether a
// joystick is there.
void HostMachine::WriteGamePort(std::uint8_t) {
  joystick_ = ParseInputDevices(ReadText("/proc/bus/input/devices")).joystick;
  game_port_reads_ = 0;
}

std::uint8_t HostMachine::ReadGamePort() {
  // A joystick's timers run out after a few reads; without one the bus reads all ones.
  constexpr int kTimerReads = 8;
  if (++game_port_reads_ <= kTimerReads) return 0xFF;
  // The low four bits are the axis timers, now run out; the high four are the buttons, which read
  // 1 while not pressed.
  return joystick_ ? 0xF0 : 0xFF;
}

// This and the six methods after it pass the question straight on and keep no answer, unlike
// Counts and Drives.
std::optional<bool> HostMachine::RepeatLosesPrefix() {
  return HostRepeatLosesPrefix();
}

std::optional<std::uint8_t> HostMachine::ShiftFFBy32() {
  return HostShiftFFBy32();
}

std::optional<bool> HostMachine::PushStoresDecrementedSp() {
  return HostPushStoresDecrementedSp();
}

std::optional<std::uint32_t> HostMachine::Flags() {
  return HostFlags();
}

std::optional<std::uint32_t> HostMachine::FlagsAfterWrite(std::uint32_t value) {
  return HostFlagsAfterWrite(value);
}

std::uint16_t HostMachine::FpuControlWordAfterInit() {
  return HostFpuControlWordAfterInit();
}

std::partial_ordering HostMachine::FpuInfinityOrder() {
  return HostFpuInfinityOrder();
}

void HostMachine::CallXmsDriver(RegisterSet& registers) {
  // The function number is in AH. Results go back in the same registers, and where BL carries the
  // error code, BH is left as the caller had it.
  switch (registers.ax >> 8) {
    case 0x00:  // version 3.00, HMA present
      registers.ax = 0x0300;
      registers.bx = 0x0300;
      registers.dx = 1;
      break;
    case 0x07:  // the A20 line is in use
      registers.ax = 1;
      registers.bx &= 0xFF00;
      break;
    case 0x08: {
      std::uint16_t kb = AvailableKb(ReadText("/proc/meminfo"));
      // Largest free block and total free memory are the same figure here, at most 65535 KB.
      registers.ax = kb;
      registers.dx = kb;
      registers.bx &= 0xFF00;
      break;
    }
    default:  // function not implemented
      registers.ax = 0;
      registers.bx = static_cast<std::uint16_t>((registers.bx & 0xFF00) | 0x80);
  }
}

bool HostMachine::CmosPresent() {
  constexpr std::uint8_t kLastRegisterUsed = 0x2F;
  // Reading the highest register needed shows both that the device can be opened and that it
  // reaches far enough.
  return ReadNvram(Path("/dev/nvram"), kLastRegisterUsed).has_value();
}

std::uint8_t HostMachine::ReadCmos(std::uint8_t reg) {
  // Registers below 0Eh and failed reads give 0, which the caller cannot tell from a stored 0.
  return ReadNvram(Path("/dev/nvram"), reg).value_or(0);
}

}  // namespace zifra::platform::host
