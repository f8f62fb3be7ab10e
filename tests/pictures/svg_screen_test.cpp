/*
 * Checks the SVG made from a text screen by looking for exact elements in the output, so a change
 * in attribute order or spacing fails as well. The tests start from BlankScreen, set single cells
 * with Put and render with Svg, or with RegionSvg for a part. A cell is 9 units wide and 16 high,
 * which gives the expected coordinates.
 */
#include "svg_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace zifra::pictures {
namespace {

// Characters lie at even offsets and attributes at odd ones. 0x07 is light grey on black.
platform::ScreenBuffer BlankScreen() {
  platform::ScreenBuffer screen{};
  for (std::size_t at = 0; at < screen.size(); at += 2) {
    screen[at] = ' ';
    screen[at + 1] = 0x07;
  }
  return screen;
}

void Put(platform::ScreenBuffer& screen, int column, int row, std::uint8_t code,
         std::uint8_t attribute) {
  // Rows and columns count from 1: column 3 of row 2 is cell 82, at byte 164.
  std::size_t at = static_cast<std::size_t>(((row - 1) * platform::kColumns + column - 1) * 2);
  screen[at] = code;
  screen[at + 1] = attribute;
}

std::string Svg(const platform::ScreenBuffer& screen, bool cursor_visible = false) {
  // The title contains the characters that XML reserves, so that its escaping can be checked.
  return ScreenSvg(screen, platform::HardwareCursor{1, 1, cursor_visible}, "Test & <Bild>");
}

// Column 3 starts at x = 2 * 9 = 18. Row 2 starts at y = 16, and its text baseline is 12 below
// that, at 28. Neighbouring cells of one colour form one text: three cells give a textLength of
// 27. The x in column 6 has its own foreground but the same blue background, so the background
// rectangle spans all four cells.
TEST(ScreenSvgTest, GlyphsOfCodePage437InTheirCgaColoursAtTheirCells) {
  platform::ScreenBuffer screen = BlankScreen();
  Put(screen, 3, 2, 0xC9, 0x1E);  // ╔ yellow on blue
  Put(screen, 4, 2, 0x81, 0x1E);  // ü
  Put(screen, 5, 2, '<', 0x1E);
  Put(screen, 6, 2, 'x', 0x1C);  // another colour starts another run
  std::string svg = Svg(screen);
  EXPECT_NE(svg.find("<title>Test &amp; &lt;Bild&gt;</title>"), std::string::npos);
  EXPECT_NE(svg.find("<text x=\"18\" y=\"28\" textLength=\"27\" fill=\"#FFFF55\">╔ü&lt;</text>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<text x=\"45\" y=\"28\" textLength=\"9\" fill=\"#FF5555\">x</text>"),
            std::string::npos);
  // Row 2: black up to column 2, blue for columns 3 to 6, then black again.
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"16\" width=\"18\" height=\"16\" fill=\"#000000\"/>"),
            std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"18\" y=\"16\" width=\"36\" height=\"16\" fill=\"#0000AA\"/>"),
            std::string::npos);
  // The rest of the row is 80 - 6 = 74 cells, 666 units wide.
  EXPECT_NE(svg.find("<rect x=\"54\" y=\"16\" width=\"666\" height=\"16\" fill=\"#000000\"/>"),
            std::string::npos);
}

TEST(ScreenSvgTest, BlinkKeepsTheForegroundAndOnlyThreeBackgroundBits) {
  platform::ScreenBuffer screen = BlankScreen();
  // 0xCE is 1100 1110: the top bit blinks, 100 is red and 1110 yellow. With the top bit counted as
  // colour, the background would be light red.
  Put(screen, 1, 1, 'B', 0xCE);  // blinking yellow on red (background bits 100)
  std::string svg = Svg(screen);
  EXPECT_NE(svg.find("fill=\"#FFFF55\" class=\"b\">B</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"9\" height=\"16\" fill=\"#AA0000\"/>"),
            std::string::npos);
}

TEST(ScreenSvgTest, BlocksAreCellFractionsAndBlanksDrawNoText) {
  platform::ScreenBuffer screen = BlankScreen();
  // Row 3 starts at y = 32, so its lower half starts at 40 and is 8 high.
  Put(screen, 1, 3, 0xDC, 0x70);  // ▄ black on light grey: the lower half
  Put(screen, 2, 3, 0xDB, 0x0F);  // █ white
  Put(screen, 3, 3, 0x00, 0x0F);
  Put(screen, 4, 3, 0xFF, 0x0F);
  std::string svg = Svg(screen);
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"40\" width=\"9\" height=\"8\" fill=\"#000000\"/>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<rect x=\"9\" y=\"32\" width=\"9\" height=\"16\" fill=\"#FFFFFF\"/>"),
            std::string::npos);
  // Characters 00h and FFh are blank and the two blocks are rectangles, so no text element may
  // appear at all.
  EXPECT_EQ(svg.find("<text"), std::string::npos);
}

TEST(ScreenSvgTest, AVisibleCursorIsABlinkingUnderline) {
  platform::ScreenBuffer screen = BlankScreen();
  // Only the cursor's bar is 2 high, so that height alone shows whether one was drawn.
  EXPECT_EQ(Svg(screen).find("height=\"2\""), std::string::npos);
  EXPECT_NE(Svg(screen, true)
                .find("<rect x=\"0\" y=\"13\" width=\"9\" height=\"2\" "
                      "fill=\"#AAAAAA\" class=\"b\"/>"),
            std::string::npos);
}

// The icon's way: a few cells, placed from the region's corner, nothing of the cells around.
TEST(ScreenSvgTest, ARegionIsAPictureOfItsCellsAlone) {
  platform::ScreenBuffer screen = BlankScreen();
  Put(screen, 4, 3, 'Z', 0x2E);  // inside: yellow on green
  Put(screen, 6, 3, 'x', 0x1F);  // right of the region
  Put(screen, 4, 5, 'y', 0x1F);  // below it
  // The region's corner counts from 0, unlike Put: {2, 1, 3, 3} covers columns 3 to 5 and rows 2
  // to 4 in Put's terms. The Z in column 4 of row 3 is thus the second cell of the second row, at
  // x = 9 with its baseline at 16 + 12 = 28.
  std::string svg = RegionSvg(screen, Region{2, 1, 3, 3}, "Icon");
  EXPECT_NE(svg.find("width=\"27\" height=\"48\" viewBox=\"0 0 27 48\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("<text x=\"9\" y=\"28\" textLength=\"9\" fill=\"#FFFF55\">Z</text>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"16\" width=\"9\" height=\"16\" fill=\"#000000\"/>"),
            std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"9\" y=\"16\" width=\"9\" height=\"16\" fill=\"#00AA00\"/>"),
            std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"27\" height=\"16\" fill=\"#000000\"/>"),
            std::string::npos);
  // The angle brackets limit the search to drawn text; a bare x also occurs as an attribute name.
  EXPECT_EQ(svg.find(">x<"), std::string::npos);
  EXPECT_EQ(svg.find(">y<"), std::string::npos);
  EXPECT_EQ(svg.find("height=\"2\""), std::string::npos) << "a region has no cursor";
  EXPECT_TRUE(svg.ends_with("</g>\n</svg>\n"));
}

}  // namespace
}  // namespace zifra::pictures
