// The choices the environment makes for the host devices, read once at start.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/host/keyboard/decoder.h"
#include "platform/host/keyboard/layout_choice.h"
#include "platform/host/machine/program_files.h"
#include "platform/host/terminal/capabilities.h"
#include "platform/keyboard_layout.h"

namespace zifra::platform::host {

struct HostSettings {
  ColorDepth depth = ColorDepth::kAnsi16;
  Layout layout = Layout::kGerman;
  int escape_timeout_ms = KeyDecoder::kDefaultEscapeTimeoutMs;
  std::string printer;
  // TERM names the Linux console, perhaps at the far end of a remote login: its keys are its own.
  bool linux_console_keys = false;
  // ZIFRA_MOUSE off, 0 or no leaves the mouse to the terminal.
  bool mouse = true;
};

// An environment variable's value, empty when it is not set.
using EnvironmentLookup = std::function<std::string(std::string_view name)>;

// From TERM, COLORTERM, NO_COLOR, ZIFRA_KEYB, ESCDELAY, ZIFRA_LPT1 and ZIFRA_MOUSE, and the
// keyboard configuration file for the layout.
HostSettings ReadSettings(const EnvironmentLookup& environment, const PathTest& exists,
                          const std::string& keyboard_config_path = kKeyboardConfigPath);

// ZIFRA_MOUSE: false for off, 0 and no in any case, true for anything else.
bool MouseFrom(std::string_view zifra_mouse);

// ESCDELAY in milliseconds, 0 to 10 000; the default for anything else (not a number, negative,
// larger).
int EscapeTimeoutFrom(std::string_view escdelay);

}  // namespace zifra::platform::host
