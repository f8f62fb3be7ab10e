/*
 * Decodes the expected screen, two bytes per cell, into glyphs, colours and blink, and lists where
 * a terminal's output departs from it. For text, ParseAnsiScreen replays the colour sequences into
 * rows of cells, and CellDifferences compares them one by one. For a picture, PictureDifferences
 * first finds where the cells lie, then sorts the pixels of each cell by colour. Both ways take
 * the wanted cell from Expected, word a mismatch with Describe and stop at the same limit. The
 * only state kept between calls is the grid, which the caller holds and passes in again.
 */
#include "e2e/x11/shown_screen.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "platform/cp437.h"
#include "support/terminal_screens.h"

namespace zifra::test {
namespace {

// Indexed by the attribute's colour bits, where 1 is blue and 4 is red. The xterm table below has
// these two the other way round, so an index for one table must not be used in the other.
constexpr std::array<std::uint32_t, 16> kCga = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// xterm's default colours 0 to 15.
constexpr std::array<std::uint32_t, 16> kXtermBase = {
    0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
    0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Expects 0 to 255: 16 base colours, a 6x6x6 cube from 16, and 24 greys from 232. Index 208 is
// cube entry 192, with steps 5, 2 and 0, so levels 255, 135 and 0, or FF8700.
std::uint32_t PaletteColour(int index) {
  if (index < 16) return kXtermBase[static_cast<std::size_t>(index)];
  if (index >= 232) {
    auto grey = static_cast<std::uint32_t>(8 + (index - 232) * 10);
    return grey << 16 | grey << 8 | grey;
  }
  int cube = index - 16;
  auto level = [](int step) { return static_cast<std::uint32_t>(step == 0 ? 0 : 55 + step * 40); };
  return level(cube / 36) << 16 | level(cube / 6 % 6) << 8 | level(cube % 6);
}

// The numbers of an SGR sequence; sub-parameters (38:2::r:g:b) count like parameters, an empty
// colour space number dropped.
std::vector<int> SgrNumbers(std::string_view parameters) {
  std::vector<int> numbers;
  std::string current;
  bool colon_run = false;
  auto flush = [&](char separator) {
    // An empty field is dropped only between two colons: 38:2::10:20:30 gives 38, 2, 10, 20, 30.
    // Any other empty field counts as 0.
    if (!(current.empty() && colon_run && separator == ':')) {
      numbers.push_back(current.empty() ? 0 : std::atoi(current.c_str()));
    }
    current.clear();
  };
  for (char ch : parameters) {
    if (ch == ';' || ch == ':') {
      flush(ch);
      // Set after the flush, which still needs to know the separator in front of the field it
      // ends.
      colon_run = ch == ':';
    } else {
      current += ch;
    }
  }
  // The last field has no separator behind it. With no parameters at all this yields a single 0,
  // so a bare ESC [ m resets the pen.
  flush(';');
  return numbers;
}

// 38 or 48 and what follows; i is left on the last number used.
std::optional<std::uint32_t> ExtendedColour(const std::vector<int>& numbers, std::size_t& i) {
  if (i + 1 >= numbers.size()) return std::nullopt;
  if (numbers[i + 1] == 5 && i + 2 < numbers.size()) {
    i += 2;
    return PaletteColour(numbers[i]);
  }
  if (numbers[i + 1] == 2 && i + 4 < numbers.size()) {
    // For 38;2;10;20;30 with i on the 38, i moves to the 30 and the result is 0A141E. The caller's
    // loop then steps past it, so the components are not taken for attributes of their own.
    i += 4;
    return static_cast<std::uint32_t>(numbers[i - 2] << 16 | numbers[i - 1] << 8 | numbers[i]);
  }
  return std::nullopt;
}

// Changes only what the numbers name, so the pen keeps its other attributes from earlier
// sequences. Numbers without a branch here, such as 1 for bold, have no effect.
void ApplySgr(std::string_view parameters, ShownCell& pen) {
  std::vector<int> numbers = SgrNumbers(parameters);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    int n = numbers[i];
    if (n == 0) {
      // This resets the glyph too, which does no harm: the parser sets the glyph anew for each
      // cell.
      pen = ShownCell{};
    } else if (n == 5 || n == 6) {
      pen.blink = true;
    } else if (n == 25) {
      pen.blink = false;
    } else if (n >= 30 && n <= 37) {
      pen.fg = PaletteColour(n - 30);
    } else if (n >= 90 && n <= 97) {
      pen.fg = PaletteColour(n - 90 + 8);
    } else if (n >= 40 && n <= 47) {
      pen.bg = PaletteColour(n - 40);
    } else if (n >= 100 && n <= 107) {
      pen.bg = PaletteColour(n - 100 + 8);
    } else if (n == 38) {
      pen.fg = ExtendedColour(numbers, i);
    } else if (n == 48) {
      pen.bg = ExtendedColour(numbers, i);
    } else if (n == 39) {
      pen.fg.reset();
    } else if (n == 49) {
      pen.bg.reset();
    }
  }
}

// Each channel must be within the tolerance by itself. AA5500 against AF5F00, palette index 130,
// is off by 5, 10 and 0, so it passes with a tolerance of 10 and fails with 9.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift : {16, 8, 0}) {
    int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (std::abs(difference) > tolerance) return false;
  }
  return true;
}

struct ExpectedCell {
  std::uint8_t attribute;
  char32_t glyph;
  std::uint32_t fg, bg;
  bool blink;
  bool in_clock;
};

ExpectedCell Expected(const platform::ScreenBuffer& screen, int column, int row) {
  // Each cell is a character byte followed by its attribute byte. With 80 columns, column 3 of row
  // 2 starts at (2 * 80 + 3) * 2 = 326, and its attribute is at 327.
  auto at = static_cast<std::size_t>((row * platform::kColumns + column) * 2);
  std::uint8_t attribute = screen[at + 1];
  // The top bit means blink, which leaves three bits for the background. Attribute 9E is blinking
  // FFFF55 on 0000AA.
  return ExpectedCell{attribute,
                      GlyphOf(screen[at]),
                      kCga[attribute & 0x0F],
                      kCga[(attribute >> 4) & 0x07],
                      (attribute & 0x80) != 0,
                      InClock(column, row)};
}

std::string Colour(const std::optional<std::uint32_t>& colour) {
  if (!colour) return "default";
  char text[8];
  std::snprintf(text, sizeof text, "%06X", *colour);
  return text;
}

// Takes positions counted from 0 and prints them from 1, the way the hardware cursor counts.
std::string Describe(int column, int row, const ExpectedCell& expected, const std::string& shown) {
  char text[160];
  std::snprintf(text, sizeof text, "column %d row %d: expected U+%04X fg %06X bg %06X%s, shown %s",
                column + 1, row + 1, static_cast<unsigned>(expected.glyph), expected.fg,
                expected.bg, expected.blink ? " blinking" : "", shown.c_str());
  return text;
}

// Keeps a failure readable: a wholly wrong screen would otherwise give a line for each of its 2000
// cells.
constexpr std::size_t kMostDifferences = 12;

// One UTF-8 character from text at i, which moves past it.
char32_t NextCharacter(std::string_view text, std::size_t& i) {
  auto lead = static_cast<unsigned char>(text[i++]);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  // The mask keeps the lead byte's payload: 7 bits for a single byte, then 5, 4 or 3. For E2 99 A5
  // it leaves 2, and the two following bytes bring it to U+2665.
  char32_t c = lead & (0x7F >> (extra == 0 ? 0 : extra + 1));
  // A character cut off at the end of the text ends early instead of reading past it.
  for (int n = 0; n < extra && i < text.size(); ++n) {
    c = c << 6 | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return c;
}

std::string ShownText(const ShownRows& rows) {
  std::string text;
  for (const std::vector<ShownCell>& row : rows) {
    for (const ShownCell& cell : row) AppendUtf8(text, cell.glyph);
    text += '\n';
  }
  return text;
}

}  // namespace

// The pen lives across line ends, so a colour set on one line still holds on the next until a
// sequence changes it.
ShownRows ParseAnsiScreen(std::string_view text) {
  ShownRows rows(1);
  ShownCell pen;
  std::size_t i = 0;
  while (i < text.size()) {
    char ch = text[i];
    if (ch == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      std::size_t end =
          text.find_first_of("@ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", i + 2);
      if (end == std::string_view::npos) break;
      // Other control sequences are skipped whole, with no effect on position: cells are placed
      // only by the order of characters and line feeds.
      if (text[end] == 'm') ApplySgr(text.substr(i + 2, end - i - 2), pen);
      i = end + 1;
      continue;
    }
    // xterm's media copy starts each line with its width (ESC # 5).
    if (ch == '\x1b' && i + 2 < text.size() && text[i + 1] == '#') {
      i += 3;
      continue;
    }
    if (ch == '\n') {
      rows.emplace_back();
      ++i;
      continue;
    }
    // Skipped so that a line ending in CR LF opens one new row and leaves no cell for the CR.
    if (ch == '\r' || ch == '\f') {
      ++i;
      continue;
    }
    ShownCell cell = pen;
    cell.glyph = NextCharacter(text, i);
    rows.back().push_back(cell);
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  // Only empty rows at the end are gone, such as the one a final line feed opens. Empty rows in
  // between stay, since a row's index is its place on the screen.
  return rows;
}

namespace {

bool Blank(char32_t glyph) {
  return glyph == U' ' || glyph == U'\u00A0';
}

}  // namespace

std::vector<std::string> CellDifferences(const ShownRows& rows,
                                         const platform::ScreenBuffer& screen,
                                         const CellCheck& check) {
  std::vector<std::string> differences;
  const std::vector<ShownCell> blank_row;
  for (int row = 0; row < platform::kRows; ++row) {
    // A terminal leaves out the blank rows at the end.
    const std::vector<ShownCell>& cells = static_cast<std::size_t>(row) < rows.size()
                                              ? rows[static_cast<std::size_t>(row)]
                                              : blank_row;
    for (int column = 0; column < platform::kColumns; ++column) {
      ExpectedCell expected = Expected(screen, column, row);
      // A line may end before the last column. The cells missing there count as blanks in default
      // colours, which pass only where the buffer has a space with attribute 07.
      ShownCell shown = static_cast<std::size_t>(column) < cells.size()
                            ? cells[static_cast<std::size_t>(column)]
                            : ShownCell{};
      // After the end the terminal's own colours stand for light grey on black.
      bool default_blank = expected.glyph == U' ' && expected.attribute == 0x07 && !shown.fg &&
                           !shown.bg && shown.glyph == U' ';
      if (default_blank) continue;
      // A blank shows no foreground, a full block no background.
      bool same_bg = expected.glyph == U'\u2588' ||
                     (shown.bg && Near(*shown.bg, expected.bg, check.colour_tolerance));
      // A default colour has no known RGB value, so it never matches here; a visible glyph needs
      // its foreground set explicitly.
      bool same_fg = Blank(expected.glyph) ||
                     (shown.fg && Near(*shown.fg, expected.fg, check.colour_tolerance));
      // In the clock the time may have moved on, so ClockCellAgrees judges the glyph by its column
      // and only the background is compared besides.
      bool same = expected.in_clock
                      ? ClockCellAgrees(expected.glyph, shown.glyph, column) && same_bg
                      : shown.glyph == expected.glyph && same_fg && same_bg &&
                            (!check.blink || shown.blink == expected.blink);
      if (same) continue;
      char text[96];
      std::snprintf(text, sizeof text, "U+%04X fg %s bg %s%s", static_cast<unsigned>(shown.glyph),
                    Colour(shown.fg).c_str(), Colour(shown.bg).c_str(),
                    shown.blink ? " blinking" : "");
      differences.push_back(Describe(column, row, expected, text));
      if (differences.size() >= kMostDifferences) break;
    }
    // The break above leaves only the columns; this one ends the rows.
    if (differences.size() >= kMostDifferences) break;
  }
  // Added after the limit was applied, so a full list has one entry more than kMostDifferences.
  if (!differences.empty()) differences.push_back("shown:\n" + ShownText(rows));
  return differences;
}

namespace {

// The 80x25 cells within the window: the box of the pixels in the background colour that the
// screen's top left and bottom right cells share, the menu bar and the status line.
std::optional<PictureGrid> FindGrid(const Picture& picture, std::uint32_t corner) {
  // The box starts inside out, so the first matching pixel sets all four sides. If none matches,
  // right stays at -1.
  int left = picture.width, right = -1, top = picture.height, bottom = -1;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.At(x, y) != corner) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  int width = right - left + 1, height = bottom - top + 1;
  // A box of 640 by 400 gives cells of 8 by 16. One that does not divide evenly cannot be the
  // whole screen, so no grid is guessed from it.
  if (right < 0 || width % platform::kColumns != 0 || height % platform::kRows != 0) {
    return std::nullopt;
  }
  return PictureGrid{left, top, width / platform::kColumns, height / platform::kRows};
}

// A pixel of a glyph's edge lies between the two colours, the same way along each channel.
bool Between(std::uint32_t pixel, std::uint32_t bg, std::uint32_t fg) {
  constexpr int kSlack = 24;
  int widest = 0;
  double t = 0;
  for (int shift : {16, 8, 0}) {
    int from = static_cast<int>((bg >> shift) & 0xFF), to = static_cast<int>((fg >> shift) & 0xFF);
    // The channel with the widest span gives the finest measure of how far the pixel lies from bg
    // to fg. It also keeps the division from being by zero.
    if (std::abs(to - from) > widest) {
      widest = std::abs(to - from);
      t = static_cast<double>(static_cast<int>((pixel >> shift) & 0xFF) - from) / (to - from);
    }
  }
  // Equal colours have nothing between them. For 808080 between 0000AA and FFFF55, red gives t of
  // about 0.5, which wants about 127 in blue, and 128 is within the slack.
  if (widest == 0 || t < -0.1 || t > 1.1) return false;
  for (int shift : {16, 8, 0}) {
    int from = static_cast<int>((bg >> shift) & 0xFF), to = static_cast<int>((fg >> shift) & 0xFF);
    double want = from + t * (to - from);
    if (std::abs(static_cast<int>((pixel >> shift) & 0xFF) - want) > kSlack) return false;
  }
  return true;
}

// A colour tolerance per channel, not a distance in pixels: how far a pixel may stray from the
// background and still pass as a neighbour's faint edge.
constexpr int kOverhang = 24;

// What is wrong with one cell's pixels; empty when nothing.
// After the end the terminal's own colours stand for light grey on black in blank cells.
bool UniformCell(const Picture& picture, const PictureGrid& grid, int column, int row,
                 std::uint32_t colour) {
  // The match is exact, without tolerance, so a single pixel of ink or of another shade makes the
  // cell not uniform.
  int x0 = grid.left + column * grid.cell_width, y0 = grid.top + row * grid.cell_height;
  for (int y = y0; y < y0 + grid.cell_height; ++y) {
    for (int x = x0; x < x0 + grid.cell_width; ++x) {
      if (picture.At(x, y) != colour) return false;
    }
  }
  return true;
}

// The neighbours' foreground colours, whose glyphs may reach a few pixels into a cell.
struct Neighbours {
  std::uint32_t left, right;
};

// Counted in pixels from each side: in a cell 8 wide, offsets 0 and 1 are the left edge, 6 and 7
// the right.
constexpr int kOverhangColumns = 2;

// Each pixel goes to the first class that fits: background, the cell's own ink, a neighbour's
// overhang, or stray. The order matters, because ink is counted before the looser overhang test
// could swallow it.
std::string CellPixels(const Picture& picture, const PictureGrid& grid, int column, int row,
                       const ExpectedCell& expected, const Neighbours& neighbours) {
  int x0 = grid.left + column * grid.cell_width, y0 = grid.top + row * grid.cell_height;
  // A blank, or a glyph in its own background colour, has no ink to look for, so any other colour
  // in the cell must come from a neighbour.
  bool ink_expected = !Blank(expected.glyph) && expected.fg != expected.bg;
  int background = 0, foreground = 0, stray = 0;
  std::uint32_t stray_colour = 0;
  for (int y = y0; y < y0 + grid.cell_height; ++y) {
    for (int x = x0; x < x0 + grid.cell_width; ++x) {
      std::uint32_t pixel = picture.At(x, y);
      bool left_edge = x - x0 < kOverhangColumns;
      bool right_edge = x0 + grid.cell_width - x <= kOverhangColumns;
      // Edges of glyphs and shades (VTE draws ░ ▒ ▓ as the colour at part strength) lie between
      // the two colours.
      if (pixel == expected.bg) {
        ++background;
      } else if (ink_expected &&
                 (Near(pixel, expected.fg, 8) || Between(pixel, expected.bg, expected.fg))) {
        ++foreground;
      } else if (Near(pixel, expected.bg, kOverhang) ||
                 (left_edge && Between(pixel, expected.bg, neighbours.left)) ||
                 (right_edge && Between(pixel, expected.bg, neighbours.right))) {
        // The edge of a neighbour's glyph.
      } else {
        ++stray;
        stray_colour = pixel;
      }
    }
  }
  // The clock's digits change while the picture is compared.
  if (expected.in_clock && ink_expected) return {};
  char text[96];
  if (stray > 0) {
    std::snprintf(text, sizeof text, "%d pixels of neither colour, such as %06X", stray,
                  stray_colour);
    return text;
  }
  // A blinking glyph may be in its hidden phase, so its absence proves nothing.
  if (ink_expected && foreground == 0 && !expected.blink) return "no pixel of the glyph";
  if (background == 0 && ink_expected && !expected.blink) {
    // A full block and the shades may cover the cell; any other glyph leaves some.
    if (expected.glyph < U'\u2588' || expected.glyph > U'\u2593') {
      return "no pixel in the background colour";
    }
  }
  return {};
}

}  // namespace

std::vector<std::string> PictureDifferences(const Picture& picture,
                                            const platform::ScreenBuffer& screen,
                                            const platform::HardwareCursor& cursor,
                                            std::optional<PictureGrid>& grid) {
  ExpectedCell corner = Expected(screen, 0, 0);
  // The search works only while both corners share a background, since the box must reach from one
  // to the other. A grid already found is used as it is.
  if (!grid && Expected(screen, platform::kColumns - 1, platform::kRows - 1).bg == corner.bg) {
    grid = FindGrid(picture, corner.bg);
  }
  if (!grid) return {"no 80x25 grid of cells in the picture of the window"};
  // The terminal's own background, at the window's corner.
  std::uint32_t own_background = picture.At(0, 0);
  std::vector<std::string> differences;
  for (int row = 0; row < platform::kRows; ++row) {
    for (int column = 0; column < platform::kColumns; ++column) {
      // The cursor counts from 1, the loops from 0. Its shape would cover the cell's pixels.
      if (cursor.visible && cursor.column == column + 1 && cursor.row == row + 1) continue;
      ExpectedCell expected = Expected(screen, column, row);
      // At the screen's sides the cell's own background stands in for the missing neighbour.
      // Between rejects two equal colours, so no overhang is allowed for there.
      Neighbours neighbours{
          column > 0 ? Expected(screen, column - 1, row).fg : expected.bg,
          column + 1 < platform::kColumns ? Expected(screen, column + 1, row).fg : expected.bg};
      // If the blank is not uniformly in the terminal's own background, it still has to pass
      // CellPixels as a blank on black.
      if (expected.glyph == U' ' && expected.attribute == 0x07 &&
          UniformCell(picture, *grid, column, row, own_background)) {
        continue;
      }
      std::string wrong = CellPixels(picture, *grid, column, row, expected, neighbours);
      if (wrong.empty()) continue;
      differences.push_back(Describe(column, row, expected, wrong));
      if (differences.size() >= kMostDifferences) return differences;
    }
  }
  return differences;
}

}  // namespace zifra::test
