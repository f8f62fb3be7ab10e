// Raw machine questions answered from Linux facts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/devices.h"
#include "platform/host/machine/drives.h"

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

// The program's start paragraph: Linux has none, so a plausible one above DOS and drivers.
inline constexpr std::uint16_t kHostProgramSegment = 0x0C4F;
// Where the BIOS keeps its date (8 characters) and the model byte (FCh, an AT).
inline constexpr std::uint16_t kBiosSegment = 0xF000;
inline constexpr std::uint16_t kBiosDateOffset = 0xFFF5;
inline constexpr std::uint16_t kModelByteOffset = 0xFFFE;
// LASTDRIVE is at least E:, as DOS sets it without a LASTDRIVE line.
inline constexpr std::uint8_t kMinimumLastDrive = 5;

class HostMachine final : public Machine {
 public:
  // root prefixes the kernel's files (/sys, /proc, /dev); empty for this machine's.
  explicit HostMachine(const Display& display, std::string root = "")
      : display_(display), root_(std::move(root)) {}

  std::uint16_t EquipmentWord() override;
  std::uint16_t ConventionalMemoryKb() override { return 640; }
  std::uint16_t ProgramSegment() override { return kHostProgramSegment; }
  std::uint8_t MemoryByte(std::uint16_t segment, std::uint16_t offset) override;
  // No driver hooked any vector before the program.
  std::uint32_t InterruptVector(std::uint8_t) override { return 0; }
  DosVersionNumber DosVersion() override;
  bool VerifyFlag() override { return false; }
  // The program switches Ctrl-Break checking off at start-up.
  bool BreakFlag() override { return false; }
  std::optional<DriveSpace> CurrentDriveSpace() override;
  std::uint8_t CurrentDrive() override { return current_drive_; }
  void SelectDrive(std::uint8_t drive) override;
  std::uint8_t LastDrive() override;
  std::optional<std::uint8_t> HardDiskCount() override;
  std::optional<std::uint16_t> MouseButtons() override;
  void WriteGamePort(std::uint8_t value) override;
  std::uint8_t ReadGamePort() override;
  bool ExtendedKeyboardService() override { return true; }
  std::optional<bool> RepeatLosesPrefix() override;
  // Code cannot be rewritten under the running program here.
  std::optional<int> PrefetchQueueBytes() override { return std::nullopt; }
  std::optional<std::uint8_t> ShiftFFBy32() override;
  std::optional<bool> PushStoresDecrementedSp() override;
  std::optional<std::uint32_t> Flags() override;
  std::optional<std::uint32_t> FlagsAfterWrite(std::uint32_t value) override;
  std::uint16_t FpuControlWordAfterInit() override;
  std::partial_ordering FpuInfinityOrder() override;
  std::uint8_t XmsInstallationCheck() override { return 0x80; }
  void CallXmsDriver(RegisterSet& registers) override;
  // There is no EMS driver (vector 67h is null); nothing answers.
  void CallEms(RegisterSet&) override {}
  bool CmosPresent() override;
  std::uint8_t ReadCmos(std::uint8_t reg) override;

 private:
  std::string Path(std::string_view file) const;
  std::string ReadText(std::string_view file) const;
  const DriveTable& Drives();
  const EquipmentCounts& Counts();

  const Display& display_;
  std::string root_;
  // The devices and file systems do not change while the program runs; found at the first
  // question.
  std::optional<EquipmentCounts> counts_;
  std::optional<DriveTable> drives_;
  std::uint8_t current_drive_ = kDriveC;
  // Whether a joystick was listed when the game port was last started.
  bool joystick_ = false;
  int game_port_reads_ = 0;
};

}  // namespace zifra::platform::host
