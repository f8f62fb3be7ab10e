#include "printing/list_lines.h"

#include "chartools/number_bases.h"
#include "colours/colour_names.h"
#include "platform/messages.h"
#include "shared/shared_texts.h"
#include "toolkit/text.h"

namespace zifra::printing {
namespace {

using toolkit::IntToStr;
using toolkit::PadLeft;
using toolkit::Spaces;
using toolkit::Text;

// ESC "^": the printer prints the next byte as a character, whatever its code.
constexpr std::string_view kPrintCharacter = "\x1b^";

Text Right(int value, int width) {
  return PadLeft(IntToStr(value), width);
}

Text Hex(int value) {
  return chartools::FormatInBase(value, 16);
}

Text Glyph(int code) {
  if (code == 0 || code == 255) return " ";
  return Text(kPrintCharacter) + static_cast<char>(code);
}

Text AsciiEntry(int code, bool hexadecimal) {
  Text value = hexadecimal ? (code < 16 ? "0" : "") + Hex(code) + "h" : Right(code, 3);
  return "  " + Glyph(code) + " = " + value;
}

Text Name(int color) {
  return colours::ColorName(color);
}

// The answers of the yes/no columns, four characters each.
Text Yes() {
  return Tr("  Ja");
}
Text No() {
  return TrIn("printed list", "Nein");
}

// After these attributes a new page begins.
bool EndsPage(int attribute) {
  return attribute == 58 || attribute == 122 || attribute == 185 || attribute == 248;
}

}  // namespace

Text ListHeader(std::string_view words) {
  return "  " + shared::ProductName() + Text(words) + "\n\r" + Text(kLineEnd);
}

Pieces AsciiTableLine(int line, bool hexadecimal) {
  Pieces pieces;
  for (int column = 0; column < 8; ++column) {
    pieces.push_back(AsciiEntry(32 * column + line, hexadecimal));
  }
  pieces.emplace_back(kLineEnd);
  return pieces;
}

Text ColorTableColumns() {
  // TRANSLATORS: each column title ends where the German one does, above its values.
  return Tr("  Dez:  Hex:    Name :       Vordergrund :  Hintergrund :  Blinkend :");
}

std::vector<int> ColorTableValues() {
  std::vector<int> values;
  for (int value = 0; value < 16; ++value) values.push_back(value);
  for (int value = 128; value < 144; ++value) values.push_back(value);
  return values;
}

Pieces ColorTableLine(int value) {
  int color = value < 128 ? value : value - 128;
  return {
      Right(value, 6),    PadLeft(Hex(value), 6),   Spaces(4), Name(color) + Spaces(11),
      Yes() + Spaces(11), value < 8 ? Yes() : No(), Spaces(7), value > 127 ? Yes() : Tr(" Nein"),
      Text(kLineEnd)};
}

Text AttributeColumns() {
  // TRANSLATORS: each column title ends where the German one does, above its values.
  return Tr("  Dez:  Hex:    Vordergrund :     Hintergrund :  Blinkend :");
}

Pieces AttributeLine(int attribute) {
  int foreground = attribute % 16;
  int background = (attribute / 16) % 8;
  Pieces pieces = {Right(attribute, 6),
                   PadLeft(Hex(attribute), 6),
                   Spaces(5),
                   Right(foreground, 2) + " " + Name(foreground) + Spaces(4),
                   Right(background, 2) + " " + Name(background) + Spaces(7),
                   attribute > 127 ? Yes() : No(),
                   Text(kLineEnd)};
  if (EndsPage(attribute)) pieces.emplace_back(kFormFeed);
  return pieces;
}

}  // namespace zifra::printing
