// Key input with the running clock in the top line, and the help line in the bottom line.
#pragma once

#include <cstdint>
#include <string_view>

namespace zifra::toolkit {

// The clock and the help line are shown only while these are on; start-up switches them on.
void SetClockEnabled(bool on);
bool ClockEnabled();
void SetHelpLineEnabled(bool on);
bool HelpLineEnabled();
// Switches off clock and help line and forgets the clock text, as at power-on.
void ResetKeys();

// Waits for a key with the clock running; an extended key gives 0, then its scan code.
std::uint8_t GetKey();
// Drops the keys typed ahead, up to a paste.
void FlushKeys();
// Waits for a key press and consumes it together with everything typed ahead.
void WaitAnyKey();

enum HelpLineMode { kHelpShow = 0, kHelpBlank = 1 };
void ShowHelpLine(std::string_view text, int mode);

}  // namespace zifra::toolkit
