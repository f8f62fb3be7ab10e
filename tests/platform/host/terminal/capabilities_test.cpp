/*
 * Two decisions about a terminal are tested from plain values, without a terminal: how many
 * colours it gets, from its environment variables, and where the 80 by 25 screen stands in its
 * window. The palette tests then cover how PC colours map to the numbers that the 256-colour and
 * the 16-colour terminals use.
 */
#include "platform/host/terminal/capabilities.h"

#include <gtest/gtest.h>

#include "platform/host/terminal/palette.h"

namespace zifra::platform::host {
namespace {

struct DepthCase {
  TerminalEnvironment environment;
  ColorDepth depth;
};

TEST(TerminalCapsTest, ColourDepthFollowsTheEnvironment) {
  // The order of precedence shows in the mixed rows: NO_COLOR beats everything, a terminal without
  // colours beats COLORTERM, and COLORTERM beats the 256 colours of TERM. Another COLORTERM value
  // such as "yes" changes nothing.
  const DepthCase cases[] = {
      {{"xterm-256color", "truecolor", ""}, ColorDepth::kTrueColor},
      {{"xterm", "24bit", ""}, ColorDepth::kTrueColor},
      {{"xterm-direct", "", ""}, ColorDepth::kTrueColor},
      {{"xterm-256color", "", ""}, ColorDepth::kPalette256},
      {{"tmux-256color", "yes", ""}, ColorDepth::kPalette256},
      {{"xterm", "", ""}, ColorDepth::kAnsi16},
      {{"linux", "", ""}, ColorDepth::kAnsi16},
      {{"screen", "", ""}, ColorDepth::kAnsi16},
      {{"rxvt-unicode", "", ""}, ColorDepth::kAnsi16},
      // Fewer than 8 colours, or the user asks for none: a monochrome adapter.
      {{"dumb", "truecolor", ""}, ColorDepth::kMonochrome},
      {{"vt100", "", ""}, ColorDepth::kMonochrome},
      {{"vt220", "", ""}, ColorDepth::kMonochrome},
      {{"xterm-mono", "", ""}, ColorDepth::kMonochrome},
      {{"wy50-m", "", ""}, ColorDepth::kMonochrome},
      {{"", "", ""}, ColorDepth::kMonochrome},
      {{"xterm-256color", "truecolor", "1"}, ColorDepth::kMonochrome},
  };
  for (const DepthCase& c : cases) {
    EXPECT_EQ(ChooseColorDepth(c.environment), c.depth)
        << "TERM=" << c.environment.term << " COLORTERM=" << c.environment.colorterm
        << " NO_COLOR=" << c.environment.no_color;
  }
}

TEST(TerminalCapsTest, ScreenIsCentredAndFitsOnlyFrom80x25) {
  TerminalCaps caps{ColorDepth::kTrueColor, TerminalSize{100, 30}};
  EXPECT_TRUE(caps.Fits());
  // Half of the spare room, rounded down: (100 - 80) / 2 = 10 columns and (30 - 25) / 2 = 2 lines.
  // A single spare column or line gives 0.
  EXPECT_EQ(caps.LeftOffset(), 10);
  EXPECT_EQ(caps.TopOffset(), 2);
  caps.size = TerminalSize{81, 26};
  EXPECT_EQ(caps.LeftOffset(), 0);
  EXPECT_EQ(caps.TopOffset(), 0);
  // One dimension too small is enough to fail, however large the other is.
  caps.size = TerminalSize{79, 40};
  EXPECT_FALSE(caps.Fits());
  caps.size = TerminalSize{120, 24};
  EXPECT_FALSE(caps.Fits());
}

TEST(PaletteTest, NearestColoursOfThe256ColourPalette) {
  // Cube levels 00 5F 87 AF D7 FF, grey ramp 08 + 10n from entry 232.
  const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                            240, 63, 83, 87, 203, 207, 227, 231};
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(Nearest256(kPcPalette[static_cast<std::size_t>(colour)]), expected[colour])
        << "colour " << colour;
  }
}

TEST(PaletteTest, AnsiNumbersCountRedAsBitZero) {
  // PC colours have blue in bit 0 and red in bit 2, so the two bits change places: blue 1 becomes
  // 4, cyan 3 becomes 6. The intensity bit is dropped, so 9 gives 4 as well.
  const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(AnsiColor(colour), expected[colour % 8]);
}

}  // namespace
}  // namespace zifra::platform::host
