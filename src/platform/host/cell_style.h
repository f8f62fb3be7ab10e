// How one cell's attribute and character reach the terminal: SGR sequences per colour depth,
// the monochrome adapter's attribute rules, and the glyph.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/terminal_caps.h"

namespace zifra::platform::host {

inline constexpr int kUnknownPen = -1;

// Appends the SGR sequence that turns the terminal's pen from attribute `from` (kUnknownPen when
// the terminal's pen is not known) into `to`; nothing when the two look alike.
void AppendPenChange(std::string& out, int from, std::uint8_t to, ColorDepth depth);

// Appends the UTF-8 glyph the cell shows. Every code becomes a glyph, never a control code.
void AppendGlyph(std::string& out, std::uint8_t code, std::uint8_t attribute, ColorDepth depth);

}  // namespace zifra::platform::host
