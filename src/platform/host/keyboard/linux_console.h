// The keyboard state that the Linux virtual console keeps itself: the held shift keys and the
// lock flags, for the keyboard status bytes where stdin is such a console.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/host/keyboard/decoder.h"

namespace zifra::platform::host {

struct ConsoleKeyboard {
  std::uint8_t shift_state = 0;  // the kernel's shift state, KG_* bits
  std::uint8_t locks = 0;        // the keyboard's lock flags, LED_* bits
};

// True when fd is a Linux virtual console.
bool IsLinuxConsole(int fd);
// The state now; empty when the console does not tell it.
std::optional<ConsoleKeyboard> ReadConsoleKeyboard(int fd);

// The status byte at 0040:0017; the console knows nothing of Insert, so it is given.
std::uint8_t ConsoleShiftFlags(const ConsoleKeyboard& keyboard, bool insert);
// The status byte at 0040:0096.
std::uint8_t ConsoleExtendedShiftFlags(const ConsoleKeyboard& keyboard);

// The held modifiers and Num Lock, for the keys whose bytes the console's keymap shares.
ConsoleKeys ConsoleKeysOf(const ConsoleKeyboard& keyboard);

}  // namespace zifra::platform::host
