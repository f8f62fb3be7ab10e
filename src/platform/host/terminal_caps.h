// What the terminal can show: decided once at start from its environment and handed to the frame
// writer as a plain value.
#pragma once

#include <string_view>

#include "platform/devices.h"

namespace zifra::platform::host {

enum class ColorDepth { kMonochrome, kAnsi16, kPalette256, kTrueColor };

struct TerminalSize {
  int columns = kColumns;
  int rows = kRows;
  bool operator==(const TerminalSize&) const = default;
};

struct TerminalCaps {
  ColorDepth depth = ColorDepth::kAnsi16;
  TerminalSize size;

  bool Monochrome() const { return depth == ColorDepth::kMonochrome; }
  // True when the whole 80x25 screen fits.
  bool Fits() const { return size.columns >= kColumns && size.rows >= kRows; }
  // Where the screen's top-left cell lies, 0-based, so that the screen is centred.
  int LeftOffset() const { return Fits() ? (size.columns - kColumns) / 2 : 0; }
  int TopOffset() const { return Fits() ? (size.rows - kRows) / 2 : 0; }
  bool operator==(const TerminalCaps&) const = default;
};

// The environment variables that decide the colour depth; unset ones are empty.
struct TerminalEnvironment {
  std::string_view term;
  std::string_view colorterm;
  std::string_view no_color;
};

ColorDepth ChooseColorDepth(const TerminalEnvironment& environment);

}  // namespace zifra::platform::host
