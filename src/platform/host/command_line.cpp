/*
 * Compares the single argument after the program's name with two exact spellings and returns the
 * finished text, leaving the output to the caller.
 */
#include "platform/host/command_line.h"

#include <string_view>

#include "platform/version.h"

namespace zifra::platform::host {
namespace {

// As the package's copyright file says.
std::string_view LicenceLine(Language language) {
  return language == kMessageIdLanguage
             ? "Für ZIFRA ist noch keine Lizenz gewählt: Alle Rechte liegen bei den Autoren.\n"
             : "No licence has been chosen for ZIFRA yet; its authors reserve all rights.\n";
}

}  // namespace

std::optional<std::string> OptionText(std::span<char* const> arguments, Language language) {
  // The program's name counts too, so a lone --help gives 2; the test also keeps arguments[1] in
  // range when the span is empty.
  if (arguments.size() != 2) return std::nullopt;
  std::string_view option = arguments[1];
  if (option == "--help") return std::string(RowOf(language).help);
  if (option == "--version") {
    return "zifra " + std::string(kVersion) + "\n" + std::string(LicenceLine(language));
  }
  return std::nullopt;
}

}  // namespace zifra::platform::host
