// Raw machine questions answered from Linux facts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/devices.h"

namespace zifra::platform::host {

struct EquipmentCounts {
  int floppy_drives = 0;
  int serial_ports = 0;
  int parallel_ports = 0;
};

// The BIOS equipment word: floppies in bit 0 and bits 6-7, the video mode in bits 4-5 (11b for a
// monochrome, 10b for a colour adapter at 80x25), serial ports in bits 9-11, parallel ports in
// bits 14-15. Counts beyond what the bits hold are capped.
std::uint16_t ComposeEquipmentWord(const EquipmentCounts& counts, bool monochrome);

// Counts the devices the kernel lists under root ("" for this machine's /sys and /dev): serial
// ports with a real UART, parallel ports, floppy drives.
EquipmentCounts CountEquipment(const std::string& root);

class HostMachine final : public Machine {
 public:
  explicit HostMachine(const Display& display, std::string root = "")
      : display_(display), root_(std::move(root)) {}

  std::uint16_t EquipmentWord() override;

 private:
  const Display& display_;
  std::string root_;
  // The devices do not change while the program runs; counted at the first question.
  std::optional<EquipmentCounts> counts_;
};

}  // namespace zifra::platform::host
