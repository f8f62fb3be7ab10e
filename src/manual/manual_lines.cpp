/*
 * Splits the manual's text into lines, holds one set of them for the run and searches it.
 * SplitManual only returns its lines; SetManualLines has to store them before the other functions
 * see them.
 */
#include "manual/manual_lines.h"

#include <algorithm>
#include <utility>

namespace zifra::manual {
namespace {

using toolkit::Text;

constexpr char kEndOfFile = 26;
constexpr char kFormFeed = 12;
constexpr int kSearchableLines = 20;

std::vector<Text> manual_lines;

bool EndsLine(char c) {
  return c == '\r' || c == '\n' || c == kEndOfFile;
}

void BlankFirstFormFeed(Text& line) {
  std::size_t feed = line.find(kFormFeed);
  if (feed != Text::npos) toolkit::OverwriteAt(line, " ", feed);
}

}  // namespace

std::vector<Text> SplitManual(std::string_view contents) {
  std::vector<Text> lines;
  std::size_t pos = 0;
  auto more = [&] { return pos < contents.size() && contents[pos] != kEndOfFile; };
  // The body runs before the test, so even empty contents give a line; a final line break adds
  // none.
  do {
    std::size_t end = pos;
    while (end < contents.size() && !EndsLine(contents[end])) ++end;
    Text line(contents.substr(pos, std::min(end - pos, kManualLineWidth)));
    BlankFirstFormFeed(line);
    lines.push_back(std::move(line));
    // Moves on from the line's real end, so characters beyond the width are skipped and do not
    // start a new line.
    pos = end;
    if (pos < contents.size() && contents[pos] == '\r') ++pos;
    if (pos < contents.size() && contents[pos] == '\n') ++pos;
  } while (more() && lines.size() < kMaxManualLines);
  return lines;
}

void SetManualLines(std::vector<Text> lines) {
  // Replaces the whole set, so references from ManualLine must not be kept across this call.
  manual_lines = std::move(lines);
}

const Text& ManualLine(int number) {
  return manual_lines[static_cast<std::size_t>(number - 1)];
}

int LineCount() {
  return static_cast<int>(manual_lines.size());
}

int FindLine(std::string_view text, int first, int last) {
  if (text.empty() || LineCount() < kSearchableLines) return 0;
  for (int i = std::max(first, 1); i <= std::min(last, LineCount()); ++i) {
    // Only the line is put in upper case; the caller must pass text in upper case already.
    if (toolkit::UpperCase(ManualLine(i)).find(text) != Text::npos) return i;
  }
  return 0;
}

void ResetManual() {
  manual_lines.clear();
}

}  // namespace zifra::manual
