/*
 * Checks two yes-or-no facts about a character by running through all 256 codes, so a wrong yes
 * fails as surely as a wrong no.
 */
#include "chartools/character_facts.h"

#include <gtest/gtest.h>

#include <set>

namespace zifra::chartools {
namespace {

TEST(CharacterFactsTest, KeyboardHasThePrintableCodesAndElevenOthers) {
  // Code page 437 numbers, for example 129 for ü and 225 for ß.
  const std::set<int> extras = {129, 132, 142, 148, 153, 154, 225, 230, 248, 252, 253};
  for (int code = 0; code < 256; ++code) {
    bool expected = (code >= 32 && code <= 126) || extras.count(code) == 1;
    EXPECT_EQ(OnGermanKeyboard(static_cast<std::uint8_t>(code)), expected) << code;
  }
}

TEST(CharacterFactsTest, CriticalAreBellBackspaceLineFeedFormFeedAndReturn) {
  const std::set<int> critical = {7, 8, 10, 12, 13};
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ(IsCriticalCode(static_cast<std::uint8_t>(code)), critical.count(code) == 1) << code;
  }
}

}  // namespace
}  // namespace zifra::chartools
