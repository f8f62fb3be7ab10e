/*
 * Builds the equipment word from directory listings under a root path and the display's colour
 * mode. CountEquipment walks the listings, ComposeEquipmentWord packs the numbers into bits, and
 * HostMachine joins the two. The counts are taken once and kept, while the display is asked at
 * every call.
 */
#include "platform/host/host_machine.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zifra::platform::host {
namespace {

namespace fs = std::filesystem;

// Entries of a directory whose names start with prefix and are accepted by the test.
template <typename Accept>
int CountEntries(const fs::path& directory, std::string_view prefix, Accept accept) {
  // The error code keeps the iterator from throwing: a directory that is missing or unreadable
  // counts as 0, and a failure midway ends the count there.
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

bool IsLpDevice(const fs::path& device) {
  // Relies on CountEntries having tested the "lp" prefix first, as substr(2) throws on a shorter
  // name.
  std::string number = device.filename().string().substr(2);
  return !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::uint16_t ComposeEquipmentWord(const EquipmentCounts& counts, bool monochrome) {
  unsigned word = monochrome ? 0x30 : 0x20;
  int floppies = std::clamp(counts.floppy_drives, 0, 4);
  // The drive count is stored less one, with bit 0 telling none from one. Two drives give 0x41;
  // with colour, one serial and one parallel port the word is 0x4261.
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
  // The lp devices are only a fallback, so a port listed in both places is not counted twice.
  if (counts.parallel_ports == 0)
    counts.parallel_ports = CountEntries(base / "dev", "lp", IsLpDevice);
  counts.floppy_drives = CountEntries(base / "sys/block", "fd", Always);
  return counts;
}

std::uint16_t HostMachine::EquipmentWord() {
  if (!counts_) counts_ = CountEquipment(root_);
  return ComposeEquipmentWord(*counts_, display_.IsMonochrome());
}

}  // namespace zifra::platform::host
