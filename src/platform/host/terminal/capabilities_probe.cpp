#include "platform/host/terminal/capabilities_probe.h"

#include <cstdint>
#include <vector>

#include "platform/cp437.h"
#include "platform/host/terminal/answer_wait.h"
#include "platform/host/terminal/cell_style.h"

namespace zifra::platform::host {
namespace {

// Few enough glyphs that a group fits the narrowest terminal even at two cells each.
constexpr std::size_t kGroupSize = 8;

std::vector<std::vector<std::uint8_t>> Groups() {
  std::vector<std::vector<std::uint8_t>> groups;
  for (int code = 0; code < 256; ++code) {
    if (!MayTakeOtherWidth(static_cast<std::uint8_t>(code))) continue;
    if (groups.empty() || groups.back().size() == kGroupSize) groups.emplace_back();
    groups.back().push_back(static_cast<std::uint8_t>(code));
  }
  return groups;
}

// A position report, ESC [ row ; column R, at `at`: its column and length, or a column of -1.
struct Report {
  int column = -1;
  std::size_t length = 0;
};

Report ReportAt(std::string_view input, std::size_t at) {
  if (input.substr(at, 2) != "\x1b[") return {};
  std::size_t i = at + 2;
  std::size_t row_end = input.find_first_not_of("0123456789", i);
  if (row_end == i || row_end == std::string_view::npos || input[row_end] != ';') return {};
  std::size_t column_end = input.find_first_not_of("0123456789", row_end + 1);
  if (column_end == row_end + 1 || column_end == std::string_view::npos ||
      input[column_end] != 'R' || column_end - row_end > 4) {
    return {};
  }
  return Report{std::stoi(std::string(input.substr(row_end + 1, column_end - row_end - 1))),
                column_end + 1 - at};
}

}  // namespace

std::string WidthProbe() {
  // Concealed, at the top left of the alternate screen, and erased again behind the questions.
  std::string probe = "\x1b[H\x1b[8m";
  for (const std::vector<std::uint8_t>& group : Groups()) {
    probe += '\r';
    for (std::uint8_t code : group) AppendUtf8(probe, GlyphOf(code));
    probe += "\x1b[6n";
  }
  return probe + "\x1b[0m\r\x1b[2K" + std::string(kDeviceAttributesQuery);
}

WidthAnswers TakeWidthAnswers(std::string_view input, bool complete) {
  std::vector<std::vector<std::uint8_t>> groups = Groups();
  WidthAnswers answers;
  std::size_t group = 0;
  for (std::size_t at = 0; at < input.size();) {
    Report report = group < groups.size() ? ReportAt(input, at) : Report{};
    if (report.column < 0) {
      answers.rest += input[at++];
      continue;
    }
    // From the first column, every glyph of one cell moves the cursor on by one.
    if (static_cast<std::size_t>(report.column) == groups[group].size() + 1) {
      for (std::uint8_t code : groups[group]) answers.one_cell.set(code);
    }
    ++group;
    at += report.length;
  }
  answers.owed = complete ? 0 : static_cast<int>(groups.size() - group);
  return answers;
}

int DropPositionReports(std::string& input, int owed) {
  int dropped = 0;
  for (std::size_t at = input.find("\x1b["); at != std::string::npos && dropped < owed;
       at = input.find("\x1b[", at)) {
    Report report = ReportAt(input, at);
    if (report.column < 0) {
      at += 2;
      continue;
    }
    input.erase(at, report.length);
    ++dropped;
  }
  return dropped;
}

}  // namespace zifra::platform::host
