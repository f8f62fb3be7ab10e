/*
 * Checks the colour name table, indexed by colour number, for equal width, code page bytes and
 * order.
 */
#include "colours/colour_names.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace zifra::colours {
namespace {

TEST(ColorNamesTest, EveryNameFillsElevenColumns) {
  for (const toolkit::Text& name : ColorNames()) EXPECT_EQ(name.size(), 11u) << name;
}

TEST(ColorNamesTest, UmlautsAreSingleCodePageBytes) {
  // 0x81 is ü in code page 437, so "Grün" takes four bytes and seven spaces fill the eleven.
  EXPECT_EQ(ColorNames()[2], "Gr\x81n       ");
  EXPECT_EQ(ColorNames()[11], "Hellt\x81rkis ");
  EXPECT_EQ(ColorNames()[15], "Wei\xE1       ");
}

TEST(ColorNamesTest, BrightColoursFollowTheirDarkOnesByEight) {
  EXPECT_EQ(ColorNames()[0], "Schwarz    "_cp);
  EXPECT_EQ(ColorNames()[8], "Dunkelgrau "_cp);
  EXPECT_EQ(ColorNames()[6], "Braun      "_cp);
  EXPECT_EQ(ColorNames()[14], "Gelb       "_cp);
  EXPECT_EQ(ColorNames()[13], "Hellfuchsin"_cp);
}

}  // namespace
}  // namespace zifra::colours
