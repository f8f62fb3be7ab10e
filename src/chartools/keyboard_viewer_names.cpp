/*
 * Turns key codes into the descriptions the keyboard viewer shows. DescribeSpecialKey takes the
 * code of a key without a character, looks through the counted ranges and then falls back on
 * single codes; DescribeNormalKey goes by the character and consults the whole key code for the
 * numeric pad's grey keys. Both join their texts from the names in KeyNames, which N translates at
 * each lookup, so the tables themselves hold the German texts.
 */
#include "chartools/keyboard_viewer_names.h"

#include <array>
#include <string_view>

#include "platform/cp437.h"
#include "platform/messages.h"
#include "toolkit/text.h"

namespace zifra::chartools {
namespace {

using toolkit::Text;

// The names that the descriptions are joined from. An arrow or a page key is named as a whole:
// English puts its words the other way round ("Pfeil links", "Left arrow").
enum Name {
  // The values index KeyNames, so both lists must keep the same order and length.
  kShift,
  kHome,
  kAlt,
  kArrowUp,
  kArrowDown,
  kArrowLeft,
  kArrowRight,
  kPageUp,
  kPageDown,
  kEnd,
  kInsert,
  kDelete,
  kCtrl,
  kPrint,
  kEnter,
  kBackspace,
  kEscape,
  kTab,
  kSpace,
  kBreak,
};

// The description field has 30 cells, and a name may follow a modifier of up to 6.
const std::array<Text, 20>& KeyNames() {
  // The modifiers end in a blank, so a key name can be appended directly: "Alt " and "Leertaste"
  // give "Alt Leertaste".
  static const std::array<Text, 20> names = {
      TrMark("Shift "),
      TrMark("Pos1 "),
      TrMark("Alt "),
      TrMark("Pfeil auf"),
      // TRANSLATORS: up to 24 cells
      TrMark("Pfeil ab"),
      TrMark("Pfeil links"),
      TrMark("Pfeil rechts"),
      TrMark("Bild auf"),
      TrMark("Bild ab"),
      TrMark("Ende"),
      TrMark("Einfg"),
      TrMark("Entf"),
      TrMark("Strg "),
      TrMark("Druck"),
      TrMark("Enter"),
      TrMark("Rücktaste"_cp),
      TrMark("Escape"),
      TrMark("Tabulator"),
      TrMark("Leertaste"),
      TrMark("Break"),
  };
  return names;
}

// The letters in the order of their scan codes.
constexpr std::string_view kLetterRow = "QWERTYUIOPASDFGHJKLZXCVBNM";

Text N(Name name) {
  return Tr(KeyNames()[name]);
}

Text Number(int value) {
  return toolkit::RealToStr(value, 0, 0);
}

// Counts from 1, which is Q; position must lie between 1 and 26, as there is no check.
Text Letter(int position) {
  return Text(1, kLetterRow[static_cast<std::size_t>(position - 1)]);
}

// A range of codes whose description is a prefix and a number or letter counted from the
// range's start.
struct CountedRange {
  // Both ends belong to the range. The describing functions capture nothing and so convert to
  // plain function pointers, which lets the table be constexpr.
  int first, last;
  Text (*describe)(int code);
};

// The ranges do not overlap, so their order does not matter. Each offset maps the first code to
// its starting number: 59 - 58 gives F1, 133 - 122 gives F11. The three letter ranges continue one
// count through kLetterRow although their codes have gaps: 25 gives position 10, P, and 30 gives
// position 11, A.
constexpr std::array<CountedRange, 12> kCountedRanges = {{
    {16, 25, [](int a) { return N(kAlt) + Letter(a - 15); }},
    {30, 38, [](int a) { return N(kAlt) + Letter(a - 19); }},
    {44, 50, [](int a) { return N(kAlt) + Letter(a - 24); }},
    {59, 68, [](int a) { return "F" + Number(a - 58); }},
    {84, 93, [](int a) { return N(kShift) + "F" + Number(a - 83); }},
    {94, 103, [](int a) { return N(kCtrl) + "F" + Number(a - 93); }},
    {104, 113, [](int a) { return N(kAlt) + "F" + Number(a - 103); }},
    {120, 128, [](int a) { return N(kAlt) + Number(a - 119); }},
    {133, 134, [](int a) { return "F" + Number(a - 122); }},
    {135, 136, [](int a) { return N(kShift) + "F" + Number(a - 124); }},
    {137, 138, [](int a) { return N(kCtrl) + "F" + Number(a - 126); }},
    {139, 140, [](int a) { return N(kAlt) + "F" + Number(a - 128); }},
}};

Text SingleSpecialKey(int code) {
  switch (code) {
    case 2:
      return N(kAlt) + N(kSpace);
    // Reached for Ctrl-C, whose character code the viewer passes here; it is described as Ctrl
    // with Break.
    case 3:
      return N(kCtrl) + N(kBreak);
    case 4:
      return N(kCtrl) + N(kInsert);
    case 5:
      return N(kShift) + N(kInsert);
    case 6:
      return N(kCtrl) + N(kDelete);
    case 7:
      return N(kShift) + N(kDelete);
    case 15:
      return N(kShift) + N(kTab);
    case 71:
      return N(kHome);
    case 72:
      return N(kArrowUp);
    case 73:
      return N(kPageUp);
    case 75:
      return N(kArrowLeft);
    case 77:
      return N(kArrowRight);
    case 79:
      return N(kEnd);
    case 80:
      return N(kArrowDown);
    case 81:
      return N(kPageDown);
    case 82:
      return N(kInsert);
    case 83:
      return N(kDelete);
    case 114:
      return N(kCtrl) + N(kPrint);
    case 115:
      return N(kCtrl) + N(kArrowLeft);
    case 116:
      return N(kCtrl) + N(kArrowRight);
    case 117:
      return N(kCtrl) + N(kEnd);
    case 118:
      return N(kCtrl) + N(kPageDown);
    case 119:
      return N(kCtrl) + N(kHome);
    case 129:
      // The range before it ends at 128 with Alt 9; counting on would give 10 instead of 0.
      return N(kAlt) + "0";
    case 132:
      return N(kCtrl) + N(kPageUp);
    default:
      // An unlisted code yields an empty text, which leaves the viewer's description field blank.
      return Text();
  }
}

// Characters are in code page 437, where 142, 153 and 154 are the capital umlauts Ä, Ö and Ü.
bool IsCapital(int character) {
  return (character >= 'A' && character <= 'Z') || character == 142 || character == 153 ||
         character == 154;
}

// The small umlauts ü, ä and ö are 129, 132 and 148 there, outside the run from a to z.
bool IsSmall(int character) {
  return (character >= 'a' && character <= 'z') || character == 129 || character == 132 ||
         character == 148;
}

// The grey keys of the numeric pad, told from the main keyboard's by their whole code.
struct GreyKey {
  int character;
  // Scan code in the high byte, character in the low one: 0x4E2B is scan code 4E with 2B, the plus
  // sign.
  std::uint16_t key_code;
  std::string_view name;
};

constexpr std::array<GreyKey, 4> kGreyKeys = {{
    {'*', 0x372A, TrMark("Grau Mal")},
    {'+', 0x4E2B, TrMark("Grau Plus")},
    {'-', 0x4A2D, TrMark("Grau Minus")},
    {'/', 0x352F, TrMark("Grau Geteilt")},
}};

}  // namespace

Text DescribeSpecialKey(int code) {
  // Both ends are compared inclusively, and the first range that holds the code answers.
  for (const CountedRange& range : kCountedRanges) {
    if (code >= range.first && code <= range.last) return range.describe(code);
  }
  return SingleSpecialKey(code);
}

Text DescribeNormalKey(int character, std::uint16_t key_code) {
  // For these the character alone decides: Ctrl-H, which also yields 8, is described like the
  // backspace key.
  switch (character) {
    case 8:
      return N(kBackspace);
    case 9:
      return N(kTab);
    case 10:
      return N(kCtrl) + N(kEnter);
    case 13:
      return N(kEnter);
    case 27:
      return N(kEscape);
    case 32:
      return N(kSpace);
    default:
      break;
  }
  for (const GreyKey& grey : kGreyKeys) {
    if (character != grey.character) continue;
    // The same character with another scan code comes from a different key and is described as a
    // plain character.
    if (key_code == grey.key_code) return Tr(grey.name);
    return Tr("Zeichen ") + toolkit::Glyph(character);
  }
  // TRANSLATORS: up to 6 cells
  if (character >= '0' && character <= '9') return Tr("Zahl ") + toolkit::Glyph(character);
  // What is neither digit nor letter by these tests, such as punctuation or ß, ends up as
  // "Zeichen" with its glyph.
  if (IsCapital(character)) return Tr("Großuchstabe "_cp) + toolkit::Glyph(character);
  if (IsSmall(character)) return Tr("Kleinbuchstabe ") + toolkit::Glyph(character);
  return Tr("Zeichen ") + toolkit::Glyph(character);
}

}  // namespace zifra::chartools
