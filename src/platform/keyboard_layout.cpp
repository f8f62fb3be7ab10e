/*
 * Turns a typed character into a BIOS key code by searching tables of keys. A row lists its
 * characters in scan code order, so a key's scan code is the row's first one plus the character's
 * position. BiosCodeForChar settles a few fixed keys itself, turns control codes into their
 * letter, and leaves the search to ScanFromRows, which for the German layout falls back on
 * GermanExtraScan.
 */
#include "platform/keyboard_layout.h"

#include <span>
#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace zifra::platform {
namespace {

struct KeyRow {
  std::uint8_t first_scan;
  std::string_view plain;
  std::string_view shifted;
};

// Rows of keys with consecutive scan codes; characters on their plain and shifted level.
std::span<const KeyRow> GermanRows() {
  // Static, because the rows keep views into these strings and the returned span is used after the
  // call.
  static const std::string digits_plain = "1234567890ß"_cp;
  static const std::string digits_shift = "!\"§$%&/()=?`"_cp;
  static const std::string upper_plain = "qwertzuiopü+"_cp;
  static const std::string upper_shift = "QWERTZUIOPÜ*"_cp;
  static const std::string home_plain = "asdfghjklöä^"_cp;
  static const std::string home_shift = "ASDFGHJKLÖÄ°"_cp;
  static const std::string lower_plain = "#yxcvbnm,.-"_cp;
  static const std::string lower_shift = "'YXCVBNM;:_"_cp;
  static const KeyRow rows[] = {
      {0x02, digits_plain, digits_shift},
      {0x10, upper_plain, upper_shift},
      {0x1E, std::string_view(home_plain).substr(0, 11),
       std::string_view(home_shift).substr(0, 11)},
      {0x29, std::string_view(home_plain).substr(11), std::string_view(home_shift).substr(11)},
      {0x2B, lower_plain, lower_shift},
  };
  return rows;
}

std::span<const KeyRow> UsRows() {
  static const KeyRow rows[] = {
      {0x02, "1234567890-=", "!@#$%^&*()_+"},
      {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
      {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
      {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
  };
  return rows;
}

// Characters reached with AltGr on the German layout, and the < > | key.
std::uint8_t GermanExtraScan(std::uint8_t character) {
  static const std::string altgr = "²{[]}\\@~|µ<>"_cp;
  // Parallel to altgr: '{' at position 1 takes 0x08, while '|', '<' and '>' share 0x56.
  static const std::uint8_t scans[] = {0x03, 0x08, 0x09, 0x0A, 0x0B, 0x0C,
                                       0x10, 0x1B, 0x56, 0x32, 0x56, 0x56};
  auto at = altgr.find(static_cast<char>(character));
  return at == std::string::npos ? 0 : scans[at];
}

std::uint8_t ScanFromRows(std::uint8_t character, Layout layout) {
  for (const KeyRow& row : layout == Layout::kGerman ? GermanRows() : UsRows()) {
    for (std::string_view level : {row.plain, row.shifted}) {
      auto at = level.find(static_cast<char>(character));
      // German 'z' is at position 5 of the row from 0x10, giving 0x15; US 'z' is at position 1 of
      // the row from 0x2B, giving 0x2C.
      if (at != std::string_view::npos) return static_cast<std::uint8_t>(row.first_scan + at);
    }
  }
  return layout == Layout::kGerman ? GermanExtraScan(character) : 0;
}

std::uint16_t Code(std::uint8_t scan, std::uint8_t character) {
  return static_cast<std::uint16_t>(scan << 8 | character);
}

}  // namespace

std::uint16_t BiosCodeForChar(std::uint8_t character, Layout layout) {
  switch (character) {
    case 8:
      return Code(0x0E, 8);
    case 9:
      return Code(0x0F, 9);
    case 13:
      return Code(0x1C, 13);
    case 27:
      return Code(0x01, 27);
    case ' ':
      return Code(0x39, ' ');
    default:
      break;
  }
  if (character >= 1 && character <= 26) {
    // Code 1 becomes 'a', whose key is 0x1E, so the result is 0x1E01: the letter's key with the
    // control code kept as the character.
    char letter = static_cast<char>('a' + character - 1);
    return Code(ScanFromRows(static_cast<std::uint8_t>(letter), layout), character);
  }
  return Code(ScanFromRows(character, layout), character);
}

}  // namespace zifra::platform
