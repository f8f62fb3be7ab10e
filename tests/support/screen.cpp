/*
 * Turns screen cells into strings that tests can compare and failures can print. Columns and rows
 * count from 1 throughout. The functions read the console's current buffer, except the ScreenDump
 * that is given a buffer, which can show a screen captured earlier.
 */
#include "support/screen.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/cp437.h"

namespace zifra::test {
namespace console = platform::console;

std::string TextAt(int column, int row, int length) {
  std::string text;
  // A glyph may take several bytes in UTF-8, "│" for one takes three, so the result can be longer
  // than length.
  for (int c = column; c < column + length; ++c) AppendUtf8(text, GlyphOf(console::CharAt(c, row)));
  return text;
}

std::string ScreenRow(int row) {
  return TextAt(1, row, platform::kColumns);
}

std::uint8_t AttrAt(int column, int row) {
  return console::AttributeAt(column, row);
}
std::uint8_t CharAt(int column, int row) {
  return console::CharAt(column, row);
}

bool RangeHasAttr(int column, int row, int length, std::uint8_t attribute) {
  // An empty range has no cell to disagree and gives true.
  for (int c = column; c < column + length; ++c) {
    if (console::AttributeAt(c, row) != attribute) return false;
  }
  return true;
}

std::string Picture(int column, int row, int width, int height) {
  std::string picture;
  for (int r = row; r < row + height; ++r) picture += TextAt(column, r, width) + "\n";
  return picture;
}

std::string AttrPicture(int column, int row, int width, int height, const AttrLegend& legend) {
  std::string picture;
  for (int r = row; r < row + height; ++r) {
    for (int c = column; c < column + width; ++c) {
      auto letter = legend.find(console::AttributeAt(c, r));
      picture += letter == legend.end() ? '?' : letter->second;
    }
    picture += "\n";
  }
  return picture;
}

std::string ScreenDump(const platform::ScreenBuffer& screen) {
  std::string dump;
  for (int row = 0; row < platform::kRows; ++row) {
    char number[8];
    std::snprintf(number, sizeof number, "%2d|", row + 1);
    dump += number;
    for (int c = 0; c < platform::kColumns; ++c) {
      // The loops count from 0 while CellOffset takes 1-based cells, hence the added ones.
      AppendUtf8(dump, GlyphOf(screen[platform::CellOffset(c + 1, row + 1)]));
    }
    dump += "|\n";
  }
  return dump;
}

std::string ScreenDump() {
  return ScreenDump(console::Buffer());
}

}  // namespace zifra::test
