// What ZIFRA_LPT1 names: a device or a file for the raw bytes, a PDF file, a command to pipe into
// or a CUPS destination.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zifra::platform::host {

enum class PrinterKind { kRaw, kPdf, kPipe, kCups };

struct PrinterTarget {
  PrinterKind kind = PrinterKind::kRaw;
  // The path, the command, or the CUPS destination's name (empty for the default one).
  std::string where;
  bool operator==(const PrinterTarget&) const = default;
};

// Where LPT1's bytes go: the configured destination (ZIFRA_LPT1) when there is one, else the
// first of /dev/usb/lp0 and /dev/lp0 that exists, else the CUPS default destination.
std::string PrinterDestination(std::string_view configured,
                               const std::function<bool(const std::string&)>& exists);

// "|command" pipes, "cups" and "cups:NAME" name CUPS destinations, a path ending in ".pdf" is a
// PDF file, anything else a device or a file.
PrinterTarget ParsePrinterTarget(std::string_view destination);

// The parallel port driver's device behind a destination (/dev/lp1 gives /dev/parport1); empty
// for USB printers and files, which have no control register.
std::string ParallelPortOf(std::string_view destination);

// The n-th name for a PDF file (1 is the path itself, 2 gives "liste-2.pdf" for "liste.pdf").
std::string NumberedPdfName(std::string_view path, int n);

}  // namespace zifra::platform::host
