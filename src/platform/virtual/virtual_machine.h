// The answers of the virtual machine, set by tests: what a PC's BIOS, DOS, drivers, ports and
// processor would reply.
#pragma once

#include <array>
#include <bitset>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

#include "platform/devices.h"

namespace zifra::platform {

// How bits 12-15 of the flags register behave when written.
enum class HighFlagBits { kWritable, kAlwaysSet, kAlwaysClear };

struct VirtualProcessor {
  std::optional<bool> repeat_loses_prefix = false;
  std::optional<int> prefetch_queue_bytes = 6;
  std::optional<std::uint8_t> shift_ff_by_32 = 0xFF;
  std::optional<bool> push_stores_decremented_sp = false;
  bool flags_testable = true;
  HighFlagBits high_flag_bits = HighFlagBits::kWritable;
  bool alignment_check_writable = true;
  std::uint16_t fpu_control_word = 0x037F;
  std::partial_ordering fpu_infinity_order = std::partial_ordering::less;
};

// Replies of the XMS driver's functions 00h, 07h and 08h.
struct VirtualXms {
  std::uint8_t installation_check = 0x80;
  std::uint16_t version = 0x0300, revision = 0x0350, hma = 1;
  std::uint16_t a20_ax = 1;
  std::uint8_t a20_bl = 0;
  std::uint16_t largest_kb = 30000, free_kb = 31000;
  std::uint8_t free_bl = 0;
};

// Replies of the EMS functions 40h, 46h and 42h.
struct VirtualEms {
  std::uint8_t status = 0;
  std::uint8_t version_status = 0, version = 0x40;
  std::uint8_t pages_status = 0;
  std::uint16_t total_pages = 1024, free_pages = 512;
};

struct VirtualMachineFacts {
  // All bits but the video mode, which follows the display.
  std::uint16_t equipment = 0;
  std::uint16_t conventional_kb = 640;
  std::uint16_t program_segment = 0x1234;
  // Bytes by segment (high word) and offset (low word); others read as 0.
  std::map<std::uint32_t, std::uint8_t> memory;
  std::map<std::uint8_t, std::uint32_t> vectors;
  DosVersionNumber dos_version{6, 22};
  bool verify = false;
  bool break_flag = false;
  std::optional<DriveSpace> drive_space = DriveSpace{4'000'000, 1'000'000};
  std::bitset<26> valid_drives = 0b101;  // A: and C:
  std::uint8_t current_drive = 2;
  std::uint8_t last_drive = 5;
  std::optional<std::uint8_t> hard_disks = 1;
  std::optional<std::uint16_t> mouse_buttons = 2;
  bool joystick = false;
  // Reads after the port write before a connected joystick's timers run out.
  int joystick_timer_reads = 100;
  int game_port_writes = 0;
  int game_port_reads = 0;
  bool extended_keyboard_service = true;
  VirtualProcessor processor;
  VirtualXms xms;
  VirtualEms ems;
  bool cmos_present = true;
  std::array<std::uint8_t, 128> cmos{};
  // Called as the mouse, hard disk, drive space and processor questions arrive, so that a test
  // can look at the screen in the middle of building one.
  std::function<void(std::string_view question)> on_question;
};

}  // namespace zifra::platform
