/*
 * Answers the program's questions about its PC from the fields of machine, so that a test decides
 * the replies by setting them beforehand. SetMemory, SelectDrive and the game port calls also
 * change that record. The questions about drive space, hard disks, mouse and processor pass
 * through Ask before their field is read, which lets the callback act first, or even change the
 * answer. The two driver calls take their function number from the high byte of AX and reply in
 * the caller's registers.
 */
#include "platform/virtual/virtual_devices.h"

namespace zifra::platform {
namespace {

constexpr std::uint32_t kHighFlags = 0xF000;
constexpr std::uint32_t kAlignmentCheck = 1u << 18;
// What an idle processor's flags register reads: bit 1 is always set, interrupts enabled.
constexpr std::uint32_t kIdleFlags = 0x0202;

// The key is the pair itself, not a linear address: 1234:0005 becomes 0x12340005. B800:0010 and
// B801:0000 name the same byte on a real PC but are separate entries here, so a test must set the
// pair that is read. The cast comes before the shift because a segment from 8000h up would
// overflow a signed int.
std::uint32_t FarAddress(std::uint16_t segment, std::uint16_t offset) {
  return static_cast<std::uint32_t>(segment) << 16 | offset;
}

void SetLowByte(std::uint16_t& reg, std::uint8_t value) {
  reg = static_cast<std::uint16_t>((reg & 0xFF00) | value);
}

// The shift binds tighter than the OR: 0x1234 with value 0x84 becomes 0x8434.
void SetHighByte(std::uint16_t& reg, std::uint8_t value) {
  reg = static_cast<std::uint16_t>((reg & 0x00FF) | value << 8);
}

}  // namespace

void VirtualDevices::SetMemory(std::uint16_t segment, std::uint16_t offset,
                               std::string_view bytes) {
  for (char byte : bytes) {
    // The 16-bit offset wraps, so a byte after FFFF lands at 0000 of the same segment.
    machine.memory[FarAddress(segment, offset++)] = static_cast<std::uint8_t>(byte);
  }
}

std::uint16_t VirtualDevices::EquipmentWord() {
  // Bits 4 and 5: 11b for an 80x25 monochrome adapter, 10b for 80x25 colour.
  std::uint16_t video = monochrome_ ? 0x0030 : 0x0020;
  // The old video bits are cleared first; otherwise a stored 0x0030 would still read as monochrome
  // after OR-ing in 0x0020.
  return static_cast<std::uint16_t>((machine.equipment & ~0x0030) | video);
}

std::uint8_t VirtualDevices::MemoryByte(std::uint16_t segment, std::uint16_t offset) {
  // Looking up with find keeps a read from adding an entry to the map.
  auto found = machine.memory.find(FarAddress(segment, offset));
  return found == machine.memory.end() ? 0 : found->second;
}

std::uint32_t VirtualDevices::InterruptVector(std::uint8_t number) {
  auto found = machine.vectors.find(number);
  return found == machine.vectors.end() ? 0 : found->second;
}

void VirtualDevices::Ask(std::string_view question) {
  // Calling an empty std::function would throw, and tests need not set one.
  if (machine.on_question) machine.on_question(question);
}

std::optional<DriveSpace> VirtualDevices::CurrentDriveSpace() {
  Ask("drive space");
  return machine.drive_space;
}

std::optional<std::uint8_t> VirtualDevices::HardDiskCount() {
  Ask("hard disks");
  return machine.hard_disks;
}

std::optional<std::uint16_t> VirtualDevices::MouseButtons() {
  Ask("mouse");
  return machine.mouse_buttons;
}

std::optional<bool> VirtualDevices::RepeatLosesPrefix() {
  Ask("processor");
  return machine.processor.repeat_loses_prefix;
}

void VirtualDevices::SelectDrive(std::uint8_t drive) {
  // The size test must come first, as indexing a bitset out of range is undefined. With drives
  // 0b101, choosing 1 leaves current_drive as it was.
  if (drive < machine.valid_drives.size() && machine.valid_drives[drive]) {
    machine.current_drive = drive;
  }
}

void VirtualDevices::WriteGamePort(std::uint8_t) {
  ++machine.game_port_writes;
  // Each write restarts the timers, so reads are counted from the latest one.
  machine.game_port_reads = 0;
}

std::uint8_t VirtualDevices::ReadGamePort() {
  ++machine.game_port_reads;
  // Without a joystick nothing drives the lines: the bus reads all ones.
  if (!machine.joystick) return 0xFF;
  // With 100 timer reads, reads 1 to 100 give 0xFF and read 101 gives 0xF0: the low four bits
  // drop, the high four stay set.
  return machine.game_port_reads <= machine.joystick_timer_reads ? 0xFF : 0xF0;
}

std::optional<std::uint32_t> VirtualDevices::Flags() {
  if (!machine.processor.flags_testable) return std::nullopt;
  // The idle value passes through the same bit rules as a write, so both calls agree: with
  // kAlwaysSet it reads 0xF202.
  return FlagsAfterWrite(kIdleFlags);
}

std::optional<std::uint32_t> VirtualDevices::FlagsAfterWrite(std::uint32_t value) {
  const VirtualProcessor& cpu = machine.processor;
  if (!cpu.flags_testable) return std::nullopt;
  if (cpu.high_flag_bits == HighFlagBits::kAlwaysSet) value |= kHighFlags;
  if (cpu.high_flag_bits == HighFlagBits::kAlwaysClear) value &= ~kHighFlags;
  // Bit 18 is independent of the high-bit rule above. Writing 0x47202 with kAlwaysClear and this
  // bit not writable leaves 0x0202.
  if (!cpu.alignment_check_writable) value &= ~kAlignmentCheck;
  return value;
}

void VirtualDevices::CallXmsDriver(RegisterSet& registers) {
  const VirtualXms& xms = machine.xms;
  switch (registers.ax >> 8) {
    case 0x00:
      registers.ax = xms.version;
      registers.bx = xms.revision;
      registers.dx = xms.hma;
      break;
    case 0x07:
      registers.ax = xms.a20_ax;
      // Only BL is replaced; BH keeps the caller's value.
      SetLowByte(registers.bx, xms.a20_bl);
      break;
    case 0x08:
      registers.ax = xms.largest_kb;
      registers.dx = xms.free_kb;
      SetLowByte(registers.bx, xms.free_bl);
      break;
    default:
      registers.ax = 0;
      SetLowByte(registers.bx, 0x80);  // function not implemented
  }
}

void VirtualDevices::CallEms(RegisterSet& registers) {
  const VirtualEms& ems = machine.ems;
  switch (registers.ax >> 8) {
    case 0x40:
      SetHighByte(registers.ax, ems.status);
      break;
    case 0x46:
      SetHighByte(registers.ax, ems.version_status);
      SetLowByte(registers.ax, ems.version);
      break;
    case 0x42:
      SetHighByte(registers.ax, ems.pages_status);
      registers.dx = ems.total_pages;
      registers.bx = ems.free_pages;
      break;
    default:
      // Only AH changes on an unknown function, so AL, BX and DX still hold what the caller
      // passed.
      SetHighByte(registers.ax, 0x84);  // function code not defined
  }
}

}  // namespace zifra::platform
