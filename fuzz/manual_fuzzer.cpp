// Random manual files: loading splits them into the lines the file holds, each cut to the
// viewer's width, the search finds only lines that hold the text, and the viewer pages and
// searches through them without fault.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "manual/manual_lines.h"
#include "manual/manual_loader.h"
#include "manual/manual_viewer.h"
#include "platform/virtual/virtual_devices.h"
#include "shared/color_scheme.h"
#include "shared/program_state.h"
#include "support/bios_keys.h"
#include "support/toolkit_test.h"
#include "toolkit/text.h"

namespace {

using namespace zifra;
namespace keys = zifra::test::keys;

// line is the manual line concerned, or 0 for the line count. The abort makes the fuzzer report
// the input.
void Require(bool condition, const char* what, int line) {
  if (condition) return;
  std::fprintf(stderr, "manual: %s (line %d)\n", what, line);
  std::abort();
}

// The file's lines as a reader sees them: the text ends at the first character 26, and a line
// end at the very end opens no further line.
std::vector<std::string> LinesOfFile(std::string contents) {
  contents = contents.substr(0, contents.find('\x1a'));
  // Starts with one empty line, so an empty file counts as one line, not none.
  std::vector<std::string> lines{""};
  for (std::size_t i = 0; i < contents.size(); ++i) {
    char c = contents[i];
    if (c != '\r' && c != '\n') {
      lines.back() += c;
      continue;
    }
    // CR LF is one line end, and so is a lone CR or LF: "a\r\nb" gives "a" and "b", "a\n" only
    // "a", and "a\n\n" gives "a" and an empty line.
    if (c == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n') ++i;
    if (i + 1 < contents.size()) lines.emplace_back();
  }
  return lines;
}

std::string AsShown(std::string line) {
  // min lets resize only cut, never pad. The cut comes first, so a form feed beyond the width
  // plays no part; the first one within it becomes a blank.
  line.resize(std::min(line.size(), manual::kManualLineWidth));
  std::size_t feed = line.find('\f');
  if (feed != std::string::npos) line[feed] = ' ';
  return line;
}

void CheckLines(const std::string& contents) {
  std::vector<std::string> expected = LinesOfFile(contents);
  // A longer file is expected to keep its first kMaxManualLines lines.
  if (expected.size() > manual::kMaxManualLines) expected.resize(manual::kMaxManualLines);
  Require(manual::LineCount() == static_cast<int>(expected.size()), "line count", 0);
  for (int n = 1; n <= manual::LineCount(); ++n) {
    Require(manual::ManualLine(n) == AsShown(expected[static_cast<std::size_t>(n - 1)]),
            "line differs from the file", n);
  }
}

// text must already be in upper case, since the found line is raised before the comparison. A
// result of 0 means not found and is accepted as it is.
void CheckSearch(const std::string& text, int first, int last) {
  int found = manual::FindLine(text, first, last);
  if (found == 0) return;
  Require(found >= first && found <= last && found <= manual::LineCount(), "outside the range",
          found);
  Require(toolkit::UpperCase(manual::ManualLine(found)).find(text) != std::string::npos,
          "found a line without the text", found);
}

constexpr std::array<std::uint16_t, 12> kViewerKeys = {
    keys::kUp,   keys::kDown,  keys::kPgUp,  keys::kPgDn,      keys::kHome, keys::kEnd,
    keys::kLeft, keys::kRight, keys::kEnter, keys::kBackspace, keys::kTab,  keys::kF1};

void ScriptViewer(FuzzedDataProvider& input, platform::VirtualDevices& devices) {
  int steps = input.ConsumeIntegralInRange(0, 40);
  for (int k = 0; k < steps; ++k) {
    if (input.ConsumeBool()) {
      devices.PushKey(kViewerKeys[input.ConsumeIntegralInRange<std::size_t>(0, 11)]);
    } else {
      devices.Type(std::string(1, static_cast<char>(input.ConsumeIntegralInRange(0x20, 0xFF))));
    }
  }
  // The stop comes after the Esc, so a viewer still reading keys by then ends through
  // ScriptStopped, which the fuzz target catches.
  devices.PushKey(keys::kEsc);
  devices.PushStop();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  // The small pieces are drawn first because the contents take all the bytes that remain.
  std::string search = input.ConsumeRandomLengthString(12);
  // The bounds may be negative, 0 or reversed; for first 5 and last 2, only a result of 0 passes
  // CheckSearch.
  int first = input.ConsumeIntegralInRange(-2, 1600);
  int last = input.ConsumeIntegralInRange(-2, 1600);
  bool monochrome = input.ConsumeBool();
  platform::VirtualDevices devices;
  ScriptViewer(input, devices);
  std::string contents = input.ConsumeRemainingBytesAsString();
  devices.Install();
  zifra::test::ResetToolkitModules();
  shared::ResetSharedState();
  shared::SetScheme(monochrome ? shared::kMonochromeScheme : shared::kColorDisplayScheme);
  manual::ResetManual();
  devices.AddFile("/zifra/HANDBUCH.TXT", contents);
  // The file and its path must be in place before the load.
  shared::SetManualPath("/zifra/HANDBUCH.TXT");
  manual::LoadManual();
  CheckLines(contents);
  CheckSearch(toolkit::UpperCase(search), first, last);
  try {
    manual::ShowManual();
  } catch (const platform::ScriptStopped&) {
  }
  return 0;
}
