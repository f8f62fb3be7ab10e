/*
 * Works out the paper size for printouts. ConfiguredPaper gathers the text of both sources and
 * hands it to ChoosePaper, which looks each name up through PaperNamed. Nothing is cached, so a
 * later call reads the sources again.
 */
#include "platform/host/printer/paper.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "platform/host/machine/plain_text.h"

namespace zifra::platform::host {
namespace {

// Papers that hold the 8 x 11 inch grid of a printout.
constexpr std::array<std::pair<std::string_view, PaperSize>, 3> kPapers = {{
    {"a4", kA4},
    {"letter", kLetter},
    {"legal", {612, 1008}},
}};

std::string_view FirstNameInFile(std::string_view file) {
  while (!file.empty()) {
    std::size_t end = file.find('\n');
    std::string_view line = Trimmed(file.substr(0, end));
    if (!line.empty() && line.front() != '#') return line.substr(0, line.find_first_of(" \t"));
    // Without this stop, npos + 1 would wrap to 0, nothing would be removed and the loop would
    // never end.
    if (end == std::string_view::npos) break;
    file.remove_prefix(end + 1);
  }
  return {};
}

}  // namespace

std::optional<PaperSize> PaperNamed(std::string_view name) {
  std::string lower = Lowered(Trimmed(name));
  for (const auto& [paper_name, size] : kPapers) {
    if (lower == paper_name) return size;
  }
  return std::nullopt;
}

PaperSize ChoosePaper(std::string_view papersize_variable, std::string_view papersize_file) {
  if (auto paper = PaperNamed(papersize_variable)) return *paper;
  // A variable that is empty or names an unknown paper falls through to here.
  if (auto paper = PaperNamed(FirstNameInFile(papersize_file))) return *paper;
  return kA4;
}

PaperSize ConfiguredPaper() {
  const char* variable = std::getenv("PAPERSIZE");
  std::ifstream file("/etc/papersize");
  std::ostringstream contents;
  contents << file.rdbuf();
  // getenv gives null for an unset variable, and a string_view must not be built from null.
  return ChoosePaper(variable ? variable : "", contents.str());
}

}  // namespace zifra::platform::host
