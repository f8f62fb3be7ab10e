/*
 * Checks how KeyDecoder turns terminal bytes into BIOS key codes. Tables of SequenceCase list
 * single keys as various terminals send them; the tests after them feed bytes at chosen times,
 * since the meaning of an Esc depends on what follows and how soon. Time enters only as the
 * numbers given to Feed and Tick, so no test sleeps. Further groups cover reports that must not
 * become keys, broken input, random bytes, and the Linux console, where a callback supplies the
 * shift state that the bytes lack.
 */
#include "platform/host/keyboard/decoder.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/host/keyboard/decoded_keys.h"

namespace zifra::platform::host {
namespace {

// One byte sequence and the key it must give. Later tests also build one with code 0 just to print
// bytes readably in a failure message.
struct SequenceCase {
  const char* terminal;
  std::string bytes;
  // Scan code in the high byte, character in the low one: 0x1E61 is scan code 0x1E with a (0x61).
  // Keys without a character, such as Up at 0x4800, have 0 in the low byte.
  std::uint16_t code;
};

// Spells out Esc and other unprintable bytes, both for GoogleTest's parameter names and for the
// messages streamed by the tests below.
std::ostream& operator<<(std::ostream& out, const SequenceCase& c) {
  out << c.terminal << " ";
  for (char ch : c.bytes) {
    if (ch == '\x1b') {
      out << "ESC";
    } else if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7F) {
      // The mask undoes sign extension: where char is signed, 0xC3 widens to 0xFFFFFFC3 and is cut
      // back to c3. std::dec is needed because std::hex would stay set on the stream.
      out << "\\x" << std::hex << (static_cast<unsigned>(ch) & 0xFF) << std::dec;
    } else {
      out << ch;
    }
  }
  return out;
}

class KeySequenceTest : public ::testing::TestWithParam<SequenceCase> {};

// Comparing with a list of one key also fails when the right key comes with extra ones, for
// example from a sequence's unread tail.
TEST_P(KeySequenceTest, GivesTheBiosCode) {
  EXPECT_EQ(Decode(GetParam().bytes), Keys{GetParam().code}) << GetParam();
}

// The number after the semicolon is 1 plus the modifiers: 1 for Shift, 2 for Alt, 4 for Ctrl, 8
// for Meta. So 5 is Ctrl, and 6 is Shift with Ctrl, where Ctrl decides the code (0x7400, as for
// Ctrl-Right); 9 is Meta, which counts as Alt. Shift-Up has no code of its own and stays 0x4800.
// Alt keys arrive as Esc and the character, and upper and lower case give the same code. Literals
// such as Esc and a are split because \x1ba would be read as one hex escape.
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

// Find and Select stand where Home and End are expected. F1 to F4 have two spellings, Esc O with a
// letter and a number with ~, and both must give the same code.
INSTANTIATE_TEST_SUITE_P(
    Vt220, KeySequenceTest,
    ::testing::Values(SequenceCase{"VT220 Find", "\x1b[1~", 0x4700},
                      SequenceCase{"VT220 Select", "\x1b[4~", 0x4F00},
                      SequenceCase{"VT220 PF1", "\x1bOP", 0x3B00},
                      SequenceCase{"VT220 F6", "\x1b[17~", 0x4000},
                      SequenceCase{"xterm with VT220 keys F1", "\x1b[11~", 0x3B00},
                      SequenceCase{"xterm with VT220 keys F4", "\x1b[14~", 0x3E00}));

// Here the last byte carries the modifier: ~ for none, $ for Shift, ^ for Ctrl, @ for both, with
// Ctrl deciding the code again. Shift-F3 to Shift-F10 have numbers of their own instead, with
// gaps: 25 is F3 but 28 is F5. Shifted arrows use small letters after Esc [, Ctrl arrows small
// letters after Esc O, and Alt puts one more Esc in front of the whole sequence.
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

// F1 to F5 come as Esc [ [ and a letter, so the second [ must not be taken as the end of the
// sequence. These cases rely on the bytes alone; ConsoleKeyTest below adds the shift state.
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

// Characters outside ASCII get their code page 437 byte: ß is 0xE1, ü is 0x81. The scan code is
// the key's place on the German layout, so z has 0x15 and y 0x2C. A character the layout lacks,
// such as é, has scan code 0. That also keeps ☺, which is 0x01 in the code page, apart from Ctrl-A
// at 0x1E01. Ctrl-Space needs the std::string constructor, because a string made from a literal
// would end before its zero byte.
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

TEST(KeyDecoderTest, LoneEscIsTheEscKeyAfterExactlyItsTimeout) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 100);
  // 100 + 25: the default wait for a lone Esc is 25 ms.
  EXPECT_EQ(decoder.Deadline(), 125);
  decoder.Tick(124);
  EXPECT_FALSE(decoder.HasInput());
  // The deadline itself already counts as expired; a millisecond earlier did not.
  decoder.Tick(125);
  EXPECT_EQ(TakeAll(decoder), Keys{0x011B});
  // With nothing pending there is no deadline, so a caller knows it need not wake up for the
  // decoder.
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
}

TEST(KeyDecoderTest, EscDelayChangesTheTimeout) {
  // The second argument replaces the default wait for a lone Esc, in milliseconds.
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
  // 24 ms after the Esc is still inside its 25 ms, so both bytes make one Alt-x.
  decoder.Feed("x", 24);
  EXPECT_EQ(TakeAll(decoder), Keys{0x2D00});
  decoder.Feed("\x1b", 100);
  // No tick comes between the two reads: Feed itself must first settle what has expired by its own
  // time. The Esc ran out at 100 + 25 = 125, so it is given as a key before the x is looked at.
  decoder.Feed("x", 125);
  EXPECT_EQ(TakeAll(decoder), (Keys{0x011B, 0x2D78}));
}

TEST(KeyDecoderTest, SequenceSplitAcrossReadsStillDecodes) {
  KeyDecoder decoder;
  // Each read continues the sequence where the last one stopped, even in the middle of its
  // numbers.
  decoder.Feed("\x1b[", 0);
  decoder.Feed("1;5", 10);
  decoder.Feed("A", 20);
  EXPECT_EQ(TakeAll(decoder), Keys{0x8D00});
}

TEST(KeyDecoderTest, TwoEscapesAloneAreTwoEscKeys) {
  // A second Esc may be the start of an Alt sequence, as in rxvt's Esc Esc [ A, so the decoder has
  // to wait before it can call either one a key.
  EXPECT_EQ(Decode("\x1b\x1b"), (Keys{0x011B, 0x011B}));
  EXPECT_EQ(Decode("\x1b\x1b\x1b"), (Keys{0x011B, 0x011B, 0x011B}));
  // The second Esc belongs to the x: Esc, then Alt-x, and not two Escs and a plain x.
  EXPECT_EQ(Decode("\x1b\x1bx"), (Keys{0x011B, 0x2D00}));
}

TEST(KeyDecoderTest, EscWithOAndNothingMoreIsAltO) {
  // Esc O also introduces sequences such as Esc O P for F1, so Alt-O can be told only once the
  // time is up. Contrast Esc [ [ below, which gives nothing when it stays unfinished.
  EXPECT_EQ(Decode("\x1bO"), Keys{0x1800});
}

TEST(KeyDecoderTest, UnknownAndBrokenSequencesAreDroppedWithoutHarm) {
  // Every line up to the next comment ends in a letter that must survive: the decoder has to find
  // the end of a sequence it does not know, neither stopping early, which would type its tail, nor
  // running on over the letter.
  EXPECT_EQ(Decode("\x1b[99~a"), Keys{0x1E61});
  EXPECT_EQ(Decode("\x1b[1;5Xa"), Keys{0x1E61});
  EXPECT_EQ(Decode("\x1b[?1;2ca"), Keys{0x1E61});
  EXPECT_EQ(Decode("\x1b[<0;3Ma"), Keys{0x1E61});
  // A hundred digits are more than any key uses; the decoder must still skip to the ~ and then
  // take the b.
  EXPECT_EQ(Decode("\x1b[" + std::string(100, '1') + "~b"), Keys{0x3062});
  EXPECT_EQ(Decode("\x1b[1 qa"), Keys{0x1E61});
  EXPECT_EQ(Decode("\x1b[[Za"), Keys{0x1E61});
  // A control byte breaks a sequence off and counts as a key; an Esc starts a new one.
  EXPECT_EQ(Decode("\x1b[12\x03"), Keys{0x2E03});
  // The unfinished Esc [ 1 ; is forgotten and its number must not carry over, so Esc [ B is a
  // plain Down.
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
  // The loop includes pause_ms itself, so the timeouts due at the moment of the second read are
  // applied before that read.
  for (int ms = 0; ms <= pause_ms; ++ms) decoder.Tick(1000 + ms);
  decoder.Feed(bytes.substr(at), 1000 + pause_ms);
  decoder.Tick(1000 + pause_ms + 1000);
  return TakeAll(decoder);
}

// Longer than a lone Esc waits, shorter than the rest of a sequence may take.
constexpr int kSlowLinkMs = 100;

// The splits start at 2 to keep the introducer whole: after a split at 1 the Esc would stand alone
// for 100 ms, longer than its 25, and rightly become the Esc key.
TEST(KeyDecoderTest, UnaskedReportsAreDroppedWholeInOneReadOrSplitAnywhere) {
  for (const std::string& report : kReports) {
    EXPECT_EQ(Decode(report + "a"), Keys{0x1E61}) << SequenceCase{"one read", report, 0};
    for (std::size_t at = 2; at < report.size(); ++at) {
      // A tail read as fresh input would type its characters, so a lone a proves that the decoder
      // still knew it was inside the report.
      EXPECT_EQ(DecodeSplit(report + "a", at, kSlowLinkMs), Keys{0x1E61})
          << SequenceCase{"split", report.substr(0, at) + "|" + report.substr(at), 0};
    }
  }
}

// Reports one after the other, each split with a pause: the rest of one and the start of the
// next may come in one read.
TEST(KeyDecoderTest, SplitReportsInARowAreDropped) {
  for (const std::string& report : kReports) {
    // One decoder serves all splits of a report, so anything left over from one round would spoil
    // the next.
    KeyDecoder decoder;
    std::int64_t now = 1000;
    for (std::size_t at = 2; at < report.size(); ++at) {
      decoder.Feed(report.substr(0, at), now);
      now += kSlowLinkMs;
      // The rest of the first report and the first at + 1 bytes of the second in one read. At the
      // last split the second report is whole here, and the read below holds just the a.
      decoder.Feed(report.substr(at) + report.substr(0, at + 1), now);
      now += kSlowLinkMs;
      decoder.Feed(report.substr(at + 1) + "a", now);
    }
    decoder.Tick(now + 1000);
    // Each round sends two reports and one a, and at runs from 2 to size - 1, which makes size - 2
    // rounds. Esc [ 1 space q has 5 bytes and so must give exactly 3 keys.
    EXPECT_EQ(TakeAll(decoder), Keys(report.size() - 2, 0x1E61)) << SequenceCase{"row", report, 0};
  }
}

// The counterpart of the dropped reports: a real key's sequence must survive the same slow splits.
// In the kitty case 97 is the code point of a and 5 stands for Ctrl, which gives 0x1E01.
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
    // With two Escs in front the first split is after the third byte. Cut after the second, they
    // would be two Escs alone, which become two Esc keys during the pause.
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
  // 300 ms is far beyond the wait of a lone Esc, but a sequence already begun has the longer
  // timeout. If it had been given up, 1;2u would come out as typed characters.
  decoder.Feed("1;2u", 300);
  EXPECT_EQ(TakeAll(decoder), Keys{});
  EXPECT_TRUE(decoder.SpeaksKitty());
}

TEST(KeyDecoderTest, ABegunSequenceIsDroppedAfterItsLongerTimeoutALoneEscKeepsEscDelay) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[1;5", 100);
  // Once a [ has followed the Esc, the wait is kSequenceTimeoutMs, counted from the read.
  EXPECT_EQ(decoder.Deadline(), 100 + KeyDecoder::kSequenceTimeoutMs);
  decoder.Tick(100 + KeyDecoder::kSequenceTimeoutMs - 1);
  // The last millisecond in which the sequence can still be finished; together with the modifier 5
  // the A gives Ctrl-Up.
  decoder.Feed("A", 100 + KeyDecoder::kSequenceTimeoutMs - 1);
  EXPECT_EQ(TakeAll(decoder), Keys{0x8D00});
  // An unfinished string is given up after the same time as an unfinished key sequence, and its
  // text must not be typed then.
  decoder.Feed("\x1b]11;rgb:00", 1000);
  decoder.Tick(1000 + KeyDecoder::kSequenceTimeoutMs);
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
  EXPECT_EQ(TakeAll(decoder), Keys{});
  decoder.Feed("\x1b", 2000);
  // The long timeouts before must leave no trace: an Esc by itself is back to the short wait.
  EXPECT_EQ(decoder.Deadline(), 2000 + KeyDecoder::kDefaultEscapeTimeoutMs);
}

TEST(KeyDecoderTest, EscWithAStringIntroducerAloneIsAltWithThatKey) {
  // Shift does not change an Alt code, so P, which also introduces a DCS string, must end up as
  // the same key as p.
  EXPECT_EQ(Decode("\x1bP"), Decode("\x1bp"));
  EXPECT_EQ(Decode("\x1b]"), Keys{0x8000}) << "] is AltGr-9 on the German layout";
  // Only the Esc next to the P joins it: the first is the Esc key, the rest Alt-P, 0x1900.
  EXPECT_EQ(Decode("\x1b\x1bP"), (Keys{0x011B, 0x1900}));
}

// Alt-], Alt-Shift-X and Alt-Shift-P send a string's introducer; the keys a person types after
// it, each in a read of its own after a pause, are keys all the same, whether more follow or not.
TEST(KeyDecoderTest, KeysTypedAfterAStringIntroducerAreKeys) {
  // The list mixes plain characters, a cursor key, an Alt key and a UTF-8 letter. It also holds
  // Esc ] itself, so the keys after that entry meet an introducer for the second time.
  const std::vector<std::string> typed = {"a", "\x1b[A", "b", "\x1bx", "\x1b]", "\xc3\xa4", "c"};
  for (const char* pair : {"\x1b]", "\x1bX", "\x1bP"}) {
    for (int pause_ms : {100, 150, 200, 300}) {
      // Typing stops after each possible number of keys, because an introducer with one key after
      // it is settled differently in time from one with many.
      for (std::size_t count = 1; count <= typed.size(); ++count) {
        KeyDecoder decoder;
        std::int64_t now = 1000;
        decoder.Feed(pair, now);
        // The expected list is built by decoding the introducer and each key separately, so the
        // test demands that typing them in a row changes nothing.
        Keys expected = Decode(pair);
        for (std::size_t i = 0; i < count; ++i) {
          // Ticks every millisecond up to the time of the read, as a program woken at each
          // deadline would do. After the loop now is the moment the key arrives.
          for (int ms = 0; ms < pause_ms; ++ms) decoder.Tick(++now);
          decoder.Feed(typed[i], now);
          Keys key = Decode(typed[i]);
          expected.insert(expected.end(), key.begin(), key.end());
        }
        // Lets the last key finish when it is still held back, as an introducer at the end of the
        // list is.
        decoder.Tick(now + 1000);
        EXPECT_EQ(TakeAll(decoder), expected) << SequenceCase{"typed", pair, 0} << " then " << count
                                              << " keys " << pause_ms << " ms apart";
      }
    }
  }
}

// What was given late is decoded afresh, and a key typed after it comes at once.
TEST(KeyDecoderTest, AKeyAfterKeysGivenLateComesAtOnce) {
  KeyDecoder decoder;
  decoder.Feed("\x1b]", 1000);
  // 150 ms after the introducer, three more things come in a single read: a, a second Esc ] with a
  // b, and Esc x.
  decoder.Feed("a\x1b]b\x1bx", 1150);
  decoder.Tick(1200);
  // There is no key for the second Esc ] or its b: coming together in one read they are a string,
  // and Esc x breaks it off and counts as Alt-x.
  EXPECT_EQ(TakeAll(decoder), (Keys{0x8000, 0x1E61, 0x2D00}));
  decoder.Feed("c", 1400);
  // No tick has run since the c was fed. If the decoder still held input back as a possible
  // string, the list would be empty here.
  EXPECT_EQ(TakeAll(decoder), Decode("c"));
}

// An Esc in a string that is no terminator breaks it off; what it begins counts.
TEST(KeyDecoderTest, AStringBrokenOffByAKeyGivesThatKey) {
  // Esc followed by [ cannot be the terminator Esc \, so the colour answer is dropped and Up comes
  // out.
  EXPECT_EQ(Decode("\x1b]11;rgb:0\x1b[A"), Keys{0x4800});
  // The doubled Esc gives neither an Esc key nor Alt with the backslash; the a alone remains.
  EXPECT_EQ(Decode("\x1bP>|\x1b\x1b\\a"), Keys{0x1E61});
}

// Numbers no key has, however many digits, break the sequence; the key after it still counts.
TEST(KeyDecoderTest, SequencesWithAbsurdNumbersAreDroppedAsBroken) {
  // The numbers stand in each place a sequence can carry one: key, modifier, after a colon, and
  // after Esc O. Several do not fit 32 bits, such as 2147483648, one more than the largest signed
  // value, so a decoder that added up digits without a limit would overflow.
  const std::string kAbsurd[] = {
      "\x1b[1234567890~",     "\x1b[2147483648~",    "\x1b[1;1234567890A",
      "\x1b[99999999999;5A",  "\x1b[1048576~",       "\x1bO1234567890P",
      "\x1bO1;99999999999Q",  "\x1b[9999999999u",    "\x1b[97;9999999999u",
      "\x1b[1;1234567890:3u", "\x1b[97:9999999999u", "\x1b[1;" + std::string(46, '9') + "B",
  };
  for (const std::string& sequence : kAbsurd) {
    EXPECT_EQ(Decode(sequence + "a"), Keys{0x1E61}) << SequenceCase{"absurd", sequence, 0};
    KeyDecoder kitty;
    // The answer Esc [ ? 0 u switches the kitty protocol on first, so that the same sequences are
    // also tried in that state.
    kitty.Feed("\x1b[?0u" + sequence + "a", 1000);
    kitty.Tick(2000);
    EXPECT_EQ(TakeAll(kitty), Keys{0x1E61}) << SequenceCase{"kitty on", sequence, 0};
  }
  // The largest number a sequence may carry still decodes.
  EXPECT_EQ(Decode("\x1b[0000000000001;5A"), Keys{0x8D00});
}

TEST(KeyDecoderTest, InvalidUtf8IsDropped) {
  // 0xFF occurs nowhere in valid UTF-8, and the next line has continuation bytes without a lead
  // byte.
  EXPECT_EQ(Decode("\xff"), Keys{});
  EXPECT_EQ(Decode("\x80\xbf"), Keys{});
  // 0xC3 wants a continuation byte. When an a comes instead, just the lead byte is dropped and the
  // a is still typed.
  EXPECT_EQ(Decode("\xc3"
                   "a"),
            Keys{0x1E61});
  EXPECT_EQ(Decode("\xc3\x28"), Keys{0x0928});    // ( is Shift-8 on the German layout
  EXPECT_EQ(Decode("\xc0\xaf"), Keys{});          // overlong /
  EXPECT_EQ(Decode("\xe0\x80\xaf"), Keys{});      // overlong /
  EXPECT_EQ(Decode("\xed\xa0\x80"), Keys{});      // surrogate
  EXPECT_EQ(Decode("\xf4\x90\x80\x80"), Keys{});  // beyond U+10FFFF
  EXPECT_EQ(Decode("\xe2\x82"), Keys{});          // unfinished
  // Two of three bytes of a character, then an Esc: the character is abandoned and the sequence
  // decodes as usual.
  EXPECT_EQ(Decode("\xe2\x82\x1b[A"), Keys{0x4800});
}

TEST(KeyDecoderTest, RandomBytesNeverBreakTheDecoder) {
  // A fixed seed gives the same bytes on every run, since the standard defines the output of
  // mt19937, so a failure can be repeated.
  std::mt19937 random(2024);
  KeyDecoder decoder;
  std::int64_t now = 0;
  // Bytes that begin, continue or end sequences and UTF-8 characters. Half of the bytes are drawn
  // from here, because purely random ones would seldom get deep into a sequence.
  std::string interesting =
      "\x1b[O;:?u0123456789~$^@ABCDEFHPQRSZabcdjkmnopqy\x7f\r\t\xc3\xe2\xf0\x80\xbf";
  for (int round = 0; round < 20000; ++round) {
    std::string bytes;
    // 0 to 7 bytes, so empty reads are tried as well.
    auto length = random() % 8;
    for (unsigned i = 0; i < length; ++i) {
      bytes +=
          random() % 2 ? interesting[random() % interesting.size()] : static_cast<char>(random());
    }
    // Steps of 0 to 39 ms fall on both sides of the 25 ms wait for Esc.
    now += static_cast<std::int64_t>(random() % 40);
    decoder.Feed(bytes, now);
    // The tick may run up to 39 ms ahead of now, so the next read can carry an earlier time than
    // the last tick. The decoder has to bear that too.
    if (random() % 4 == 0) decoder.Tick(now + static_cast<std::int64_t>(random() % 40));
    while (decoder.HasInput()) {
      InputEvent event = decoder.TakeInput();
      // A key code of 0 would be an event without a key; mouse events are exempt.
      ASSERT_TRUE(event.mouse || event.key != 0);
    }
  }
  decoder.Tick(now + 1000);
  TakeAll(decoder);
  // Whatever state the random bytes led to, a second without input must bring the decoder back to
  // where Up is simply Up.
  decoder.Feed("\x1b[A", now + 2000);
  EXPECT_EQ(TakeAll(decoder), Keys{0x4800});
}

// The Linux console: its keypad in application mode, and the keys whose bytes its keymap shares
// with others told apart by the shift state the console reports as they are decoded.
struct ConsoleCase {
  const char* what;
  std::string bytes;
  // What the callback returns; nullopt stands for a console whose state cannot be read.
  std::optional<ConsoleKeys> state;
  std::uint16_t code;
};

// Num Lock is on in this and the three states below, so the keypad gives digits unless a case says
// otherwise.
constexpr ConsoleKeys kNothingHeld{.held = {}, .num_lock = true};
constexpr ConsoleKeys kShiftHeld{.held = {.shift = true}, .num_lock = true};
constexpr ConsoleKeys kCtrlHeld{.held = {.ctrl = true}, .num_lock = true};
constexpr ConsoleKeys kAltHeld{.held = {.alt = true}, .num_lock = true};
constexpr ConsoleKeys kNumLockOff{.held = {}, .num_lock = false};

class ConsoleKeyTest : public ::testing::TestWithParam<ConsoleCase> {};

// Feeds the bytes with the console mode on and a callback that reports the case's state, then lets
// every timeout pass.
TEST_P(ConsoleKeyTest, GivesTheBiosCode) {
  const ConsoleCase& c = GetParam();
  KeyDecoder decoder;
  // Counts the calls, so that a code which happens to be right without the state being read still
  // fails the test.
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

// Esc O Q, R and S are F2 to F4 on other terminals but keypad /, * and - here. Num Lock turns the
// digits into cursor keys and leaves / alone. Esc [ 23 ~ is F11, with Shift held Shift-F1 and with
// Ctrl Ctrl-F11, so the state is what picks between 0x8500, 0x5400 and 0x8900. Esc [ 25 ~ already
// means Shift-F3, and the held Shift must not be applied to it again. When the state cannot be
// read, the two cases give the same code as with nothing held.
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
  // The bytes that give keypad /, * and - in the table above; without UseLinuxConsole they keep
  // their usual meaning, F2 to F4.
  EXPECT_EQ(Decode("\x1bOQ\x1bOR\x1bOS"), (Keys{0x3C00, 0x3D00, 0x3E00}));
}

TEST(KeyDecoderTest, HeldKeysDoNotChangeTypedCharacters) {
  KeyDecoder decoder;
  // Reports Ctrl as held at every call. The a must not become Ctrl-A (0x1E01), nor Alt-x change
  // its code: the bytes of a character already reflect the modifiers. Tab and Enter in the table
  // above are the exception, as their bytes look the same either way.
  decoder.UseLinuxConsole([] { return std::optional<ConsoleKeys>(kCtrlHeld); });
  decoder.Feed("a\x1bx", 1000);
  EXPECT_EQ(TakeAll(decoder), (Keys{0x1E61, 0x2D00}));
}

}  // namespace
}  // namespace zifra::platform::host
