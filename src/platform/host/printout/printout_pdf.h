// Printouts as PDF: the printer bytes of one list put on paper as the printer would print them,
// in a monospace font at fixed cells, with real text that can be searched and copied.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/host/printer/paper.h"

namespace zifra::platform::host {

// Cells of 10 characters and 6 lines per inch, the grid centred on the paper.
inline constexpr double kPrintoutCellWidth = 72.0 / 10;
inline constexpr double kPrintoutLineHeight = 72.0 / 6;

// The PDF document of the bytes on the given paper; empty when it cannot be made (no font,
// cairo failing). Bytes that print nothing still give one blank sheet.
std::optional<std::string> RenderPrintoutPdf(std::string_view printer_bytes,
                                             const PaperSize& paper);

// Renders the bytes on this machine's paper into a new file at path; false when it cannot, and
// always when path exists already, which is never overwritten. Nothing is left behind on failure.
bool WritePrintoutPdf(std::string_view printer_bytes, const std::string& path);

}  // namespace zifra::platform::host
