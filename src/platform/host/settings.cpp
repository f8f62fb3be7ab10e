/*
 * Turns environment variables and the keyboard configuration file into one HostSettings value.
 * ReadSettings does the lookups through the functions it is given, so it can run without the real
 * environment, and leaves each decision to a helper that sees only text. Values that cannot be
 * used do not stop the start: the mouse and the Esc time-out have defaults to fall back on.
 */
#include "platform/host/settings.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/host/machine/plain_text.h"
#include "platform/host/printer/destination.h"

namespace zifra::platform::host {
namespace {

// Longer waits would make the Esc key feel broken.
constexpr int kLongestEscapeTimeoutMs = 10'000;

// No value means the file could not be opened, which ChooseLayout can tell apart from a file that
// is empty.
std::optional<std::string> FileText(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return std::move(text).str();
}

}  // namespace

HostSettings ReadSettings(const EnvironmentLookup& environment, const PathTest& exists,
                          const std::string& keyboard_config_path) {
  std::string term = environment("TERM");
  std::string colorterm = environment("COLORTERM");
  std::string no_color = environment("NO_COLOR");
  HostSettings settings;
  settings.depth = ChooseColorDepth(TerminalEnvironment{term, colorterm, no_color});
  settings.layout = ChooseLayout(environment("ZIFRA_KEYB"), FileText(keyboard_config_path),
                                 environment("XKB_DEFAULT_LAYOUT"), LanguageFrom(environment));
  settings.escape_timeout_ms = EscapeTimeoutFrom(environment("ESCDELAY"));
  settings.printer = PrinterDestination(environment("ZIFRA_LPT1"), exists);
  // The hyphen keeps the match to variants such as linux-16color; a name that merely begins with
  // linux does not count.
  settings.linux_console_keys = term == "linux" || term.starts_with("linux-");
  settings.mouse = MouseFrom(environment("ZIFRA_MOUSE"));
  return settings;
}

bool MouseFrom(std::string_view zifra_mouse) {
  std::string lower = Lowered(zifra_mouse);
  return lower != "off" && lower != "0" && lower != "no";
}

int EscapeTimeoutFrom(std::string_view escdelay) {
  int milliseconds = 0;
  for (char digit : escdelay) {
    if (digit < '0' || digit > '9') return KeyDecoder::kDefaultEscapeTimeoutMs;
    milliseconds = milliseconds * 10 + (digit - '0');
    // Checking after each digit also keeps the sum from overflowing: at most 10 000 is carried on,
    // so the next step reaches 100 009 at the most. For 250 the value runs 2, 25, 250.
    if (milliseconds > kLongestEscapeTimeoutMs) return KeyDecoder::kDefaultEscapeTimeoutMs;
  }
  // An empty text never enters the loop and would otherwise pass for a time-out of 0, which only a
  // written 0 may choose.
  return escdelay.empty() ? KeyDecoder::kDefaultEscapeTimeoutMs : milliseconds;
}

}  // namespace zifra::platform::host
