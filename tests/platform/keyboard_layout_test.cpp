/*
 * Checks the BIOS code given for a character: scan code in the high byte, character in the low.
 * The scan code depends on the layout, the character does not.
 */
#include "platform/keyboard_layout.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace zifra::platform {
namespace {

// Z and z share scan code 0x15, as case changes just the low byte. Control characters use their
// letter's key: 0x1A, Ctrl-Z, also has 0x15.
TEST(KeyboardLayout, GermanScanCodesOfTypedCharacters) {
  struct Case {
    std::string character;
    std::uint16_t code;
  } cases[] = {
      {"a", 0x1E61},    {"z", 0x157A},    {"y", 0x2C79},    {"Z", 0x155A},    {"ü"_cp, 0x1A81},
      {"ö"_cp, 0x2794}, {"ä"_cp, 0x2884}, {"ß"_cp, 0x0CE1}, {"-", 0x352D},    {"+", 0x1B2B},
      {"<", 0x563C},    {"h", 0x2368},    {"1", 0x0231},    {"0", 0x0B30},    {"\r", 0x1C0D},
      {"\x1B", 0x011B}, {" ", 0x3920},    {"\x03", 0x2E03}, {"\x1A", 0x151A},
  };
  for (const Case& c : cases) {
    // The cast keeps code page 437 bytes such as 0x81 positive where char is signed.
    EXPECT_EQ(BiosCodeForChar(static_cast<std::uint8_t>(c.character[0]), Layout::kGerman), c.code)
        << c.character;
  }
}

// The key positions stay and the letters move: 0x15 is z in German and y here.
TEST(KeyboardLayout, UsLayoutSwapsZAndY) {
  EXPECT_EQ(BiosCodeForChar('z', Layout::kUs), 0x2C7A);
  EXPECT_EQ(BiosCodeForChar('y', Layout::kUs), 0x1579);
  EXPECT_EQ(BiosCodeForChar('-', Layout::kUs), 0x0C2D);
}

TEST(KeyboardLayout, CharactersWithoutAKeyGetScanCodeZero) {
  EXPECT_EQ(BiosCodeForChar(0xE0, Layout::kGerman), 0x00E0);  // α
}

}  // namespace
}  // namespace zifra::platform
