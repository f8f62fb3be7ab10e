// The bytes of the frames the steps people repeat cost, against the fewest bytes a writer could
// send for the same change (FrameLimit), and the writes each step takes.

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/frame_limit.h"
#include "bench/process_stats.h"
#include "bench/quiet_answer.h"
#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"

namespace zifra::bench {
namespace {

using test::PtySession;

// The ratio of bytes sent to FrameLimit's count. With a limit of 1000, 1050 bytes pass and 1060
// are marked MISSES.
constexpr double kTarget = 1.05;

// Each step starts from the screen the one before it left, so a tool added to kSteps needs its own
// Esc steps back to the desktop.
struct Step {
  const char* name;  // nullptr: a step on the way, not reported
  const char* bytes;
};

// From the desktop back to it: every tool opened, and the steps inside the tools. The first step
// gives the model its pen and cursor.
const std::vector<Step> kSteps = {
    {nullptr, "\x1b[B"},
    {"menu Up", "\x1b[A"},
    {"character overview open (F3)", "\x1bOR"},
    {"overview cursor right (F3, Right)", "\x1b[C"},
    {nullptr, "\x1b"},
    {"decimal table open (F4)", "\x1bOS"},
    {"decimal table page flip (F4, a key)", "a"},
    {"decimal table page back (F4, a key)", "a"},
    {nullptr, "\x1b"},
    {"colour overview open (F9)", "\x1b[20~"},
    {"colour overview one step down (F9, Down)", "\x1b[B"},
    {nullptr, "\x1b"},
    {"colour attributes open (Alt-F2)", "\x1b[1;3Q"},
    {nullptr, "\x1b"},
    {"manual open (F1)", "\x1bOP"},
    {nullptr, "\x1b"},
    {"calculator open (F2)", "\x1bOQ"},
    {nullptr, "\x1b"},
    {"base converter open (F5)", "\x1b[15~"},
    {nullptr, "\x1b"},
    {"hexadecimal table open (F6)", "\x1b[17~"},
    {nullptr, "\x1b"},
    {"keyboard viewer open (F7)", "\x1b[18~"},
    {nullptr, "\x1b"},
    {nullptr, "\x1b"},
    {"colour codes open (F8)", "\x1b[19~"},
    {nullptr, "\x1b"},
    {"colour combinations open (F10)", "\x1b[21~"},
    {nullptr, "\x1b"},
};

// Decodes the first character only and does not check that the bytes are valid UTF-8. E2 96 88 has
// length 3: the lead gives 2, the next byte makes 0x96, the last 0x2588, the full block. An empty
// string gives 0, since utf8[0] is then the terminating zero.
char32_t FirstCodePoint(const std::string& utf8) {
  auto lead = static_cast<unsigned char>(utf8[0]);
  int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
  // The second bound stops at the end of a string that is cut off inside a character.
  for (std::size_t k = 1; k < static_cast<std::size_t>(length) && k < utf8.size(); ++k) {
    c = (c << 6) | (static_cast<unsigned char>(utf8[k]) & 0x3F);
  }
  return c;
}

// Copies the session's screen cell by cell. The cells must be appended row by row, because
// FrameLimit finds a cell at row * columns + column. The size is ShownScreen's default of 80 by
// 25.
ShownScreen Shown(const PtySession& session) {
  ShownScreen screen;
  for (int row = 1; row <= screen.rows; ++row) {
    for (int column = 1; column <= screen.columns; ++column) {
      test::CellColors colours = session.ColorsAt(column, row);
      screen.cells.push_back(ShownCell{FirstCodePoint(session.TextAt(column, row, 1)), colours.fg,
                                       colours.bg, colours.blink});
    }
  }
  screen.cursor_visible = session.CursorVisible();
  // The session counts columns and rows from 1, FrameLimit from 0.
  screen.cursor_column = session.Cursor().first - 1;
  screen.cursor_row = session.Cursor().second - 1;
  return screen;
}

int Run(const char* binary) {
  PtySession session(binary, PtySession::Options{});
  // The first screen is the base of the first comparison, so it must be completely drawn before it
  // is copied.
  if (!test::WaitForKeyInput(session) || !test::WaitUntilSettled(session)) {
    std::fprintf(stderr, "the desktop did not appear:\n%s\n", session.ScreenDump().c_str());
    return 1;
  }
  std::printf("bytes of a step against the fewest a writer could send (xterm, 24-bit colour):\n");
  std::printf("  %-44s %7s %7s %7s %6s\n", "step", "bytes", "limit", "ratio", "writes");
  FrameLimit limit;
  ShownScreen shown = Shown(session);
  bool all_met = true;
  for (const Step& step : kSteps) {
    // Returns once output has paused, so the screen copied next belongs to the same bytes that
    // were counted.
    QuietAnswer sent = TypeUntilQuiet(session, step.bytes);
    ShownScreen now = Shown(session);
    // Unnamed steps go through the limit too, and are skipped only afterwards: its pen, its cursor
    // and the screen to compare with must follow everything the program has sent.
    long least = limit.Step(shown, now);
    shown = now;
    if (step.name == nullptr) continue;
    // A step that changes nothing that shows can have a limit of 0, which must not be divided by.
    double ratio = least > 0 ? static_cast<double>(sent.bytes) / static_cast<double>(least) : 0;
    all_met = all_met && ratio <= kTarget;
    std::printf("  %-44s %7llu %7ld %7.3f %6ld%s\n", step.name,
                static_cast<unsigned long long>(sent.bytes), least, ratio, sent.write_calls,
                ratio <= kTarget ? "" : "  MISSES");
  }
  std::printf("  target: %g or less for every step: %s\n", kTarget, all_met ? "meets" : "MISSES");
  // A missed target appears only in the printed lines; the exit code tells whether the program
  // quit properly.
  return QuitProgram(session) ? 0 : 1;
}

}  // namespace
}  // namespace zifra::bench

int main(int argc, char** argv) {
  return zifra::bench::BenchMain(argc, argv, zifra::bench::Run);
}
