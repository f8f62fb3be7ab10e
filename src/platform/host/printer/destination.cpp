/*
 * Picks the printer destination, sorts its text into a kind by prefix and ending, and derives a
 * parallel port device or a numbered PDF name from such text. It works on strings alone; whether a
 * device exists is asked through the function passed in.
 */
#include "platform/host/printer/destination.h"

#include <algorithm>
#include <cctype>

namespace zifra::platform::host {
namespace {

constexpr std::string_view kCups = "cups";
constexpr std::string_view kPdfEnding = ".pdf";

bool EndsWithPdf(std::string_view path) {
  // A bare ".pdf" has no stem and does not count as a PDF name.
  if (path.size() <= kPdfEnding.size()) return false;
  std::string_view ending = path.substr(path.size() - kPdfEnding.size());
  return std::equal(ending.begin(), ending.end(), kPdfEnding.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

}  // namespace

std::string PrinterDestination(std::string_view configured,
                               const std::function<bool(const std::string&)>& exists) {
  if (!configured.empty()) return std::string(configured);
  for (const char* device : {"/dev/usb/lp0", "/dev/lp0"}) {
    if (exists(device)) return device;
  }
  return std::string(kCups);
}

PrinterTarget ParsePrinterTarget(std::string_view destination) {
  if (destination.starts_with('|')) {
    return {PrinterKind::kPipe, std::string(destination.substr(1))};
  }
  if (destination == kCups) return {PrinterKind::kCups, ""};
  if (destination.starts_with("cups:")) {
    // The added 1 skips the colon: "cups:laser" gives "laser", and "cups:" an empty name, the same
    // as plain "cups".
    return {PrinterKind::kCups, std::string(destination.substr(kCups.size() + 1))};
  }
  if (EndsWithPdf(destination)) return {PrinterKind::kPdf, std::string(destination)};
  return {PrinterKind::kRaw, std::string(destination)};
}

std::string ParallelPortOf(std::string_view destination) {
  constexpr std::string_view kLp = "/dev/lp";
  if (!destination.starts_with(kLp)) return {};
  std::string_view number = destination.substr(kLp.size());
  if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return {};
  return "/dev/parport" + std::string(number);
}

std::string NumberedPdfName(std::string_view path, int n) {
  if (n <= 1) return std::string(path);
  // Expects a path that EndsWithPdf accepts. The ending is cut from the path itself and keeps its
  // case: "Liste.PDF" with n = 3 gives "Liste-3.PDF".
  std::string_view stem = path.substr(0, path.size() - kPdfEnding.size());
  std::string_view ending = path.substr(stem.size());
  return std::string(stem) + "-" + std::to_string(n) + std::string(ending);
}

}  // namespace zifra::platform::host
