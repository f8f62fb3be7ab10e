// The key reports of Windows Terminal's win32-input-mode (CSI ? 9001 h): every press and release
// as "CSI Vk ; Sc ; Uc ; Kd ; Cs ; Rc _", the fields of a Windows console key event: virtual
// key, the keyboard's set-1 scan code, the UTF-16 character, down or up, the control key state
// and the repeat count. An omitted field is 0, the repeat count 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/host/keyboard/decoder_kitty.h"
#include "platform/keyboard_layout.h"

namespace zifra::platform::host {

// Windows' control key state bits.
inline constexpr std::uint32_t kWin32RightAlt = 0x01, kWin32LeftAlt = 0x02;
inline constexpr std::uint32_t kWin32RightCtrl = 0x04, kWin32LeftCtrl = 0x08;
inline constexpr std::uint32_t kWin32Shift = 0x10, kWin32NumLock = 0x20;
inline constexpr std::uint32_t kWin32ScrollLock = 0x40, kWin32CapsLock = 0x80;
// The key sent E0h before its scan code: right Ctrl and Alt, the grey keys, keypad Enter and /.
inline constexpr std::uint32_t kWin32Enhanced = 0x100;

struct Win32Report {
  std::uint16_t virtual_key = 0;
  std::uint16_t scan = 0;
  char16_t character = 0;
  bool down = false;
  std::uint32_t control_state = 0;
  std::uint16_t repeat = 1;
};

// The report of a control sequence's parameters (final byte _); empty when a field is no number,
// out of its range, or one too many.
std::optional<Win32Report> ParseWin32Report(std::string_view parameters);

// A report of no key, only a character: how the terminal passes on text that was not typed, a
// paste among it.
bool CarriesOnlyText(const Win32Report& report);

// The modifier or lock key the report is of; kNone for a key that gives codes.
KittyStateKey Win32StateKey(const Win32Report& report);

// The BIOS code a press gives, each time it repeats; 0 when it gives none. Releases give none,
// but that of Alt after digits typed on the keypad gives their character with scan code 0.
std::uint16_t BiosCodeOfWin32Report(const Win32Report& report, Layout layout);

// How often a report gives its code: its repeat count, at least once and at most as often as
// a PC's keyboard buffer holds keys.
int TimesGiven(const Win32Report& report);

}  // namespace zifra::platform::host
