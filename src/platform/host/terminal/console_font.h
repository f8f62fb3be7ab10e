// The Linux console's font: which position shows the glyph of each code page 437 code, read from
// the console's Unicode map, so that every glyph can be sent straight to its font position.
#pragma once

#include <optional>
#include <span>

#include "platform/host/terminal/capabilities.h"

namespace zifra::platform::host {

struct FontMapEntry {
  char32_t unicode;
  std::uint16_t position;
};

// For each code the position of the first entry with its glyph; kNotInFont where none has it.
FontPositions FontPositionsFrom(std::span<const FontMapEntry> map);

// The font positions of the console on fd; empty when fd is no Linux console or its map cannot
// be read.
std::optional<FontPositions> ReadConsoleFont(int fd);

}  // namespace zifra::platform::host
