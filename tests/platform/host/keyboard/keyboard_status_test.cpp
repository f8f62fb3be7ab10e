/*
 * Feeds ordinary terminal sequences, which report no releases, to a fresh decoder and checks both
 * shift status bytes.
 */
#include "platform/host/keyboard/keyboard_status.h"

#include <gtest/gtest.h>

#include "platform/host/keyboard/decoded_keys.h"

namespace zifra::platform::host {
namespace {

TEST(KeyDecoderTest, WithoutKittyTheLastKeyTellsTheModifiers) {
  struct Case {
    const char* bytes;
    std::uint8_t flags;
  };
  // Ins toggles 80h but Ctrl-Ins does not, so Ins and then Ctrl-Ins leaves 80h + 04h = 84h.
  for (Case c :
       {Case{"\x1b[1;5A", 0x04}, Case{"\x1b[1;2A", 0x02}, Case{"\x1b[1;3A", 0x08},
        Case{"\x1bx", 0x08}, Case{"\x03", 0x04}, Case{"\x1b[1;7A", 0x0C}, Case{"\x1b[1;5Aa", 0x00},
        Case{"\x1b[2~", 0x80}, Case{"\x1b[2~\x1b[2~", 0x00}, Case{"\x1b[2~\x1b[2;5~", 0x84}}) {
    KeyDecoder decoder;
    decoder.Feed(c.bytes, 0);
    EXPECT_EQ(decoder.ShiftFlags(), c.flags) << c.bytes;
    EXPECT_EQ(decoder.ExtendedShiftFlags(), 0x10) << c.bytes;
  }
}

}  // namespace
}  // namespace zifra::platform::host
