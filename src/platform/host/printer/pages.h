// The printer stream as paper: the bytes the printed lists send, interpreted the way an
// Epson-compatible printer puts them on pages of 80 columns and 66 lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zifra::platform::host {

inline constexpr int kPrintoutColumns = 80;
inline constexpr int kPrintoutLines = 66;

// One sheet. Each line holds the CP437 codes printed in its columns, a blank where nothing was;
// lines end after their last printed glyph, and the page after its last line with one.
struct PrintoutPage {
  std::vector<std::string> lines;

  bool operator==(const PrintoutPage&) const = default;
};

// Printable bytes and ESC "^" n (code n as a glyph, control codes too) print at the head's
// position; CR, LF (which also returns the carriage), FF and ESC "@" move it; a full line goes on
// at the next one. Every other control byte (DEL too) is skipped, and so is every other escape
// sequence with its parameters. A sheet that a form feed or a full page ends comes out even when
// blank; the last one only when something was printed on it.
std::vector<PrintoutPage> InterpretPrintout(std::string_view bytes);

}  // namespace zifra::platform::host
