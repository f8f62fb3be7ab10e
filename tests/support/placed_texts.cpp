/*
 * Compares expected texts with a saved screen and gathers the mismatches into one message instead
 * of ending at the first.
 */
#include "support/placed_texts.h"

#include <sstream>

#include "platform/cp437.h"

namespace zifra::test {
namespace {

// Column 3 of row 2 is cell 82, whose code is byte 164. Cells past the end of the screen are left
// out, so the text comes back shorter.
std::string TextIn(const platform::ScreenBuffer& screen, int column, int row, std::size_t length) {
  std::string cp437;
  for (std::size_t i = 0; i < length; ++i) {
    std::size_t cell = static_cast<std::size_t>((row - 1) * 80 + column - 1) + i;
    if (2 * cell < screen.size()) cp437 += static_cast<char>(screen[2 * cell]);
  }
  return Cp437ToUtf8(cp437);
}

}  // namespace

std::string TextsNotShown(const platform::ScreenBuffer& screen,
                          const std::vector<PlacedText>& texts) {
  std::ostringstream missing;
  for (const PlacedText& placed : texts) {
    // Measured in CP437, where one byte is one cell; "Über" has five bytes in UTF-8 but fills four
    // cells.
    std::string shown = TextIn(screen, placed.column, placed.row, Utf8ToCp437(placed.text).size());
    if (shown != placed.text) {
      missing << "column " << placed.column << ", row " << placed.row << ": \"" << placed.text
              << "\", shown \"" << shown << "\"\n";
    }
  }
  return missing.str();
}

}  // namespace zifra::test
