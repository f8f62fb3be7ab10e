/*
 * Polls the emulated screen through PtySession::WaitFor until a known state shows, each stage
 * building on the one before: first the desktop, then its running clock. Settling instead compares
 * successive dumps.
 */
#include "e2e/desktop_waits.h"

#include <cctype>
#include <string>

namespace zifra::test {
namespace {

// The length test comes first and guards the indexes; the inner digits go unchecked, so 12:34:56
// passes and blanks fail.
bool IsClock(const std::string& text) {
  return text.size() == 8 && text[2] == ':' && text[5] == ':' &&
         std::isdigit(static_cast<unsigned char>(text[0])) &&
         std::isdigit(static_cast<unsigned char>(text[7]));
}

}  // namespace

PtySession::Options Size(int columns, int rows) {
  PtySession::Options options;
  options.columns = columns;
  options.rows = rows;
  return options;
}

bool WaitForDesktop(PtySession& session, int left, int top) {
  return session.WaitFor(
      [&] {
        return session.TextAt(left + 6, top + 24, 9) == "Z I F R A" &&
               session.TextAt(left + 21, top + 24, 11) == "Version 2.2" &&
               !session.ScreenContains("Lade Handbuch...") &&
               !session.ScreenContains("Loading manual...");
      },
      kStartMs);
}

bool WaitForKeyInput(PtySession& session, int left, int top) {
  // Each stage has its own kStartMs, so this can take up to 20 s.
  return WaitForDesktop(session, left, top) &&
         session.WaitFor([&] { return IsClock(session.TextAt(left + 72, top + 1, 8)); }, kStartMs);
}

bool WaitUntilSettled(PtySession& session, int quiet_ms) {
  std::string before = session.ScreenDump();
  // With the default 100 ms this gives at most 50 rounds; quiet_ms must be positive for waited to
  // advance.
  for (int waited = 0; waited < kStepMs; waited += quiet_ms) {
    // A condition that never holds turns WaitFor into a plain pause.
    session.WaitFor([] { return false; }, quiet_ms);
    std::string now = session.ScreenDump();
    if (now == before) return true;
    before = now;
  }
  return false;
}

}  // namespace zifra::test
