/*
 * Turns the character and attribute pairs of the screen buffer into SVG text. CellsSvg writes the
 * header and style and then three layers, backgrounds, block characters and glyphs, each row by
 * row with neighbouring cells joined where possible. It leaves the group element open, so that
 * ScreenSvg can add the cursor on top before closing it; RegionSvg closes it at once. Cells are
 * counted from 0 here, while the hardware cursor counts from 1.
 */
#include "svg_screen.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/host/terminal/palette.h"

namespace zifra::pictures {
namespace {

using platform::kColumns;
using platform::kRows;

// The index must lie within the palette; the values from Cell's Foreground and Background are at
// most 15 and 7. Eight characters hold the #, six hexadecimal digits and the terminating zero.
std::string Colour(int pc_colour) {
  const platform::host::Rgb& rgb = platform::host::kPcPalette[static_cast<std::size_t>(pc_colour)];
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb.red, rgb.green, rgb.blue);
  return text;
}

// Splits the attribute byte: 0x9E is foreground 14, background 1 and blinking. Bit 7 is the blink
// bit, which leaves three bits for the background.
struct Cell {
  std::uint8_t code;
  std::uint8_t attribute;
  int Foreground() const { return attribute & 0x0F; }
  int Background() const { return (attribute >> 4) & 0x07; }
  bool Blinks() const { return (attribute & 0x80) != 0; }
  // Blank glyphs need no text: only their background shows.
  bool Blank() const { return code == 0 || code == ' ' || code == 255; }
};

// Column and row are not checked. Column 2 of row 1 is at (80 + 2) * 2 = 164, with its attribute
// at 165.
Cell CellAt(const platform::ScreenBuffer& screen, int column, int row) {
  std::size_t at = static_cast<std::size_t>((row * kColumns + column) * 2);
  return Cell{screen[at], screen[at + 1]};
}

// Escapes what would be markup in element text. Quotation marks stay as they are, so the result is
// not fit for an attribute value.
void AppendEscaped(std::string& out, char32_t glyph) {
  switch (glyph) {
    case U'&':
      out += "&amp;";
      break;
    case U'<':
      out += "&lt;";
      break;
    case U'>':
      out += "&gt;";
      break;
    default:
      AppendUtf8(out, glyph);
  }
}

// One rectangle per run of cells with the same background.
void AppendBackgrounds(std::string& svg, const platform::ScreenBuffer& screen, const Region& region,
                       int row) {
  int start = region.column;
  // Runs one column past the region so that the last run is written too; the bounds test comes
  // first, so that column is never read. Backgrounds 1, 1, 7 give a rectangle 18 wide at x 0 and
  // one 9 wide at x 18.
  for (int column = start + 1; column <= region.column + region.columns; ++column) {
    if (column < region.column + region.columns &&
        CellAt(screen, column, row).Background() == CellAt(screen, start, row).Background()) {
      continue;
    }
    svg += "<rect x=\"" + std::to_string((start - region.column) * kCellWidth) + "\" y=\"" +
           std::to_string((row - region.row) * kCellHeight) + "\" width=\"" +
           std::to_string((column - start) * kCellWidth) + "\" height=\"" +
           std::to_string(kCellHeight) + "\" fill=\"" +
           Colour(CellAt(screen, start, row).Background()) + "\"/>\n";
    start = column;
  }
}

// The full and half blocks are the adapter's own cell fractions: drawn as rectangles, they
// meet their neighbours exactly, which no font guarantees.
struct BlockPart {
  std::uint8_t code;
  int x, y, width, height;
};
// A cell 9 wide has no equal halves: the left block gets (9 + 1) / 2 = 5 pixels and the right one
// 9 / 2 = 4, starting at 5, so together they fill the cell without overlap.
constexpr BlockPart kBlocks[] = {
    {219, 0, 0, kCellWidth, kCellHeight},
    {220, 0, kCellHeight / 2, kCellWidth, kCellHeight / 2},
    {221, 0, 0, (kCellWidth + 1) / 2, kCellHeight},
    {222, (kCellWidth + 1) / 2, 0, kCellWidth / 2, kCellHeight},
    {223, 0, 0, kCellWidth, kCellHeight / 2},
};

// Null for a code that is not a block; AppendGlyphs relies on this to draw as text just what
// AppendBlocks leaves out.
const BlockPart* BlockOf(std::uint8_t code) {
  for (const BlockPart& block : kBlocks) {
    if (block.code == code) return &block;
  }
  return nullptr;
}

// Names the class b that the style in CellsSvg animates.
std::string BlinkClass(bool blinks) {
  return blinks ? " class=\"b\"" : "";
}

void AppendBlocks(std::string& svg, const platform::ScreenBuffer& screen, const Region& region,
                  int row) {
  for (int column = region.column; column < region.column + region.columns; ++column) {
    Cell cell = CellAt(screen, column, row);
    const BlockPart* block = BlockOf(cell.code);
    if (!block) continue;
    svg += "<rect x=\"" + std::to_string((column - region.column) * kCellWidth + block->x) +
           "\" y=\"" + std::to_string((row - region.row) * kCellHeight + block->y) + "\" width=\"" +
           std::to_string(block->width) + "\" height=\"" + std::to_string(block->height) +
           "\" fill=\"" + Colour(cell.Foreground()) + "\"" + BlinkClass(cell.Blinks()) + "/>\n";
  }
}

// One text element per run of glyphs in the same colour, placed at its first cell and
// stretched to its cells: the size suits DejaVu Sans Mono's advance of 0.602 em, and viewers
// that honour textLength fit any other font too.
void AppendGlyphs(std::string& svg, const platform::ScreenBuffer& screen, const Region& region,
                  int row) {
  const int right = region.column + region.columns;
  // A blank or a block ends a run, so no text element contains spaces, which SVG would collapse at
  // the edges.
  auto drawn = [&](int column) {
    Cell cell = CellAt(screen, column, row);
    return !cell.Blank() && !BlockOf(cell.code);
  };
  for (int start = region.column; start < right;) {
    if (!drawn(start)) {
      ++start;
      continue;
    }
    Cell first = CellAt(screen, start, row);
    std::string glyphs;
    int end = start;
    // The first cell always matches itself, so end moves past start and the outer loop advances.
    for (; end < right && drawn(end); ++end) {
      Cell cell = CellAt(screen, end, row);
      if (cell.Foreground() != first.Foreground() || cell.Blinks() != first.Blinks()) break;
      AppendEscaped(glyphs, GlyphOf(cell.code));
    }
    // The y of a text element is its baseline, here 12 pixels below the cell's top. A run of 3
    // glyphs gets textLength 27.
    svg += "<text x=\"" + std::to_string((start - region.column) * kCellWidth) + "\" y=\"" +
           std::to_string((row - region.row) * kCellHeight + 12) + "\" textLength=\"" +
           std::to_string((end - start) * kCellWidth) + "\" fill=\"" + Colour(first.Foreground()) +
           "\"" + BlinkClass(first.Blinks()) + ">" + glyphs + "</text>\n";
    start = end;
  }
}

// The region's cells, the picture's origin at its top-left cell.
std::string CellsSvg(const platform::ScreenBuffer& screen, const Region& region,
                     const std::string& title) {
  const std::string width = std::to_string(region.columns * kCellWidth);
  const std::string height = std::to_string(region.rows * kCellHeight);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" +
                    height + "\" viewBox=\"0 0 " + width + " " + height +
                    "\" role=\"img\">\n<title>";
  // Each byte is taken as a code point of its own, so titles must be ASCII. The cast keeps a
  // negative char from turning into a huge code point.
  for (char ch : title) AppendEscaped(svg, static_cast<unsigned char>(ch));
  // 14.95 * 0.602 is about 9.0, the cell width. With step-end a blinking cell shows for the first
  // half of 1.07 s and vanishes for the second, without fading.
  svg +=
      "</title>\n<style>text{font-family:'DejaVu Sans Mono','Liberation Mono',Consolas,"
      "monospace;font-size:14.95px}rect{shape-rendering:crispEdges}"
      ".b{animation:b 1.07s step-end infinite}@keyframes b{50%{opacity:0}}</style>\n"
      "<g>\n";
  const int bottom = region.row + region.rows;
  // SVG paints later elements over earlier ones, so all backgrounds must come before any block or
  // glyph; a glyph reaching into the next row would otherwise be cut off by that row's background.
  for (int row = region.row; row < bottom; ++row) AppendBackgrounds(svg, screen, region, row);
  for (int row = region.row; row < bottom; ++row) AppendBlocks(svg, screen, region, row);
  for (int row = region.row; row < bottom; ++row) AppendGlyphs(svg, screen, region, row);
  return svg;
}

}  // namespace

std::string ScreenSvg(const platform::ScreenBuffer& screen, const platform::HardwareCursor& cursor,
                      const std::string& title) {
  std::string svg = CellsSvg(screen, Region{0, 0, kColumns, kRows}, title);
  // The range test also protects CellAt, which would read outside the buffer for a cursor off the
  // screen.
  if (cursor.visible && cursor.column >= 1 && cursor.column <= kColumns && cursor.row >= 1 &&
      cursor.row <= kRows) {
    Cell cell = CellAt(screen, cursor.column - 1, cursor.row - 1);
    // Two pixels high from 13 below the cell's top, just under the glyphs' baseline at 12. The
    // cursor blinks whatever the cell's own attribute says.
    svg += "<rect x=\"" + std::to_string((cursor.column - 1) * kCellWidth) + "\" y=\"" +
           std::to_string((cursor.row - 1) * kCellHeight + 13) + "\" width=\"" +
           std::to_string(kCellWidth) + "\" height=\"2\" fill=\"" + Colour(cell.Foreground()) +
           "\"" + BlinkClass(true) + "/>\n";
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

// The region is used unchecked, so it must lie within the screen.
std::string RegionSvg(const platform::ScreenBuffer& screen, const Region& region,
                      const std::string& title) {
  return CellsSvg(screen, region, title) + "</g>\n</svg>\n";
}

}  // namespace zifra::pictures
