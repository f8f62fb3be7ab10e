// Small text builders of the character tools: numbers right-aligned in fields of fixed width,
// and single characters.
#pragma once

#include <string_view>

#include "toolkit/text.h"

namespace zifra::chartools {

// The text with blanks in front up to width; a longer text stays as it is.
inline toolkit::Text PadLeft(std::string_view text, int width) {
  return toolkit::Spaces(width - static_cast<int>(text.size())) + toolkit::Text(text);
}

inline toolkit::Text Glyph(int code) {
  return toolkit::Text(1, static_cast<char>(code));
}

}  // namespace zifra::chartools
