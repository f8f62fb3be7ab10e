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

// Whether a cell showing code drawn with pen `pen` looks like one drawn in `attribute`: a blank
// shows no foreground (nor bold), a full block no background. Blinking counts on every cell, as
// some terminals show it as a bright background.
bool LooksAlike(std::uint8_t code, std::uint8_t pen, std::uint8_t attribute, ColorDepth depth);

// Whether a code goes out as the same glyph in attributes a and b.
bool SameGlyph(std::uint8_t a, std::uint8_t b, ColorDepth depth);

// The pen to draw a cell with, coming from pen `from` (kUnknownPen when not known): the cell's
// attribute, or one that keeps what of `from` cannot show in the cell where that is shorter.
std::uint8_t PenFor(int from, std::uint8_t code, std::uint8_t attribute, ColorDepth depth);

// Appends the UTF-8 glyph the cell shows. Every code becomes a glyph, never a control code. With
// a console font, a glyph the font holds goes to its position through the direct-to-font range.
void AppendGlyph(std::string& out, std::uint8_t code, std::uint8_t attribute, ColorDepth depth,
                 const FontPositions* font = nullptr);

// True for the symbols (smileys, card suits, arrows, notes, math signs) whose width terminals'
// tables disagree on: some draw them in two cells or in none.
bool MayTakeOtherWidth(std::uint8_t code);

}  // namespace zifra::platform::host
