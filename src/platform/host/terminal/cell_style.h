// How one cell's attribute and character reach the terminal: SGR sequences per colour depth,
// the monochrome adapter's attribute rules, and the glyph.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host/terminal/capabilities.h"

namespace zifra::platform::host {

inline constexpr int kUnknownPen = -1;

// Appends the SGR sequence that turns the terminal's pen from attribute `from` (kUnknownPen when
// the terminal's pen is not known) into `to`; nothing when the two look alike.
void AppendPenChange(std::string& out, int from, std::uint8_t to, ColorDepth depth);

// Appends the UTF-8 glyph the cell shows. Every code becomes a glyph, never a control code. With
// a console font, a glyph the font holds goes to its position through the direct-to-font range.
void AppendGlyph(std::string& out, std::uint8_t code, std::uint8_t attribute, ColorDepth depth,
                 const FontPositions* font = nullptr);

// True for the symbols (smileys, card suits, arrows, notes, math signs) whose width terminals'
// tables disagree on: some draw them in two cells or in none.
bool MayTakeOtherWidth(std::uint8_t code);

}  // namespace zifra::platform::host
