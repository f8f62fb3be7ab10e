// Linux facts behind the machine's answers, read from the texts the kernel offers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"

namespace zifra::platform::host {

// "6.8.0-45-generic" gives 6.8; a text without numbers gives 0.0.
DosVersionNumber KernelVersion(std::string_view release);

// /sys/class/dmi/id/bios_date ("MM/DD/YYYY") as the BIOS keeps it: MM/DD/YY; anything else
// gives 8 blanks.
std::string BiosDate(std::string_view dmi_date);

struct InputFacts {
  // Buttons of the first pointing device, empty when there is none.
  std::optional<std::uint16_t> mouse_buttons;
  bool joystick = false;
};

// From /proc/bus/input/devices: the first device with a mouse handler, and whether any device
// has a joystick handler.
InputFacts ParseInputDevices(std::string_view devices);

// MemAvailable of /proc/meminfo in KB, capped at what a 16-bit reply holds; 0 when missing.
std::uint16_t AvailableKb(std::string_view meminfo);

// Mount points of the file systems on disk devices in /proc/mounts (loop devices left out), in
// the order listed.
std::vector<std::string> DiskMountPoints(std::string_view mounts);

// Whole disks under root's /sys/block: loop, ram, zram, device-mapper, network block devices,
// floppies and optical drives do not count.
int CountHardDisks(const std::string& root);

}  // namespace zifra::platform::host
