#include "platform/host/keyboard/decoder_kitty.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/host/keyboard/decoded_keys.h"

namespace zifra::platform::host {
namespace {

// The kitty keyboard protocol, once the terminal has answered the query of its flags.
using KittyCase = StatusCase;

class KittyReportTest : public ::testing::TestWithParam<KittyCase> {};

TEST_P(KittyReportTest, GivesTheBiosCodesAndStatusBytes) {
  const KittyCase& c = GetParam();
  KeyDecoder decoder;
  decoder.Feed("\x1b[?0u", 0);
  EXPECT_TRUE(decoder.SpeaksKitty());
  decoder.Feed(c.bytes, 10);
  ExpectDecoded(decoder, c, "in one read");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KittyReportTest,
    ::testing::Values(
        KittyCase{"Esc", "\x1b[27u", {0x011B}, 0x00},
        KittyCase{"a with its text", "\x1b[97;;97u", {0x1E61}, 0x00},
        KittyCase{"a without text", "\x1b[97u", {0x1E61}, 0x00},
        KittyCase{"a repeated", "\x1b[97;1:2;97u", {0x1E61}, 0x00},
        KittyCase{"a released", "\x1b[97;1:3u", {}, 0x00},
        KittyCase{"Shift-a", "\x1b[97:65;2;65u", {0x1E41}, 0x00},
        KittyCase{"Shift-a without text", "\x1b[97:65;2u", {0x1E41}, 0x00},
        KittyCase{"German z on the key of US y", "\x1b[122::121;;122u", {0x157A}, 0x00},
        KittyCase{"German y on the key of US z", "\x1b[121::122;;121u", {0x2C79}, 0x00},
        KittyCase{"German ö on the key of US ;", "\x1b[246::59;;246u", {0x2794}, 0x00},
        KittyCase{"German ß on the key of US -", "\x1b[223::45;;223u", {0x0CE1}, 0x00},
        KittyCase{"AltGr-q gives @", "\x1b[64::113;;64u", {0x1040}, 0x00},
        KittyCase{"AltGr-< gives | on the 102nd key", "\x1b[124::60;;124u", {0x567C}, 0x00},
        KittyCase{"< on the 102nd key", "\x1b[60::60;;60u", {0x563C}, 0x00},
        KittyCase{"keypad comma of the German layout", "\x1b[57416;129u", {0x532C}, 0x20},
        KittyCase{"French a on the key of US q", "\x1b[97::113;;97u", {0x1061}, 0x00},
        KittyCase{"é, a text of no key", "\x1b[0;;233u", {0x0082}, 0x00},
        KittyCase{"€, no code page 437 character", "\x1b[0;;8364u", {}, 0x00},
        KittyCase{"Alt-x", "\x1b[120;3u", {0x2D00}, 0x00},
        KittyCase{"Alt-1", "\x1b[49;3u", {0x7800}, 0x00},
        KittyCase{"Alt-ß on the key of US -", "\x1b[223::45;3u", {0x8200}, 0x00},
        KittyCase{"Alt-Space", "\x1b[32;3u", {0x0200}, 0x00},
        KittyCase{"Space", "\x1b[32;;32u", {0x3920}, 0x00},
        KittyCase{"Ctrl-c", "\x1b[99;5u", {0x2E03}, 0x00},
        KittyCase{"Ctrl-z on the key of US y", "\x1b[122::121;5u", {0x151A}, 0x00},
        KittyCase{"Ctrl-[", "\x1b[91;5u", {0x1A1B}, 0x00},
        KittyCase{"Ctrl-2", "\x1b[50;5u", {0x0300}, 0x00},
        KittyCase{"Ctrl-1 gives nothing", "\x1b[49;5u", {}, 0x00},
        KittyCase{"Enter", "\x1b[13u", {0x1C0D}, 0x00},
        KittyCase{"Ctrl-Enter", "\x1b[13;5u", {0x1C0A}, 0x00},
        KittyCase{"Tab", "\x1b[9u", {0x0F09}, 0x00},
        KittyCase{"Shift-Tab", "\x1b[9;2u", {0x0F00}, 0x00},
        KittyCase{"Backspace", "\x1b[127u", {0x0E08}, 0x00},
        KittyCase{"F1", "\x1b[P", {0x3B00}, 0x00},
        KittyCase{"F1 released", "\x1b[1;1:3P", {}, 0x00},
        KittyCase{"F3", "\x1b[13~", {0x3D00}, 0x00}, KittyCase{"F11", "\x1b[23~", {0x8500}, 0x00},
        KittyCase{"Ctrl-F11", "\x1b[23;5~", {0x8900}, 0x00},
        KittyCase{"Ctrl-PgUp", "\x1b[5;5~", {0x8400}, 0x00},
        KittyCase{"Ctrl-Ins", "\x1b[2;5~", {0x0400}, 0x00},
        KittyCase{"Shift-Ins toggles Insert", "\x1b[2;2~", {0x0500}, 0x80},
        KittyCase{"Ins pressed and released", "\x1b[2~\x1b[2;1:3~", {0x5200}, 0x80},
        KittyCase{"Ctrl-Del", "\x1b[3;5~", {0x0600}, 0x00},
        KittyCase{"Shift-Del", "\x1b[3;2~", {0x0700}, 0x00},
        KittyCase{"Ctrl-Up", "\x1b[1;5A", {0x8D00}, 0x00},
        KittyCase{"keypad +", "\x1b[57413;;43u", {0x4E2B}, 0x00},
        KittyCase{"keypad Enter", "\x1b[57414u", {0x1C0D}, 0x00},
        KittyCase{"keypad 5 without Num Lock", "\x1b[57427u", {0x4C00}, 0x00},
        KittyCase{"keypad 5 in the tilde form", "\x1b[57427~", {0x4C00}, 0x00},
        KittyCase{"keypad End", "\x1b[57424u", {0x4F00}, 0x00},
        KittyCase{"keypad 1 with Num Lock", "\x1b[57400;129;49u", {0x4F31}, 0x20},
        KittyCase{"media key", "\x1b[57428u", {}, 0x00}));

INSTANTIATE_TEST_SUITE_P(
    StatusBytes, KittyReportTest,
    ::testing::Values(
        KittyCase{"left Shift down", "\x1b[57441;2u", {}, 0x02},
        KittyCase{"right Shift down", "\x1b[57447;2u", {}, 0x01},
        KittyCase{"left Shift down and up", "\x1b[57441;2u\x1b[57441;1:3u", {}, 0x00},
        KittyCase{"left Ctrl down", "\x1b[57442;5u", {}, 0x04},
        KittyCase{"right Ctrl down", "\x1b[57448;5u", {}, 0x04, 0x14},
        KittyCase{
            "both Ctrl, left up", "\x1b[57442;5u\x1b[57448;5u\x1b[57442;5:3u", {}, 0x04, 0x14},
        KittyCase{"left Alt down", "\x1b[57443;3u", {}, 0x08},
        KittyCase{"right Alt down", "\x1b[57449;3u", {}, 0x08, 0x18},
        KittyCase{"AltGr down", "\x1b[57453u", {}, 0x08, 0x18},
        KittyCase{"AltGr stays down under its characters",
                  "\x1b[57453u\x1b[64::113;;64u",
                  {0x1040},
                  0x08,
                  0x18},
        KittyCase{"super key: nothing", "\x1b[57444;9u", {}, 0x00},
        KittyCase{"Shift held with a", "\x1b[57441;2u\x1b[97:65;2;65u", {0x1E41}, 0x02},
        KittyCase{"a missed Shift release", "\x1b[57441;2u\x1b[97;;97u", {0x1E61}, 0x00},
        KittyCase{"Caps Lock on", "\x1b[57358u", {}, 0x40},
        KittyCase{"Caps Lock on, released", "\x1b[57358u\x1b[57358;65:3u", {}, 0x40},
        KittyCase{"Caps Lock off", "\x1b[57358;65u", {}, 0x00},
        KittyCase{"Caps Lock on, then a", "\x1b[57358u\x1b[97;65;65u", {0x1E41}, 0x40},
        KittyCase{"Num Lock on", "\x1b[57360u", {}, 0x20},
        KittyCase{"Scroll Lock on", "\x1b[57359u\x1b[57359;1:3u", {}, 0x10},
        KittyCase{"Scroll Lock on and off", "\x1b[57359u\x1b[57359u", {}, 0x00},
        KittyCase{"lock bits of any key", "\x1b[97;193;65u", {0x1E41}, 0x60},
        KittyCase{"lock bits of a functional key", "\x1b[1;65A", {0x4800}, 0x40}));

// kitty reports a key without its text while Caps Lock is on: the decoder gives the character
// that Caps Lock makes of the key, letters and umlauts of the German and US layouts alike.
INSTANTIATE_TEST_SUITE_P(
    CapsLockWithoutText, KittyReportTest,
    ::testing::Values(
        KittyCase{"German a", "\x1b[97::97;65u", {0x1E41}, 0x40},
        KittyCase{"German ä on the key of US '", "\x1b[228::39;65u", {0x288E}, 0x40},
        KittyCase{"German ö on the key of US ;", "\x1b[246::59;65u", {0x2799}, 0x40},
        KittyCase{"German ü on the key of US [", "\x1b[252::91;65u", {0x1A9A}, 0x40},
        KittyCase{"German z on the key of US y", "\x1b[122::121;65u", {0x155A}, 0x40},
        KittyCase{"German ß stays", "\x1b[223::45;65u", {0x0CE1}, 0x40},
        KittyCase{"German 1 stays", "\x1b[49::49;65u", {0x0231}, 0x40},
        KittyCase{"German Shift-ä gives ä", "\x1b[228:196:39;66u", {0x2884}, 0x40},
        KittyCase{"German Shift-a without its shifted key", "\x1b[97::97;66u", {0x1E61}, 0x40},
        KittyCase{"German Shift-1 gives !", "\x1b[49:33:49;66u", {0x0221}, 0x40},
        KittyCase{"US q", "\x1b[113::113;65u", {0x1051}, 0x40},
        KittyCase{"US Shift-m", "\x1b[109:77:109;66u", {0x326D}, 0x40},
        KittyCase{"with Num Lock as well", "\x1b[228::39;193u", {0x288E}, 0x60}));

TEST(KeyDecoderTest, KittyReportBeforeTheAnswerStillCounts) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[99;5u\x1b[1;5:3A", 0);
  EXPECT_EQ(TakeAll(decoder), Keys{0x2E03});
  EXPECT_FALSE(decoder.SpeaksKitty());
}

TEST(KeyDecoderTest, KittyBaseKeyDecidesTheScanCodeOnEveryLayout) {
  KeyDecoder us(Layout::kUs);
  us.Feed("\x1b[122u\x1b[122::121u", 0);
  EXPECT_EQ(TakeAll(us), (Keys{0x2C7A, 0x157A}));
}

}  // namespace
}  // namespace zifra::platform::host
