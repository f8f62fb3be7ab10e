/*
 * Feeds UTF-8 text and Escape sequences to the key decoder and compares the key words, scan code
 * in the high byte and character in the low.
 */
#include "platform/host/keyboard/terminal_keys.h"

#include <gtest/gtest.h>

#include "platform/host/keyboard/decoded_keys.h"

namespace zifra::platform::host {
namespace {

TEST(KeyDecoderTest, CapitalSharpSIsTheSharpSKey) {
  KeyDecoder decoder;
  decoder.Feed("\xe1\xba\x9e", 0);
  EXPECT_EQ(TakeAll(decoder), Keys{0x0CE1});
}

TEST(KeyDecoderTest, UsLayoutTakesItsOwnScanCodes) {
  EXPECT_EQ(Decode("z", Layout::kUs), Keys{0x2C7A});
  // Escape before a character means Alt: the scan code 0x2C stays, the character becomes 0.
  EXPECT_EQ(Decode("\x1bz", Layout::kUs), Keys{0x2C00});
  EXPECT_EQ(Decode("\x1b-", Layout::kUs), Keys{0x8200});
}

TEST(KeyDecoderTest, CharactersWithoutACodePage437CodeAreDropped) {
  EXPECT_EQ(Decode("\xe2\x82\xac"), Keys{});  // €
  // The literal is split because \x80b would be read as one hex escape.
  EXPECT_EQ(Decode("a\xf0\x9f\x98\x80"
                   "b"),
            (Keys{0x1E61, 0x3062}));
}

}  // namespace
}  // namespace zifra::platform::host
