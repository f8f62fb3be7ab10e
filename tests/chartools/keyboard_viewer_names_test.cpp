/*
 * Checks the names that the keyboard viewer gives to keys, in German and English, without running
 * the viewer. A table row supplies the inputs and both expected texts; Describe picks the function
 * for special or normal keys and turns its code page 437 result into UTF-8, so the rows can be
 * written as readable text. Each row is described once in German, then again after the switch to
 * English, and the English name must also fit the viewer's field.
 */
#include "chartools/keyboard_viewer_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/cp437.h"
#include "support/languages.h"
#include "support/toolkit_test.h"

namespace zifra::chartools {
namespace {

// The description field holds a blank and 30 cells.
constexpr std::size_t kDescriptionCells = 30;

// One key with its inputs and expected names. Rows for special keys pass 0 as key_code, because
// Describe does not use it for them.
struct NameCase {
  const char* key;
  bool special;
  int code;                // the scan code of a special key, the character of a normal one
  std::uint16_t key_code;  // only the grey keys need it
  std::string german, english;
};

// Lets GoogleTest name the key in a failure message instead of printing raw bytes.
std::ostream& operator<<(std::ostream& out, const NameCase& c) {
  return out << c.key;
}

std::string Describe(const NameCase& c) {
  // The two functions number keys differently: 71 is Home as a special key's scan code but would
  // be the letter G as a character, so the flag has to choose.
  return Cp437ToUtf8(c.special ? DescribeSpecialKey(c.code)
                               : DescribeNormalKey(c.code, c.key_code));
}

class KeyNameTest : public test::ToolkitTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(KeyNameTest, DescribesTheKeyInGermanAndInEnglish) {
  const NameCase& c = GetParam();
  // Must run before the switch below, which stays in force for the later call.
  EXPECT_EQ(Describe(c), c.german);
  test::SpeakEnglish();
  std::string english = Describe(c);
  EXPECT_EQ(english, c.english);
  // Measured in code page 437, where one byte is one cell; "Lowercase ä" takes 11 cells but 12
  // bytes in UTF-8.
  EXPECT_LE(Utf8ToCp437(english).size(), kDescriptionCells);
}

// Several rows sit at the ends of number ranges, where a shifted table would show: 120 is Alt 1,
// 129 is Alt 0, and 130 has an empty name. The blank after Pos1 and Home is part of the expected
// text, also behind Strg and Ctrl. Code 3 is described as Break.
INSTANTIATE_TEST_SUITE_P(
    SpecialKeys, KeyNameTest,
    ::testing::Values(NameCase{"Alt-Space", true, 2, 0, "Alt Leertaste", "Alt Space"},
                      NameCase{"Ctrl-C", true, 3, 0, "Strg Break", "Ctrl Break"},
                      NameCase{"Ctrl-Ins", true, 4, 0, "Strg Einfg", "Ctrl Ins"},
                      NameCase{"Shift-Ins", true, 5, 0, "Shift Einfg", "Shift Ins"},
                      NameCase{"Ctrl-Del", true, 6, 0, "Strg Entf", "Ctrl Del"},
                      NameCase{"Shift-Del", true, 7, 0, "Shift Entf", "Shift Del"},
                      NameCase{"Shift-Tab", true, 15, 0, "Shift Tabulator", "Shift Tab"},
                      NameCase{"Alt-Q", true, 16, 0, "Alt Q", "Alt Q"},
                      NameCase{"Alt-L", true, 38, 0, "Alt L", "Alt L"},
                      NameCase{"Alt-M", true, 50, 0, "Alt M", "Alt M"},
                      NameCase{"F1", true, 59, 0, "F1", "F1"},
                      NameCase{"Home", true, 71, 0, "Pos1 ", "Home "},
                      NameCase{"Up", true, 72, 0, "Pfeil auf", "Up arrow"},
                      NameCase{"PgUp", true, 73, 0, "Bild auf", "PgUp"},
                      NameCase{"Left", true, 75, 0, "Pfeil links", "Left arrow"},
                      NameCase{"Right", true, 77, 0, "Pfeil rechts", "Right arrow"},
                      NameCase{"End", true, 79, 0, "Ende", "End"},
                      NameCase{"Down", true, 80, 0, "Pfeil ab", "Down arrow"},
                      NameCase{"PgDn", true, 81, 0, "Bild ab", "PgDn"},
                      NameCase{"Ins", true, 82, 0, "Einfg", "Ins"},
                      NameCase{"Del", true, 83, 0, "Entf", "Del"},
                      NameCase{"Shift-F1", true, 84, 0, "Shift F1", "Shift F1"},
                      NameCase{"Ctrl-F10", true, 103, 0, "Strg F10", "Ctrl F10"},
                      NameCase{"Alt-F10", true, 113, 0, "Alt F10", "Alt F10"},
                      NameCase{"Ctrl-PrtSc", true, 114, 0, "Strg Druck", "Ctrl PrtSc"},
                      NameCase{"Ctrl-Left", true, 115, 0, "Strg Pfeil links", "Ctrl Left arrow"},
                      NameCase{"Ctrl-Right", true, 116, 0, "Strg Pfeil rechts", "Ctrl Right arrow"},
                      NameCase{"Ctrl-End", true, 117, 0, "Strg Ende", "Ctrl End"},
                      NameCase{"Ctrl-PgDn", true, 118, 0, "Strg Bild ab", "Ctrl PgDn"},
                      NameCase{"Ctrl-Home", true, 119, 0, "Strg Pos1 ", "Ctrl Home "},
                      NameCase{"Alt-1", true, 120, 0, "Alt 1", "Alt 1"},
                      NameCase{"Alt-0", true, 129, 0, "Alt 0", "Alt 0"},
                      NameCase{"Alt-minus", true, 130, 0, "", ""},
                      NameCase{"Ctrl-PgUp", true, 132, 0, "Strg Bild auf", "Ctrl PgUp"},
                      NameCase{"F11", true, 133, 0, "F11", "F11"},
                      NameCase{"Shift-F12", true, 136, 0, "Shift F12", "Shift F12"},
                      NameCase{"Ctrl-F11", true, 137, 0, "Strg F11", "Ctrl F11"},
                      NameCase{"Alt-F12", true, 140, 0, "Alt F12", "Alt F12"}));

// Pairs with the same character differ in the high byte of key_code: 0x372A is the pad's star,
// 0x1B2A the main one. That byte alone does not decide either: 0x35 means the pad for the slash
// but the main block for the minus. Umlauts are given by their code page 437 numbers, such as 142
// for Ä, and ß is described as a character, not as a small letter.
INSTANTIATE_TEST_SUITE_P(
    NormalKeys, KeyNameTest,
    ::testing::Values(
        NameCase{"Backspace", false, 8, 0x0E08, "Rücktaste", "Backspace"},
        NameCase{"Tab", false, 9, 0x0F09, "Tabulator", "Tab"},
        NameCase{"Ctrl-Enter", false, 10, 0x1C0A, "Strg Enter", "Ctrl Enter"},
        NameCase{"Enter", false, 13, 0x1C0D, "Enter", "Enter"},
        NameCase{"Esc", false, 27, 0x011B, "Escape", "Escape"},
        NameCase{"Space", false, 32, 0x3920, "Leertaste", "Space"},
        NameCase{"pad *", false, '*', 0x372A, "Grau Mal", "Keypad *"},
        NameCase{"main *", false, '*', 0x1B2A, "Zeichen *", "Char *"},
        NameCase{"pad +", false, '+', 0x4E2B, "Grau Plus", "Keypad +"},
        NameCase{"main +", false, '+', 0x1B2B, "Zeichen +", "Char +"},
        NameCase{"pad -", false, '-', 0x4A2D, "Grau Minus", "Keypad -"},
        NameCase{"main -", false, '-', 0x352D, "Zeichen -", "Char -"},
        NameCase{"pad /", false, '/', 0x352F, "Grau Geteilt", "Keypad /"},
        NameCase{"main /", false, '/', 0x082F, "Zeichen /", "Char /"},
        NameCase{"digit", false, '5', 0x0635, "Zahl 5", "Digit 5"},
        NameCase{"capital", false, 'A', 0x1E41, "Großuchstabe A", "Uppercase A"},
        NameCase{"capital umlaut", false, 142, 0x288E, "Großuchstabe Ä", "Uppercase Ä"},
        NameCase{"capital Ü", false, 154, 0x1A9A, "Großuchstabe Ü", "Uppercase Ü"},
        NameCase{"small", false, 'z', 0x2C7A, "Kleinbuchstabe z", "Lowercase z"},
        NameCase{"small umlaut", false, 132, 0x2884, "Kleinbuchstabe ä", "Lowercase ä"},
        NameCase{"small ö", false, 148, 0x2794, "Kleinbuchstabe ö", "Lowercase ö"},
        NameCase{"sharp s", false, 225, 0x0CE1, "Zeichen ß", "Char ß"},
        NameCase{"exclamation mark", false, '!', 0x0221, "Zeichen !", "Char !"}));

}  // namespace
}  // namespace zifra::chartools
