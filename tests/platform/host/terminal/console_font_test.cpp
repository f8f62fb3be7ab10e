/*
 * Checks how a console font's map of Unicode characters to glyph positions becomes a table indexed
 * by character code, and that a terminal without such a font reports none.
 */
#include "platform/host/terminal/console_font.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/host/host_test_support.h"

namespace zifra::platform::host {
namespace {

TEST(ConsoleFontTest, EachCodeGoesToThePositionThatShowsItsGlyph) {
  // The glyph of code 11 is listed twice and position 11 wins over 200.
  const std::vector<FontMapEntry> map = {
      {U' ', 32}, {U'\u263A', 1}, {U'\u2642', 11}, {U'\u2642', 200}, {U'A', 65}, {U'\u00A0', 255},
  };
  FontPositions positions = FontPositionsFrom(map);
  EXPECT_EQ(positions[1], 1);
  EXPECT_EQ(positions[11], 11) << "the first entry of a glyph counts";
  EXPECT_EQ(positions['A'], 65);
  EXPECT_EQ(positions[0], 32) << "code 0 is shown blank";
  EXPECT_EQ(positions[255], 255);
  EXPECT_EQ(positions[12], kNotInFont) << "a glyph the font lacks";
  EXPECT_EQ(positions['B'], kNotInFont);
}

TEST(ConsoleFontTest, APseudoTerminalHasNoConsoleFont) {
  test::PtyPair pty;
  EXPECT_FALSE(ReadConsoleFont(pty.Slave()).has_value());
}

}  // namespace
}  // namespace zifra::platform::host
