// Waiting for the program's own screens in a pseudo-terminal, and the palette it shows them in.
#pragma once

#include <cstdint>

#include "e2e/pty_session.h"

namespace zifra::test {

inline constexpr int kStartMs = 10'000;
inline constexpr int kStepMs = 5'000;
inline constexpr std::uint32_t kBlue = 0x0000AA;
inline constexpr std::uint32_t kGreen = 0x00AA00;
inline constexpr std::uint32_t kRed = 0xAA0000;
inline constexpr std::uint32_t kLightGrey = 0xAAAAAA;
inline constexpr std::uint32_t kYellow = 0xFFFF55;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;

PtySession::Options Size(int columns, int rows);

// The desktop is complete once its bottom line carries the banner and the note shown while the
// manual loads has gone; left and top give the offset of the 80x25 screen in the terminal.
bool WaitForDesktop(PtySession& session, int left = 0, int top = 0);

// The program reads keys once the menu bar's clock runs: before that, the first pass of the main
// loop discards what was typed ahead.
bool WaitForKeyInput(PtySession& session, int left = 0, int top = 0);

// Tools drop keys typed while they draw: a screen that stays unchanged for quiet_ms is waiting
// for a key.
bool WaitUntilSettled(PtySession& session, int quiet_ms = 100);

}  // namespace zifra::test
