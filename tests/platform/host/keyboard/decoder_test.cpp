#include "platform/host/keyboard/decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace zifra::platform::host {
namespace {

using Keys = std::vector<std::uint16_t>;

Keys TakeAll(KeyDecoder& decoder) {
  Keys keys;
  while (decoder.HasInput()) {
    InputEvent event = decoder.TakeInput();
    EXPECT_FALSE(event.mouse) << "a mouse event among keys";
    keys.push_back(event.key);
  }
  return keys;
}

// All keys of bytes that arrive together, once every timeout has passed.
Keys Decode(std::string_view bytes, Layout layout = Layout::kGerman) {
  KeyDecoder decoder(layout);
  decoder.Feed(bytes, 1000);
  decoder.Tick(1000 + 1000);
  return TakeAll(decoder);
}

struct SequenceCase {
  const char* terminal;
  std::string bytes;
  std::uint16_t code;
};

std::ostream& operator<<(std::ostream& out, const SequenceCase& c) {
  out << c.terminal << " ";
  for (char ch : c.bytes) {
    if (ch == '\x1b') {
      out << "ESC";
    } else if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7F) {
      out << "\\x" << std::hex << (static_cast<unsigned>(ch) & 0xFF) << std::dec;
    } else {
      out << ch;
    }
  }
  return out;
}

class KeySequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(KeySequenceTest, GivesTheBiosCode) {
  EXPECT_EQ(Decode(GetParam().bytes), Keys{GetParam().code}) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(
    Xterm, KeySequenceTest,
    ::testing::Values(
        SequenceCase{"xterm", "\x1b[A", 0x4800}, SequenceCase{"xterm", "\x1b[B", 0x5000},
        SequenceCase{"xterm", "\x1b[C", 0x4D00}, SequenceCase{"xterm", "\x1b[D", 0x4B00},
        SequenceCase{"xterm application cursor", "\x1bOA", 0x4800},
        SequenceCase{"xterm application cursor", "\x1bOD", 0x4B00},
        SequenceCase{"xterm", "\x1b[H", 0x4700}, SequenceCase{"xterm", "\x1b[F", 0x4F00},
        SequenceCase{"xterm application cursor", "\x1bOH", 0x4700},
        SequenceCase{"xterm application cursor", "\x1bOF", 0x4F00},
        SequenceCase{"xterm", "\x1b[2~", 0x5200}, SequenceCase{"xterm", "\x1b[3~", 0x5300},
        SequenceCase{"xterm", "\x1b[5~", 0x4900}, SequenceCase{"xterm", "\x1b[6~", 0x5100},
        SequenceCase{"xterm", "\x1bOP", 0x3B00}, SequenceCase{"xterm", "\x1bOQ", 0x3C00},
        SequenceCase{"xterm", "\x1bOR", 0x3D00}, SequenceCase{"xterm", "\x1bOS", 0x3E00},
        SequenceCase{"xterm", "\x1b[15~", 0x3F00}, SequenceCase{"xterm", "\x1b[17~", 0x4000},
        SequenceCase{"xterm", "\x1b[18~", 0x4100}, SequenceCase{"xterm", "\x1b[19~", 0x4200},
        SequenceCase{"xterm", "\x1b[20~", 0x4300}, SequenceCase{"xterm", "\x1b[21~", 0x4400},
        SequenceCase{"xterm", "\x1b[23~", 0x8500}, SequenceCase{"xterm", "\x1b[24~", 0x8600},
        SequenceCase{"xterm Shift-F1", "\x1b[1;2P", 0x5400},
        SequenceCase{"xterm Ctrl-F1", "\x1b[1;5P", 0x5E00},
        SequenceCase{"xterm Alt-F1", "\x1b[1;3P", 0x6800},
        SequenceCase{"xterm Alt-F4", "\x1b[1;3S", 0x6B00},
        SequenceCase{"xterm Shift-F5", "\x1b[15;2~", 0x5800},
        SequenceCase{"xterm Ctrl-F10", "\x1b[21;5~", 0x6700},
        SequenceCase{"xterm Alt-F10", "\x1b[21;3~", 0x7100},
        SequenceCase{"xterm Shift-F11", "\x1b[23;2~", 0x8700},
        SequenceCase{"xterm Ctrl-F11", "\x1b[23;5~", 0x8900},
        SequenceCase{"xterm Alt-F12", "\x1b[24;3~", 0x8C00},
        SequenceCase{"xterm Ctrl-Up", "\x1b[1;5A", 0x8D00},
        SequenceCase{"xterm Ctrl-Down", "\x1b[1;5B", 0x9100},
        SequenceCase{"xterm Ctrl-Right", "\x1b[1;5C", 0x7400},
        SequenceCase{"xterm Ctrl-Left", "\x1b[1;5D", 0x7300},
        SequenceCase{"xterm Alt-Up", "\x1b[1;3A", 0x9800},
        SequenceCase{"xterm Alt-Left", "\x1b[1;3D", 0x9B00},
        SequenceCase{"xterm Shift-Up", "\x1b[1;2A", 0x4800},
        SequenceCase{"xterm Ctrl-Shift-Right", "\x1b[1;6C", 0x7400},
        SequenceCase{"xterm Meta-Up", "\x1b[1;9A", 0x9800},
        SequenceCase{"xterm Ctrl-Home", "\x1b[1;5H", 0x7700},
        SequenceCase{"xterm Ctrl-End", "\x1b[1;5F", 0x7500},
        SequenceCase{"xterm Ctrl-PgUp", "\x1b[5;5~", 0x8400},
        SequenceCase{"xterm Ctrl-PgDn", "\x1b[6;5~", 0x7600},
        SequenceCase{"xterm Alt-PgUp", "\x1b[5;3~", 0x9900},
        SequenceCase{"xterm Ctrl-Ins", "\x1b[2;5~", 0x0400},
        SequenceCase{"xterm Shift-Ins", "\x1b[2;2~", 0x0500},
        SequenceCase{"xterm Ctrl-Del", "\x1b[3;5~", 0x0600},
        SequenceCase{"xterm Shift-Del", "\x1b[3;2~", 0x0700},
        SequenceCase{"xterm Alt-Del", "\x1b[3;3~", 0xA300},
        SequenceCase{"xterm Shift-Tab", "\x1b[Z", 0x0F00},
        SequenceCase{"xterm keypad 5", "\x1b[E", 0x4C00},
        SequenceCase{"xterm keypad +", "\x1bOk", 0x4E2B},
        SequenceCase{"xterm keypad -", "\x1bOm", 0x4A2D},
        SequenceCase{"xterm keypad *", "\x1bOj", 0x372A},
        SequenceCase{"xterm keypad /", "\x1bOo", 0x352F},
        SequenceCase{"xterm keypad Enter", "\x1bOM", 0x1C0D},
        SequenceCase{"xterm keypad .", "\x1bOn", 0x532E},
        SequenceCase{"xterm keypad 0", "\x1bOp", 0x5230},
        SequenceCase{"xterm keypad 1", "\x1bOq", 0x4F31},
        SequenceCase{"xterm keypad 9", "\x1bOy", 0x4939},
        SequenceCase{"xterm old modifier form Ctrl-F1", "\x1bO5P", 0x5E00},
        SequenceCase{"xterm Alt-x", "\x1bx", 0x2D00}, SequenceCase{"xterm Alt-X", "\x1bX", 0x2D00},
        SequenceCase{"xterm Alt-a",
                     "\x1b"
                     "a",
                     0x1E00},
        SequenceCase{"xterm Alt-z (German)", "\x1bz", 0x1500},
        SequenceCase{"xterm Alt-1",
                     "\x1b"
                     "1",
                     0x7800},
        SequenceCase{"xterm Alt-0",
                     "\x1b"
                     "0",
                     0x8100},
        SequenceCase{"xterm Alt-ß", "\x1b\xc3\x9f", 0x8200},
        SequenceCase{"xterm Alt-ö", "\x1b\xc3\xb6", 0x2700},
        SequenceCase{"xterm Alt-Space", "\x1b ", 0x0200},
        SequenceCase{"xterm Alt-Backspace", "\x1b\x7f", 0x0E00},
        SequenceCase{"xterm Alt-Enter", "\x1b\r", 0x1C00},
        SequenceCase{"xterm Alt-Tab", "\x1b\t", 0xA500}));

INSTANTIATE_TEST_SUITE_P(
    Vt220, KeySequenceTest,
    ::testing::Values(SequenceCase{"VT220 Find", "\x1b[1~", 0x4700},
                      SequenceCase{"VT220 Select", "\x1b[4~", 0x4F00},
                      SequenceCase{"VT220 PF1", "\x1bOP", 0x3B00},
                      SequenceCase{"VT220 F6", "\x1b[17~", 0x4000},
                      SequenceCase{"xterm with VT220 keys F1", "\x1b[11~", 0x3B00},
                      SequenceCase{"xterm with VT220 keys F4", "\x1b[14~", 0x3E00}));

INSTANTIATE_TEST_SUITE_P(Rxvt, KeySequenceTest,
                         ::testing::Values(SequenceCase{"rxvt Home", "\x1b[7~", 0x4700},
                                           SequenceCase{"rxvt End", "\x1b[8~", 0x4F00},
                                           SequenceCase{"rxvt F1", "\x1b[11~", 0x3B00},
                                           SequenceCase{"rxvt F5", "\x1b[15~", 0x3F00},
                                           SequenceCase{"rxvt Shift-F3", "\x1b[25~", 0x5600},
                                           SequenceCase{"rxvt Shift-F5", "\x1b[28~", 0x5800},
                                           SequenceCase{"rxvt Shift-F10", "\x1b[34~", 0x5D00},
                                           SequenceCase{"rxvt Shift-F11", "\x1b[23$", 0x8700},
                                           SequenceCase{"rxvt Shift-F12", "\x1b[24$", 0x8800},
                                           SequenceCase{"rxvt Ctrl-F1", "\x1b[11^", 0x5E00},
                                           SequenceCase{"rxvt Ctrl-F11", "\x1b[23^", 0x8900},
                                           SequenceCase{"rxvt Ctrl-Shift-F1", "\x1b[11@", 0x5E00},
                                           SequenceCase{"rxvt Shift-Ins", "\x1b[2$", 0x0500},
                                           SequenceCase{"rxvt Shift-Del", "\x1b[3$", 0x0700},
                                           SequenceCase{"rxvt Ctrl-Del", "\x1b[3^", 0x0600},
                                           SequenceCase{"rxvt Ctrl-PgUp", "\x1b[5^", 0x8400},
                                           SequenceCase{"rxvt Ctrl-Home", "\x1b[7^", 0x7700},
                                           SequenceCase{"rxvt Shift-Up", "\x1b[a", 0x4800},
                                           SequenceCase{"rxvt Shift-Left", "\x1b[d", 0x4B00},
                                           SequenceCase{"rxvt Ctrl-Up", "\x1bOa", 0x8D00},
                                           SequenceCase{"rxvt Ctrl-Right", "\x1bOc", 0x7400},
                                           SequenceCase{"rxvt Ctrl-Left", "\x1bOd", 0x7300},
                                           SequenceCase{"rxvt Alt-Up", "\x1b\x1b[A", 0x9800},
                                           SequenceCase{"rxvt Alt-F1", "\x1b\x1b[11~", 0x6800},
                                           SequenceCase{"rxvt Alt-PgDn", "\x1b\x1b[6~", 0xA100}));

INSTANTIATE_TEST_SUITE_P(
    LinuxConsole, KeySequenceTest,
    ::testing::Values(SequenceCase{"Linux console F1", "\x1b[[A", 0x3B00},
                      SequenceCase{"Linux console F3", "\x1b[[C", 0x3D00},
                      SequenceCase{"Linux console F5", "\x1b[[E", 0x3F00},
                      SequenceCase{"Linux console F6", "\x1b[17~", 0x4000},
                      SequenceCase{"Linux console F12", "\x1b[24~", 0x8600},
                      SequenceCase{"Linux console Home", "\x1b[1~", 0x4700},
                      SequenceCase{"Linux console End", "\x1b[4~", 0x4F00},
                      SequenceCase{"Linux console keypad 5", "\x1b[G", 0x4C00},
                      SequenceCase{"Linux console Shift-F4", "\x1b[26~", 0x5700},
                      SequenceCase{"Linux console Alt-F2", "\x1b\x1b[[B", 0x6900}));

INSTANTIATE_TEST_SUITE_P(
    TypedCharacters, KeySequenceTest,
    ::testing::Values(
        SequenceCase{"any", "a", 0x1E61}, SequenceCase{"any, German z", "z", 0x157A},
        SequenceCase{"any, German y", "y", 0x2C79}, SequenceCase{"any", "Z", 0x155A},
        SequenceCase{"any", "1", 0x0231}, SequenceCase{"any", "-", 0x352D},
        SequenceCase{"any", "+", 0x1B2B}, SequenceCase{"any", "#", 0x2B23},
        SequenceCase{"any", " ", 0x3920}, SequenceCase{"UTF-8 ß", "\xc3\x9f", 0x0CE1},
        SequenceCase{"UTF-8 ü", "\xc3\xbc", 0x1A81}, SequenceCase{"UTF-8 ö", "\xc3\xb6", 0x2794},
        SequenceCase{"UTF-8 ä", "\xc3\xa4", 0x2884}, SequenceCase{"UTF-8 Ä", "\xc3\x84", 0x288E},
        SequenceCase{"UTF-8 é, no key on the layout", "\xc3\xa9", 0x0082},
        SequenceCase{"UTF-8 ☺, a glyph and not Ctrl-A", "\xe2\x98\xba", 0x0001},
        SequenceCase{"Enter", "\r", 0x1C0D}, SequenceCase{"Tab", "\t", 0x0F09},
        SequenceCase{"Backspace as DEL", "\x7f", 0x0E08},
        SequenceCase{"Backspace as BS", "\x08", 0x0E08}, SequenceCase{"Ctrl-C", "\x03", 0x2E03},
        SequenceCase{"Ctrl-A", "\x01", 0x1E01}, SequenceCase{"Ctrl-Z, German", "\x1a", 0x151A},
        SequenceCase{"Ctrl-Space", std::string(1, '\0'), 0x0300}));

// The kitty keyboard protocol, once the terminal has answered the query of its flags. Each case
// gives the keys and then both status bytes (0040:0017 and 0040:0096).
struct KittyCase {
  const char* what;
  std::string bytes;
  Keys codes;
  std::uint8_t shift_flags;
  std::uint8_t extended_flags = 0x10;
};

std::ostream& operator<<(std::ostream& out, const KittyCase& c) {
  return out << c.what;
}

class KittyReportTest : public ::testing::TestWithParam<KittyCase> {};

TEST_P(KittyReportTest, GivesTheBiosCodesAndStatusBytes) {
  const KittyCase& c = GetParam();
  KeyDecoder decoder;
  decoder.Feed("\x1b[?0u", 0);
  EXPECT_TRUE(decoder.SpeaksKitty());
  decoder.Feed(c.bytes, 10);
  EXPECT_EQ(decoder.Deadline(), std::nullopt) << "a whole report waits for nothing";
  EXPECT_EQ(TakeAll(decoder), c.codes);
  EXPECT_EQ(decoder.ShiftFlags(), c.shift_flags);
  EXPECT_EQ(decoder.ExtendedShiftFlags(), c.extended_flags);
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

TEST(KeyDecoderTest, CapitalSharpSIsTheSharpSKey) {
  KeyDecoder decoder;
  decoder.Feed("\xe1\xba\x9e", 0);
  EXPECT_EQ(TakeAll(decoder), Keys{0x0CE1});
}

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

TEST(KeyDecoderTest, WithoutKittyTheLastKeyTellsTheModifiers) {
  struct Case {
    const char* bytes;
    std::uint8_t flags;
  };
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

TEST(KeyDecoderTest, UsLayoutTakesItsOwnScanCodes) {
  EXPECT_EQ(Decode("z", Layout::kUs), Keys{0x2C7A});
  EXPECT_EQ(Decode("\x1bz", Layout::kUs), Keys{0x2C00});
  EXPECT_EQ(Decode("\x1b-", Layout::kUs), Keys{0x8200});
}

TEST(KeyDecoderTest, CharactersWithoutACodePage437CodeAreDropped) {
  EXPECT_EQ(Decode("\xe2\x82\xac"), Keys{});  // €
  EXPECT_EQ(Decode("a\xf0\x9f\x98\x80"
                   "b"),
            (Keys{0x1E61, 0x3062}));
}

TEST(KeyDecoderTest, LoneEscIsTheEscKeyAfterExactlyItsTimeout) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 100);
  EXPECT_EQ(decoder.Deadline(), 125);
  decoder.Tick(124);
  EXPECT_FALSE(decoder.HasInput());
  decoder.Tick(125);
  EXPECT_EQ(TakeAll(decoder), Keys{0x011B});
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
}

TEST(KeyDecoderTest, EscDelayChangesTheTimeout) {
  KeyDecoder decoder(Layout::kGerman, 100);
  decoder.Feed("\x1b", 0);
  decoder.Tick(99);
  EXPECT_FALSE(decoder.HasInput());
  decoder.Tick(100);
  EXPECT_EQ(TakeAll(decoder), Keys{0x011B});
}

TEST(KeyDecoderTest, EscFollowedInTimeIsAltLaterIsEscThenTheKey) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 0);
  decoder.Feed("x", 24);
  EXPECT_EQ(TakeAll(decoder), Keys{0x2D00});
  decoder.Feed("\x1b", 100);
  decoder.Feed("x", 125);
  EXPECT_EQ(TakeAll(decoder), (Keys{0x011B, 0x2D78}));
}

TEST(KeyDecoderTest, SequenceSplitAcrossReadsStillDecodes) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[", 0);
  decoder.Feed("1;5", 10);
  decoder.Feed("A", 20);
  EXPECT_EQ(TakeAll(decoder), Keys{0x8D00});
}

TEST(KeyDecoderTest, TwoEscapesAloneAreTwoEscKeys) {
  EXPECT_EQ(Decode("\x1b\x1b"), (Keys{0x011B, 0x011B}));
  EXPECT_EQ(Decode("\x1b\x1b\x1b"), (Keys{0x011B, 0x011B, 0x011B}));
  EXPECT_EQ(Decode("\x1b\x1bx"), (Keys{0x011B, 0x2D00}));
}

TEST(KeyDecoderTest, EscWithOAndNothingMoreIsAltO) {
  EXPECT_EQ(Decode("\x1bO"), Keys{0x1800});
}

TEST(KeyDecoderTest, UnknownAndBrokenSequencesAreDroppedWithoutHarm) {
  EXPECT_EQ(Decode("\x1b[99~a"), Keys{0x1E61});
  EXPECT_EQ(Decode("\x1b[1;5Xa"), Keys{0x1E61});
  EXPECT_EQ(Decode("\x1b[?1;2ca"), Keys{0x1E61});
  EXPECT_EQ(Decode("\x1b[<0;3Ma"), Keys{0x1E61});
  EXPECT_EQ(Decode("\x1b[" + std::string(100, '1') + "~b"), Keys{0x3062});
  EXPECT_EQ(Decode("\x1b[1 qa"), Keys{0x1E61});
  EXPECT_EQ(Decode("\x1b[[Za"), Keys{0x1E61});
  // A control byte breaks a sequence off and counts as a key; an Esc starts a new one.
  EXPECT_EQ(Decode("\x1b[12\x03"), Keys{0x2E03});
  EXPECT_EQ(Decode("\x1b[1;\x1b[B"), Keys{0x5000});
  EXPECT_EQ(Decode("\x1bO5\x1bOP"), Keys{0x3B00});
  // Unfinished when the time is up: nothing.
  EXPECT_EQ(Decode("\x1b[1;5"), Keys{});
  EXPECT_EQ(Decode("\x1b[["), Keys{});
}

// Reports a terminal may send unasked (late answers to a query of the shell, an earlier program
// or a multiplexer): none is a key, however it is split after its introducer, and the key after
// it counts. (An Esc alone for longer than ESCDELAY is the Esc key.)
const std::string kReports[] = {
    "\x1b[?2026;2$y",                            // DECRQM answer, private mode
    "\x1b[4;2$y",                                // DECRQM answer, ANSI mode
    "\x1b[?64;1;2;6;9;15;18;21;22c",             // DA1
    "\x1b[>41;390;0c",                           // DA2
    "\x1b[8;25;80t",                             // window size
    "\x1b[1 q",                                  // an intermediate byte
    "\x1b]11;rgb:0000/0000/0000\x07",            // OSC colour answer ended by BEL
    "\x1b]11;rgb:0000/0000/0000\x1b\\",          // ... and by ST
    "\x1bP>|xterm(390)\x1b\\",                   // DCS, XTVERSION
    "\x1bP1$r0;1m\x1b\\",                        // DCS, DECRQSS answer
    "\x1b_Gi=31;OK\x1b\\",                       // APC, kitty graphics answer
    "\x1b^privacy\x1b\\",                        // PM
    "\x1bXstart of string\x07",                  // SOS
    "\x1b]0;" + std::string(300, 'x') + "\x07",  // longer than any key
};

// The bytes in two reads, the second pause_ms after the first; the program wakes at every
// deadline in between, and at the end once every timeout has passed.
Keys DecodeSplit(std::string_view bytes, std::size_t at, int pause_ms) {
  KeyDecoder decoder;
  decoder.Feed(bytes.substr(0, at), 1000);
  for (int ms = 0; ms <= pause_ms; ++ms) decoder.Tick(1000 + ms);
  decoder.Feed(bytes.substr(at), 1000 + pause_ms);
  decoder.Tick(1000 + pause_ms + 1000);
  return TakeAll(decoder);
}

// Longer than a lone Esc waits, shorter than the rest of a sequence may take.
constexpr int kSlowLinkMs = 100;

TEST(KeyDecoderTest, UnaskedReportsAreDroppedWholeInOneReadOrSplitAnywhere) {
  for (const std::string& report : kReports) {
    EXPECT_EQ(Decode(report + "a"), Keys{0x1E61}) << SequenceCase{"one read", report, 0};
    for (std::size_t at = 2; at < report.size(); ++at) {
      EXPECT_EQ(DecodeSplit(report + "a", at, kSlowLinkMs), Keys{0x1E61})
          << SequenceCase{"split", report.substr(0, at) + "|" + report.substr(at), 0};
    }
  }
}

TEST(KeyDecoderTest, KeysSplitAcrossSlowReadsStillDecode) {
  for (const SequenceCase& c : {
           SequenceCase{"xterm F1", "\x1bOP", 0x3B00},
           SequenceCase{"xterm Ctrl-Up", "\x1b[1;5A", 0x8D00},
           SequenceCase{"xterm Shift-F5", "\x1b[15;2~", 0x5800},
           SequenceCase{"rxvt Shift-F11", "\x1b[23$", 0x8700},
           SequenceCase{"rxvt Alt-Up", "\x1b\x1b[A", 0x9800},
           SequenceCase{"Linux console F1", "\x1b[[A", 0x3B00},
           SequenceCase{"kitty Ctrl-a", "\x1b[97;5u", 0x1E01},
       }) {
    for (std::size_t at = c.bytes.starts_with("\x1b\x1b") ? 3 : 2; at < c.bytes.size(); ++at) {
      EXPECT_EQ(DecodeSplit(c.bytes, at, kSlowLinkMs), Keys{c.code})
          << SequenceCase{c.terminal, c.bytes.substr(0, at) + "|" + c.bytes.substr(at), 0};
    }
  }
}

// The answer to the kitty keyboard query, its rest late: the protocol is on, and no key comes.
TEST(KeyDecoderTest, AnAnswerWhoseRestComesLateIsNoKey) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[?", 0);
  decoder.Feed("1;2u", 300);
  EXPECT_EQ(TakeAll(decoder), Keys{});
  EXPECT_TRUE(decoder.SpeaksKitty());
}

TEST(KeyDecoderTest, ABegunSequenceIsDroppedAfterItsLongerTimeoutALoneEscKeepsEscDelay) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[1;5", 100);
  EXPECT_EQ(decoder.Deadline(), 100 + KeyDecoder::kSequenceTimeoutMs);
  decoder.Tick(100 + KeyDecoder::kSequenceTimeoutMs - 1);
  decoder.Feed("A", 100 + KeyDecoder::kSequenceTimeoutMs - 1);
  EXPECT_EQ(TakeAll(decoder), Keys{0x8D00});
  decoder.Feed("\x1b]11;rgb:00", 1000);
  decoder.Tick(1000 + KeyDecoder::kSequenceTimeoutMs);
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
  EXPECT_EQ(TakeAll(decoder), Keys{});
  decoder.Feed("\x1b", 2000);
  EXPECT_EQ(decoder.Deadline(), 2000 + KeyDecoder::kDefaultEscapeTimeoutMs);
}

TEST(KeyDecoderTest, EscWithAStringIntroducerAloneIsAltWithThatKey) {
  EXPECT_EQ(Decode("\x1bP"), Decode("\x1bp"));
  EXPECT_EQ(Decode("\x1b]"), Keys{0x8000}) << "] is AltGr-9 on the German layout";
  EXPECT_EQ(Decode("\x1b\x1bP"), (Keys{0x011B, 0x1900}));
}

// An Esc in a string that is no terminator breaks it off; what it begins counts.
TEST(KeyDecoderTest, AStringBrokenOffByAKeyGivesThatKey) {
  EXPECT_EQ(Decode("\x1b]11;rgb:0\x1b[A"), Keys{0x4800});
  EXPECT_EQ(Decode("\x1bP>|\x1b\x1b\\a"), Keys{0x1E61});
}

// Numbers no key has, however many digits, break the sequence; the key after it still counts.
TEST(KeyDecoderTest, SequencesWithAbsurdNumbersAreDroppedAsBroken) {
  const std::string kAbsurd[] = {
      "\x1b[1234567890~",     "\x1b[2147483648~",    "\x1b[1;1234567890A",
      "\x1b[99999999999;5A",  "\x1b[1048576~",       "\x1bO1234567890P",
      "\x1bO1;99999999999Q",  "\x1b[9999999999u",    "\x1b[97;9999999999u",
      "\x1b[1;1234567890:3u", "\x1b[97:9999999999u", "\x1b[1;" + std::string(46, '9') + "B",
  };
  for (const std::string& sequence : kAbsurd) {
    EXPECT_EQ(Decode(sequence + "a"), Keys{0x1E61}) << SequenceCase{"absurd", sequence, 0};
    KeyDecoder kitty;
    kitty.Feed("\x1b[?0u" + sequence + "a", 1000);
    kitty.Tick(2000);
    EXPECT_EQ(TakeAll(kitty), Keys{0x1E61}) << SequenceCase{"kitty on", sequence, 0};
  }
  // The largest number a sequence may carry still decodes.
  EXPECT_EQ(Decode("\x1b[0000000000001;5A"), Keys{0x8D00});
}

TEST(KeyDecoderTest, InvalidUtf8IsDropped) {
  EXPECT_EQ(Decode("\xff"), Keys{});
  EXPECT_EQ(Decode("\x80\xbf"), Keys{});
  EXPECT_EQ(Decode("\xc3"
                   "a"),
            Keys{0x1E61});
  EXPECT_EQ(Decode("\xc3\x28"), Keys{0x0928});    // ( is Shift-8 on the German layout
  EXPECT_EQ(Decode("\xc0\xaf"), Keys{});          // overlong /
  EXPECT_EQ(Decode("\xe0\x80\xaf"), Keys{});      // overlong /
  EXPECT_EQ(Decode("\xed\xa0\x80"), Keys{});      // surrogate
  EXPECT_EQ(Decode("\xf4\x90\x80\x80"), Keys{});  // beyond U+10FFFF
  EXPECT_EQ(Decode("\xe2\x82"), Keys{});          // unfinished
  EXPECT_EQ(Decode("\xe2\x82\x1b[A"), Keys{0x4800});
}

TEST(KeyDecoderTest, RandomBytesNeverBreakTheDecoder) {
  std::mt19937 random(2024);
  KeyDecoder decoder;
  std::int64_t now = 0;
  std::string interesting =
      "\x1b[O;:?u0123456789~$^@ABCDEFHPQRSZabcdjkmnopqy\x7f\r\t\xc3\xe2\xf0\x80\xbf";
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    auto length = random() % 8;
    for (unsigned i = 0; i < length; ++i) {
      bytes +=
          random() % 2 ? interesting[random() % interesting.size()] : static_cast<char>(random());
    }
    now += static_cast<std::int64_t>(random() % 40);
    decoder.Feed(bytes, now);
    if (random() % 4 == 0) decoder.Tick(now + static_cast<std::int64_t>(random() % 40));
    while (decoder.HasInput()) {
      InputEvent event = decoder.TakeInput();
      ASSERT_TRUE(event.mouse || event.key != 0);
    }
  }
  decoder.Tick(now + 1000);
  TakeAll(decoder);
  decoder.Feed("\x1b[A", now + 2000);
  EXPECT_EQ(TakeAll(decoder), Keys{0x4800});
}

// The Linux console: its keypad in application mode, and the keys whose bytes its keymap shares
// with others told apart by the shift state the console reports as they are decoded.
struct ConsoleCase {
  const char* what;
  std::string bytes;
  std::optional<ConsoleKeys> state;
  std::uint16_t code;
};

constexpr ConsoleKeys kNothingHeld{.held = {}, .num_lock = true};
constexpr ConsoleKeys kShiftHeld{.held = {.shift = true}, .num_lock = true};
constexpr ConsoleKeys kCtrlHeld{.held = {.ctrl = true}, .num_lock = true};
constexpr ConsoleKeys kAltHeld{.held = {.alt = true}, .num_lock = true};
constexpr ConsoleKeys kNumLockOff{.held = {}, .num_lock = false};

class ConsoleKeyTest : public ::testing::TestWithParam<ConsoleCase> {};

TEST_P(ConsoleKeyTest, GivesTheBiosCode) {
  const ConsoleCase& c = GetParam();
  KeyDecoder decoder;
  int asked = 0;
  decoder.UseLinuxConsole([&] {
    ++asked;
    return c.state;
  });
  decoder.Feed(c.bytes, 1000);
  decoder.Tick(2000);
  EXPECT_EQ(TakeAll(decoder), Keys{c.code}) << c.what;
  EXPECT_GE(asked, 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    LinuxConsole, ConsoleKeyTest,
    ::testing::Values(
        ConsoleCase{"keypad /", "\x1bOQ", kNothingHeld, 0x352F},
        ConsoleCase{"keypad *", "\x1bOR", kNothingHeld, 0x372A},
        ConsoleCase{"keypad -", "\x1bOS", kNothingHeld, 0x4A2D},
        ConsoleCase{"keypad +", "\x1bOl", kNothingHeld, 0x4E2B},
        ConsoleCase{"keypad Enter", "\x1bOM", kNothingHeld, 0x1C0D},
        ConsoleCase{"keypad 7 with Num Lock", "\x1bOw", kNothingHeld, 0x4737},
        ConsoleCase{"keypad 7 without Num Lock is Home", "\x1bOw", kNumLockOff, 0x4700},
        ConsoleCase{"keypad 8 without Num Lock is Up", "\x1bOx", kNumLockOff, 0x4800},
        ConsoleCase{"keypad 0 without Num Lock is Ins", "\x1bOp", kNumLockOff, 0x5200},
        ConsoleCase{"keypad , without Num Lock is Del", "\x1bOn", kNumLockOff, 0x5300},
        ConsoleCase{"keypad / is no F-key without Num Lock", "\x1bOQ", kNumLockOff, 0x352F},
        ConsoleCase{"Ctrl with keypad /", "\x1bOQ", kCtrlHeld, 0x9500},
        ConsoleCase{"keypad - when the state cannot be read", "\x1bOS", std::nullopt, 0x4A2D},
        ConsoleCase{"F11", "\x1b[23~", kNothingHeld, 0x8500},
        ConsoleCase{"Shift-F1 has the bytes of F11", "\x1b[23~", kShiftHeld, 0x5400},
        ConsoleCase{"Shift-F2 has the bytes of F12", "\x1b[24~", kShiftHeld, 0x5500},
        ConsoleCase{"Ctrl-F11", "\x1b[23~", kCtrlHeld, 0x8900},
        ConsoleCase{"F11 when the state cannot be read", "\x1b[23~", std::nullopt, 0x8500},
        ConsoleCase{"Shift-F3 has bytes of its own", "\x1b[25~", kShiftHeld, 0x5600},
        ConsoleCase{"Shift-F8", "\x1b[32~", kShiftHeld, 0x5B00},
        ConsoleCase{"F1", "\x1b[[A", kNothingHeld, 0x3B00},
        ConsoleCase{"Ctrl-F1 has the bytes of F1", "\x1b[[A", kCtrlHeld, 0x5E00},
        ConsoleCase{"Ctrl-F10", "\x1b[21~", kCtrlHeld, 0x6700},
        ConsoleCase{"Ctrl-Up has the bytes of Up", "\x1b[A", kCtrlHeld, 0x8D00},
        ConsoleCase{"Alt-Up", "\x1b[A", kAltHeld, 0x9800},
        ConsoleCase{"Ctrl-PgUp", "\x1b[5~", kCtrlHeld, 0x8400},
        ConsoleCase{"Shift-Ins", "\x1b[2~", kShiftHeld, 0x0500},
        ConsoleCase{"Shift-Tab has the byte of Tab", "\t", kShiftHeld, 0x0F00},
        ConsoleCase{"Ctrl-Enter", "\r", kCtrlHeld, 0x1C0A}));

TEST(KeyDecoderTest, ElsewhereTheConsoleKeypadBytesStayFKeys) {
  EXPECT_EQ(Decode("\x1bOQ\x1bOR\x1bOS"), (Keys{0x3C00, 0x3D00, 0x3E00}));
}

TEST(KeyDecoderTest, HeldKeysDoNotChangeTypedCharacters) {
  KeyDecoder decoder;
  decoder.UseLinuxConsole([] { return std::optional<ConsoleKeys>(kCtrlHeld); });
  decoder.Feed("a\x1bx", 1000);
  EXPECT_EQ(TakeAll(decoder), (Keys{0x1E61, 0x2D00}));
}

}  // namespace
}  // namespace zifra::platform::host
