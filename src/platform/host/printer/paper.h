// The paper a printout goes on, as the libpaper convention names it: PAPERSIZE, else the first
// word of /etc/papersize, else A4.
#pragma once

#include <optional>
#include <string_view>

namespace zifra::platform::host {

// Size in PostScript points (1/72 inch).
struct PaperSize {
  double width = 0;
  double height = 0;

  bool operator==(const PaperSize&) const = default;
};

inline constexpr PaperSize kA4{595.2756, 841.8898};
inline constexpr PaperSize kLetter{612, 792};

// The paper of a name such as "a4" or "Letter"; empty for a name this program does not know.
std::optional<PaperSize> PaperNamed(std::string_view name);

// The first paper that is named: by the PAPERSIZE value, then by the papersize file's text
// (comment lines start with "#"); A4 when neither names one.
PaperSize ChoosePaper(std::string_view papersize_variable, std::string_view papersize_file);

// The paper this machine is set up for.
PaperSize ConfiguredPaper();

}  // namespace zifra::platform::host
