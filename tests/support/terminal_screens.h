// What the suites in real terminals share: the screen the virtual platform shows after the same
// keys, and the clock's cells, which show the real time there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "support/program_test.h"

namespace zifra::test {

// The clock's cells in the top row.
bool InClock(int column, int row);  // 0-based
// A clock cell agrees when it shows a time's character where the buffer shows one.
bool ClockGlyphAgrees(char32_t expected, char32_t shown, int column);
// Looser, where the colours are compared too: the clock may also be blank on either side, since
// the virtual clock runs ahead of the real one, and its colour is not compared.
bool ClockCellAgrees(char32_t expected, char32_t shown, int column);

class TerminalScreenTest : public ProgramTest {
 protected:
  // The screen buffer of the virtual platform after the keys, with the keyboard status bytes as
  // given; the farewell when the keys end the program.
  platform::ScreenBuffer Expected(const std::vector<std::uint16_t>& keys,
                                  std::uint8_t shift_flags = 0,
                                  std::uint8_t extended_shift_flags = 0x10);

  // The manual the program finds; empty: the fixture's one-line manual.
  std::string manual;
  // Where the last Expected screen has its cursor.
  platform::HardwareCursor cursor;
};

}  // namespace zifra::test
