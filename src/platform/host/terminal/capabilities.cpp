/*
 * Derives the colour depth from environment strings and maps mouse positions from the terminal
 * onto the centred screen.
 */
#include "platform/host/terminal/capabilities.h"

#include <array>

namespace zifra::platform::host {
namespace {

// Terminals that show fewer than 8 colours. Without a terminfo reader the names decide.
bool HasFewColors(std::string_view term) {
  static constexpr std::array<std::string_view, 10> kMonochromeTerms = {
      "", "dumb", "vt52", "vt100", "vt102", "vt220", "vt320", "vt420", "xterm-mono", "ansi-mono"};
  for (std::string_view name : kMonochromeTerms) {
    if (term == name) return true;
  }
  return term.ends_with("-m") || term.ends_with("-mono");
}

}  // namespace

ColorDepth ChooseColorDepth(const TerminalEnvironment& environment) {
  // Tested first, so a non-empty no_color gives monochrome even when colorterm says truecolor.
  if (!environment.no_color.empty() || HasFewColors(environment.term)) {
    return ColorDepth::kMonochrome;
  }
  if (environment.colorterm == "truecolor" || environment.colorterm == "24bit" ||
      environment.term.ends_with("-direct")) {
    return ColorDepth::kTrueColor;
  }
  if (environment.term.find("256col") != std::string_view::npos) return ColorDepth::kPalette256;
  return ColorDepth::kAnsi16;
}

MouseEvent TerminalCaps::OnScreen(MouseEvent event) const {
  int column = event.column - LeftOffset();
  int row = event.row - TopOffset();
  // On a 100x31 terminal the offsets are 10 and 3: terminal cell 11, 4 becomes 1, 1, while column
  // 10 becomes 0 and counts as outside.
  bool inside = Fits() && column >= 1 && column <= kColumns && row >= 1 && row <= kRows;
  event.column = inside ? column : 0;
  event.row = inside ? row : 0;
  return event;
}

}  // namespace zifra::platform::host
