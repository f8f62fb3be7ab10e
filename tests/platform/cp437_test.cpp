/*
 * Checks the conversion between UTF-8 and code page 437 in both directions, for literals and for
 * strings at run time. Low codes count as glyphs and not as control codes, and input without a
 * code is left out rather than replaced.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace zifra {
namespace {

TEST(Cp437, LiteralsBecomeCodePageBytes) {
  // The expected string is cut before e, which the escape \xE1 would otherwise take as another hex
  // digit.
  EXPECT_EQ("Größe"_cp, std::string("Gr\x94\xE1"
                                    "e"));
  EXPECT_EQ("äöüÄÖÜ"_cp, std::string("\x84\x94\x81\x8E\x99\x9A"));
  EXPECT_EQ("░▒▓│┤╡"_cp, std::string("\xB0\xB1\xB2\xB3\xB4\xB5"));
  EXPECT_EQ("►æÆô"_cp, std::string("\x10\x91\x92\x93"));
  EXPECT_EQ("plain"_cp, "plain");
}

TEST(Cp437, EveryCodeRoundTripsThroughUtf8) {
  // Code 0 is left out because it becomes a space and so cannot come back as 0.
  for (int code = 1; code < 256; ++code) {
    std::string one(1, static_cast<char>(code));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << code;
  }
}

TEST(Cp437, GlyphsOfTheBlankCodes) {
  EXPECT_EQ(Cp437ToUtf8(std::string("\0", 1)), " ");
  EXPECT_EQ(Cp437ToUtf8("\xFF"), "\u00A0");
  EXPECT_EQ(Cp437ToUtf8("\x0D\x0A\x1B"), "♪◙←");
}

TEST(Cp437, MalformedUtf8AndForeignCharactersAreDropped) {
  EXPECT_EQ(Utf8ToCp437("a\xC3"), "a");  // cut sequence
  EXPECT_EQ(Utf8ToCp437("a\x80"
                        "b"),
            "ab");                         // stray continuation byte
  EXPECT_EQ(Utf8ToCp437("\xC0\xAF"), "");  // overlong form
  EXPECT_EQ(Utf8ToCp437("x€y"), "xy");     // no code page 437 code
  EXPECT_EQ(Utf8ToCp437("\xE2\x96"
                        "b"),
            "b");  // broken three-byte sequence
  EXPECT_EQ(Utf8ToCp437("ß"), "\xE1");
}

}  // namespace
}  // namespace zifra
