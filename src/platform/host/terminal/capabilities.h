// What the terminal can show: decided once at start from its environment and handed to the frame
// writer as a plain value.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/devices.h"

namespace zifra::platform::host {

enum class ColorDepth { kMonochrome, kAnsi16, kPalette256, kTrueColor };

// The Linux console's font position that shows each code's glyph, kNotInFont where its font has
// none. U+F000 plus a position shows that position's glyph in exactly one cell.
using FontPositions = std::array<std::uint16_t, 256>;
inline constexpr std::uint16_t kNotInFont = 0xFFFF;
inline constexpr char32_t kDirectToFont = 0xF000;

struct TerminalSize {
  int columns = kColumns;
  int rows = kRows;
  bool operator==(const TerminalSize&) const = default;
};

struct TerminalCaps {
  ColorDepth depth = ColorDepth::kAnsi16;
  TerminalSize size;
  // Set on the Linux console: glyphs go straight to its font.
  std::optional<FontPositions> font = std::nullopt;
  // The codes whose glyphs the terminal was seen to draw in one cell, of those whose width
  // terminals disagree on.
  std::bitset<256> one_cell{};

  bool Monochrome() const { return depth == ColorDepth::kMonochrome; }
  // True when the whole 80x25 screen fits.
  bool Fits() const { return size.columns >= kColumns && size.rows >= kRows; }
  // Where the screen's top-left cell lies, 0-based, so that the screen is centred.
  int LeftOffset() const { return Fits() ? (size.columns - kColumns) / 2 : 0; }
  int TopOffset() const { return Fits() ? (size.rows - kRows) / 2 : 0; }
  // Moves a mouse event from terminal cells (1-based) to the screen's; outside the screen, or
  // while the terminal is too small to show it, its cell is 0 and 0.
  MouseEvent OnScreen(MouseEvent event) const;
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
