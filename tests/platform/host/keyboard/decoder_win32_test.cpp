// Windows Terminal's win32-input-mode through the key decoder, from the published form of its
// reports: "CSI Vk ; Sc ; Uc ; Kd ; Cs ; Rc _". The cases are typed on the German layout with
// Num Lock on (control key state 20h) unless they say otherwise.
#include "platform/host/keyboard/decoder_win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/keyboard/decoded_keys.h"
#include "platform/host/keyboard/decoder.h"

namespace zifra::platform::host {
namespace {

// Bits of the Cs field. They are joined with | and sent in decimal: kNum | kShift is 30h and
// appears as 48. kShift is one bit for both Shift keys, so only the scan code can tell left from
// right.
constexpr unsigned kNum = 0x20, kShift = 0x10, kCaps = 0x80, kScroll = 0x40, kGrey = 0x100;
constexpr unsigned kLeftCtrl = 0x08, kRightCtrl = 0x04, kLeftAlt = 0x02, kRightAlt = 0x01;
// AltGr as Windows reports it: the right Alt key with a left Ctrl.
constexpr unsigned kAltGr = kRightAlt | kLeftCtrl;

// Writes the six fields in decimal: Report('A', 0x1E, 'a', true, kNum) gives ESC
// [65;30;97;1;32;1_. The character is a UTF-16 unit passed as a number, so ä goes in as 228 and
// not as UTF-8 bytes.
std::string Report(unsigned vk, unsigned scan, unsigned character, bool down, unsigned state,
                   unsigned repeat = 1) {
  return "\x1b[" + std::to_string(vk) + ";" + std::to_string(scan) + ";" +
         std::to_string(character) + ";" + (down ? "1" : "0") + ";" + std::to_string(state) + ";" +
         std::to_string(repeat) + "_";
}

// A key pressed and released.
std::string Stroke(unsigned vk, unsigned scan, unsigned character, unsigned state) {
  return Report(vk, scan, character, true, state) + Report(vk, scan, character, false, state);
}

std::string Down(unsigned vk, unsigned scan, unsigned state) {
  return Report(vk, scan, 0, true, state);
}

std::string Up(unsigned vk, unsigned scan, unsigned state) {
  return Report(vk, scan, 0, false, state);
}

// The modifier keys by virtual key and scan code.
const std::string kLeftShiftDown = Down(16, 0x2A, kNum | kShift);
// The state of a release is the one after it, so the Shift bit is already gone; with the other
// Shift still down it would stay set.
const std::string kLeftShiftUp = Up(16, 0x2A, kNum);
const std::string kRightShiftDown = Down(16, 0x36, kNum | kShift);
const std::string kLeftCtrlDown = Down(17, 0x1D, kNum | kLeftCtrl);
// Right Ctrl shares virtual key 17 and scan code 1Dh with the left one. On its release, when its
// state bit is gone, only the enhanced-key flag tells them apart.
const std::string kRightCtrlDown = Down(17, 0x1D, kNum | kRightCtrl | kGrey);
const std::string kLeftAltDown = Down(18, 0x38, kNum | kLeftAlt);
// One key, two presses: the left Ctrl comes first and looks like a real one. Only the second
// report, with the right Alt bit, shows that the Ctrl belongs to AltGr.
const std::string kAltGrDown =
    Down(17, 0x1D, kNum | kLeftCtrl) + Down(18, 0x38, kNum | kAltGr | kGrey);
const std::string kAltGrUp = Up(18, 0x38, kNum | kLeftCtrl | kGrey) + Up(17, 0x1D, kNum);

using Win32Case = StatusCase;

// A case gives its name, the bytes to feed, the expected key words in order and the first status
// byte; a fifth value is the second status byte. A key word has the scan code in its high byte and
// the code page 437 character, or 0, in its low byte.
class Win32ReportTest : public ::testing::TestWithParam<Win32Case> {};

TEST_P(Win32ReportTest, GivesTheBiosCodesAndStatusBytes) {
  KeyDecoder decoder;
  decoder.Feed(GetParam().bytes, 0);
  EXPECT_TRUE(decoder.SpeaksWin32());
  ExpectDecoded(decoder, GetParam(), "in one read");
}

// Split after each byte in turn, the rest a little later; and each byte a read of its own.
TEST_P(Win32ReportTest, GivesTheSameSplitAnywhere) {
  const std::string& bytes = GetParam().bytes;
  // Neither part is ever empty. Each split needs a new decoder, because held keys, the Insert
  // state and queued keys would carry over to the next round.
  for (std::size_t at = 1; at < bytes.size(); ++at) {
    KeyDecoder decoder;
    // A split after the first byte leaves a bare Esc, which would become the Esc key after 25 ms;
    // the rest comes after 10 ms, inside that wait.
    decoder.Feed(bytes.substr(0, at), 0);
    decoder.Feed(bytes.substr(at), 10);
    ExpectDecoded(decoder, GetParam(), "split after byte " + std::to_string(at));
  }
  KeyDecoder decoder;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    decoder.Feed(bytes.substr(at, 1), 0);
  }
  ExpectDecoded(decoder, GetParam(), "byte by byte");
}

// The reported character is turned into code page 437: ä comes as E4h and gives 84h, with scan
// code 28h 2884h. The high byte follows the reported scan code, so z is 157Ah or 2C7Ah depending
// on the key. Caps Lock is taken from the state (20h + 40h = 60h), but the Shift bit alone sets no
// Shift flag: Y expects 20h, Shift-a after a reported Shift press 22h.
INSTANTIATE_TEST_SUITE_P(
    Letters, Win32ReportTest,
    ::testing::Values(
        Win32Case{"a", Stroke('A', 0x1E, 'a', kNum), {0x1E61}, 0x20},
        Win32Case{
            "Shift-a", kLeftShiftDown + Stroke('A', 0x1E, 'A', kNum | kShift), {0x1E41}, 0x22},
        Win32Case{"Shift-a, Shift released",
                  kLeftShiftDown + Stroke('A', 0x1E, 'A', kNum | kShift) + kLeftShiftUp,
                  {0x1E41},
                  0x20},
        Win32Case{"Caps Lock, a", Stroke('A', 0x1E, 'A', kNum | kCaps), {0x1E41}, 0x60},
        Win32Case{
            "Caps Lock, Shift-a", Stroke('A', 0x1E, 'a', kNum | kCaps | kShift), {0x1E61}, 0x60},
        Win32Case{"German z", Stroke('Z', 0x15, 'z', kNum), {0x157A}, 0x20},
        Win32Case{"German Y", Stroke('Y', 0x2C, 'Y', kNum | kShift), {0x2C59}, 0x20},
        Win32Case{"US layout of Windows: z on the key of German y",
                  Stroke('Z', 0x2C, 'z', kNum),
                  {0x2C7A},
                  0x20},
        Win32Case{"German ä", Stroke(0xDE, 0x28, u'ä', kNum), {0x2884}, 0x20},
        Win32Case{"German Ä", Stroke(0xDE, 0x28, u'Ä', kNum | kShift), {0x288E}, 0x20},
        Win32Case{"German ö", Stroke(0xC0, 0x27, u'ö', kNum), {0x2794}, 0x20},
        Win32Case{
            "German Ü with Caps Lock", Stroke(0xBA, 0x1A, u'Ü', kNum | kCaps), {0x1A9A}, 0x60},
        Win32Case{"German ß", Stroke(0xDB, 0x0C, u'ß', kNum), {0x0CE1}, 0x20},
        Win32Case{"German -", Stroke(0xBD, 0x35, '-', kNum), {0x352D}, 0x20},
        Win32Case{"German # key", Stroke(0xBF, 0x2B, '#', kNum), {0x2B23}, 0x20},
        Win32Case{"< on the 102nd key", Stroke(0xE2, 0x56, '<', kNum), {0x563C}, 0x20},
        Win32Case{"> on the 102nd key", Stroke(0xE2, 0x56, '>', kNum | kShift), {0x563E}, 0x20},
        Win32Case{"a dead key gives nothing yet", Stroke(0xDC, 0x29, 0, kNum), {}, 0x20},
        Win32Case{"é, no key of the layout", Stroke(0, 0x12, u'é', kNum), {0x1282}, 0x20},
        Win32Case{"€, no code page 437 character",
                  Stroke('E', 0x12, u'€', kNum | kAltGr),
                  {},
                  0x28,
                  0x18}));

// The left Ctrl that comes with the right Alt is left out of the status: 28h is Num Lock 20h + Alt
// 08h. Left Ctrl with left Alt shows both, 2Ch. In either pair a code page 437 character wins, so
// Q with @ gives 1040h, while AltGr-a with character 0 falls back to Alt-a, 1E00h. With Alt alone
// the character is ignored: Alt-1 reports '1' but gives 7800h.
INSTANTIATE_TEST_SUITE_P(
    AltGrCtrlAlt, Win32ReportTest,
    ::testing::Values(
        Win32Case{"AltGr held", kAltGrDown, {}, 0x28, 0x18},
        Win32Case{"AltGr-q gives @",
                  kAltGrDown + Stroke('Q', 0x10, '@', kNum | kAltGr),
                  {0x1040},
                  0x28,
                  0x18},
        Win32Case{"AltGr-ß gives \\",
                  kAltGrDown + Stroke(0xDB, 0x0C, '\\', kNum | kAltGr),
                  {0x0C5C},
                  0x28,
                  0x18},
        Win32Case{"AltGr-< gives | on the 102nd key",
                  kAltGrDown + Stroke(0xE2, 0x56, '|', kNum | kAltGr),
                  {0x567C},
                  0x28,
                  0x18},
        Win32Case{"AltGr-a, no character: Alt-a",
                  kAltGrDown + Stroke('A', 0x1E, 0, kNum | kAltGr),
                  {0x1E00},
                  0x28,
                  0x18},
        Win32Case{"AltGr-F1 is Alt-F1",
                  kAltGrDown + Stroke(0x70, 0x3B, 0, kNum | kAltGr),
                  {0x6800},
                  0x28,
                  0x18},
        Win32Case{"AltGr pressed and released", kAltGrDown + kAltGrUp, {}, 0x20},
        Win32Case{
            "Ctrl with Alt, which Windows takes for AltGr",
            kLeftCtrlDown + kLeftAltDown + Stroke('Q', 0x10, '@', kNum | kLeftCtrl | kLeftAlt),
            {0x1040},
            0x2C},
        Win32Case{"Ctrl-c", kLeftCtrlDown + Stroke('C', 0x2E, 3, kNum | kLeftCtrl), {0x2E03}, 0x24},
        Win32Case{
            "Ctrl-z on the German z key", Stroke('Z', 0x15, 26, kNum | kLeftCtrl), {0x151A}, 0x24},
        Win32Case{"Ctrl-2", Stroke('2', 0x03, 0, kNum | kLeftCtrl), {0x0300}, 0x24},
        Win32Case{"Ctrl-1 gives nothing", Stroke('1', 0x02, 0, kNum | kLeftCtrl), {}, 0x24},
        Win32Case{"right Ctrl-c",
                  kRightCtrlDown + Stroke('C', 0x2E, 3, kNum | kRightCtrl),
                  {0x2E03},
                  0x24,
                  0x14},
        Win32Case{"Alt-x", kLeftAltDown + Stroke('X', 0x2D, 'x', kNum | kLeftAlt), {0x2D00}, 0x28},
        Win32Case{"Alt-1", Stroke('1', 0x02, '1', kNum | kLeftAlt), {0x7800}, 0x28},
        Win32Case{"Alt-ß", Stroke(0xDB, 0x0C, u'ß', kNum | kLeftAlt), {0x8200}, 0x28},
        Win32Case{"Alt-Space", Stroke(' ', 0x39, ' ', kNum | kLeftAlt), {0x0200}, 0x28}));

// The reported character is not always passed on: Shift-Tab comes with 9 but gives 0F00h, while
// Ctrl-Enter keeps its 10 as 1C0Ah. Print Screen shares scan code 37h with the keypad *, yet must
// not give 372Ah.
INSTANTIATE_TEST_SUITE_P(
    OtherKeys, Win32ReportTest,
    ::testing::Values(
        Win32Case{"Esc", Stroke(27, 0x01, 27, kNum), {0x011B}, 0x20},
        Win32Case{"Enter", Stroke(13, 0x1C, 13, kNum), {0x1C0D}, 0x20},
        Win32Case{"Ctrl-Enter", Stroke(13, 0x1C, 10, kNum | kLeftCtrl), {0x1C0A}, 0x24},
        Win32Case{"Backspace", Stroke(8, 0x0E, 8, kNum), {0x0E08}, 0x20},
        Win32Case{"Tab", Stroke(9, 0x0F, 9, kNum), {0x0F09}, 0x20},
        Win32Case{"Shift-Tab", Stroke(9, 0x0F, 9, kNum | kShift), {0x0F00}, 0x20},
        Win32Case{"Space", Stroke(' ', 0x39, ' ', kNum), {0x3920}, 0x20},
        Win32Case{"a Windows key gives nothing", Stroke(0x5B, 0x5B, 0, kNum | kGrey), {}, 0x20},
        Win32Case{"Print Screen gives nothing", Stroke(0x2C, 0x37, 0, kNum | kGrey), {}, 0x20}));

// The grey cursor block comes with the enhanced-key flag; the keypad without it, a digit where
// Windows says so by its virtual key.
INSTANTIATE_TEST_SUITE_P(
    CursorBlockAndKeypad, Win32ReportTest,
    ::testing::Values(
        Win32Case{"grey Up", Stroke(0x26, 0x48, 0, kNum | kGrey), {0x4800}, 0x20},
        Win32Case{
            "grey Ctrl-Left", Stroke(0x25, 0x4B, 0, kNum | kLeftCtrl | kGrey), {0x7300}, 0x24},
        Win32Case{"grey Alt-Home", Stroke(0x24, 0x47, 0, kNum | kLeftAlt | kGrey), {0x9700}, 0x28},
        Win32Case{
            "grey Ctrl-PgUp", Stroke(0x21, 0x49, 0, kNum | kLeftCtrl | kGrey), {0x8400}, 0x24},
        Win32Case{"grey End", Stroke(0x23, 0x4F, 0, kNum | kGrey), {0x4F00}, 0x20},
        Win32Case{"grey PgDn", Stroke(0x22, 0x51, 0, kNum | kGrey), {0x5100}, 0x20},
        Win32Case{"grey Ins toggles Insert", Stroke(0x2D, 0x52, 0, kNum | kGrey), {0x5200}, 0xA0},
        Win32Case{"grey Shift-Del", Stroke(0x2E, 0x53, 0, kNum | kShift | kGrey), {0x0700}, 0x20},
        Win32Case{"keypad 8 with Num Lock", Stroke(0x68, 0x48, '8', kNum), {0x4838}, 0x20},
        Win32Case{"keypad 8 without Num Lock is Up", Stroke(0x26, 0x48, 0, 0), {0x4800}, 0x00},
        Win32Case{"keypad 8 with Num Lock and Shift is Up",
                  Stroke(0x26, 0x48, 0, kNum | kShift),
                  {0x4800},
                  0x20},
        Win32Case{"keypad 5 without Num Lock", Stroke(0x0C, 0x4C, 0, 0), {0x4C00}, 0x00},
        Win32Case{"keypad 0 without Num Lock is Ins", Stroke(0x2D, 0x52, 0, 0), {0x5200}, 0x80},
        Win32Case{"keypad , of the German layout", Stroke(0x6E, 0x53, ',', kNum), {0x532C}, 0x20},
        Win32Case{"keypad . of the US layout", Stroke(0x6E, 0x53, '.', kNum), {0x532E}, 0x20},
        Win32Case{"keypad , without Num Lock is Del", Stroke(0x2E, 0x53, 0, 0), {0x5300}, 0x00},
        Win32Case{"keypad Enter", Stroke(13, 0x1C, 13, kNum | kGrey), {0x1C0D}, 0x20},
        Win32Case{
            "Alt with keypad Enter", Stroke(13, 0x1C, 0, kNum | kLeftAlt | kGrey), {0xA600}, 0x28},
        Win32Case{"keypad /", Stroke(0x6F, 0x35, '/', kNum | kGrey), {0x352F}, 0x20},
        Win32Case{
            "Ctrl with keypad /", Stroke(0x6F, 0x35, 0, kNum | kLeftCtrl | kGrey), {0x9500}, 0x24},
        Win32Case{"keypad *", Stroke(0x6A, 0x37, '*', kNum), {0x372A}, 0x20},
        Win32Case{"keypad -", Stroke(0x6D, 0x4A, '-', kNum), {0x4A2D}, 0x20},
        Win32Case{"keypad +", Stroke(0x6B, 0x4E, '+', kNum), {0x4E2B}, 0x20},
        Win32Case{"Alt with 6 and 5 on the keypad gives A without a scan code",
                  kLeftAltDown + Stroke(0x66, 0x4D, 0, kNum | kLeftAlt) +
                      Stroke(0x65, 0x4C, 0, kNum | kLeftAlt) + Report(18, 0x38, 'A', false, kNum),
                  {0x0041},
                  0x20}));

// A Shift press sets the flag of its side by scan code. With both down, the release with 2Ah must
// leave 21h although the state still has the shared Shift bit. A state without that bit clears the
// flags, which makes good a missed release. The locks follow the state and are not toggled, since
// press and release of Caps Lock carry the same bit: all three give 20h + 40h + 10h = 70h.
INSTANTIATE_TEST_SUITE_P(
    ModifiersAndLocks, Win32ReportTest,
    ::testing::Values(
        Win32Case{"left Shift down", kLeftShiftDown, {}, 0x22},
        Win32Case{"right Shift down", kRightShiftDown, {}, 0x21},
        Win32Case{"both Shift, left up",
                  kLeftShiftDown + kRightShiftDown + Up(16, 0x2A, kNum | kShift),
                  {},
                  0x21},
        Win32Case{"left Shift down and up", kLeftShiftDown + kLeftShiftUp, {}, 0x20},
        Win32Case{"a missed Shift release",
                  kLeftShiftDown + Stroke('A', 0x1E, 'a', kNum),
                  {0x1E61},
                  0x20},
        Win32Case{"left Ctrl down", kLeftCtrlDown, {}, 0x24},
        Win32Case{"right Ctrl down", kRightCtrlDown, {}, 0x24, 0x14},
        Win32Case{"both Ctrl, left up",
                  kLeftCtrlDown + Down(17, 0x1D, kNum | kLeftCtrl | kRightCtrl | kGrey) +
                      Up(17, 0x1D, kNum | kRightCtrl),
                  {},
                  0x24,
                  0x14},
        Win32Case{"right Ctrl down and up", kRightCtrlDown + Up(17, 0x1D, kNum | kGrey), {}, 0x20},
        Win32Case{"left Alt down", kLeftAltDown, {}, 0x28},
        Win32Case{"left Alt down and up", kLeftAltDown + Up(18, 0x38, kNum), {}, 0x20},
        Win32Case{
            "right Alt of the US layout", Down(18, 0x38, kNum | kRightAlt | kGrey), {}, 0x28, 0x18},
        Win32Case{"Caps Lock on", Stroke(0x14, 0x3A, 0, kNum | kCaps), {}, 0x60},
        Win32Case{"Caps Lock off",
                  Stroke(0x14, 0x3A, 0, kNum | kCaps) + Stroke(0x14, 0x3A, 0, kNum),
                  {},
                  0x20},
        Win32Case{"Num Lock off", Stroke(0x90, 0x45, 0, kGrey), {}, 0x00},
        Win32Case{"Scroll Lock on", Stroke(0x91, 0x46, 0, kNum | kScroll), {}, 0x30},
        Win32Case{"the locks of any key",
                  Stroke('A', 0x1E, 'A', kNum | kCaps | kScroll),
                  {0x1E41},
                  0x70}));

// The count multiplies a press, but never a release, and 0 counts as 1. Ins must toggle once for
// each repeat, not for each report: a count of 2 turns the Insert bit 80h on and off again,
// leaving 20h, where a single toggle would leave A0h.
INSTANTIATE_TEST_SUITE_P(
    Repeats, Win32ReportTest,
    ::testing::Values(
        Win32Case{"a repeated three times",
                  Report('A', 0x1E, 'a', true, kNum, 3),
                  {0x1E61, 0x1E61, 0x1E61},
                  0x20},
        Win32Case{"a held: presses, one release",
                  Report('A', 0x1E, 'a', true, kNum) + Report('A', 0x1E, 'a', true, kNum) +
                      Report('A', 0x1E, 'a', false, kNum),
                  {0x1E61, 0x1E61},
                  0x20},
        Win32Case{"a repeat count of 0 is one press",
                  Report('A', 0x1E, 'a', true, kNum, 0),
                  {0x1E61},
                  0x20},
        Win32Case{"grey Ins twice toggles Insert back",
                  Report(0x2D, 0x52, 0, true, kNum | kGrey, 2),
                  {0x5200, 0x5200},
                  0x20},
        Win32Case{"a release repeats nothing", Report('A', 0x1E, 'a', false, kNum, 5), {}, 0x20}));

// Omitted fields are 0, the repeat count 1.
INSTANTIATE_TEST_SUITE_P(
    OmittedFields, Win32ReportTest,
    ::testing::Values(Win32Case{"state and repeat left out", "\x1b[65;30;97;1_", {0x1E61}, 0x00},
                      Win32Case{"a key up with all but the key left out", "\x1b[65;30_", {}, 0x00},
                      Win32Case{"keypad 8 without its virtual key goes by Num Lock",
                                "\x1b[;72;56;1;32_\x1b[;72;;1;0_",
                                {0x4838, 0x4800},
                                0x00}));

// Windows Terminal passes text that no key typed (a paste, other terminal input) as reports of
// virtual key 0 and scan code 0 with the character alone: the characters are decoded as the
// bytes a terminal sends, and tell nothing of the keyboard's state.
std::string Carried(std::u16string_view text) {
  std::string bytes;
  // Goes by UTF-16 units, so a character beyond FFFFh becomes two pairs of reports: U+1F600 gives
  // D83Dh and DE00h. The release repeats the character, which must not type it again.
  for (char16_t c : text) bytes += Report(0, 0, c, true, 0) + Report(0, 0, c, false, 0);
  return bytes;
}

// These reports have no scan code, so it is found from the character: ü gives 1A81h. Their state
// of 0 must not count, or the left Shift, Num Lock and Caps Lock set before x (02h + 20h + 40h =
// 62h) would be cleared. The units join into sequences as plain input would: ESC [1;5C becomes
// Ctrl-Right, 7400h, yet leaves no Ctrl in the status.
INSTANTIATE_TEST_SUITE_P(
    CarriedText, Win32ReportTest,
    ::testing::Values(
        Win32Case{"characters", Carried(u"hü"), {0x2368, 0x1A81}, 0x00},
        Win32Case{"characters leave the held keys and locks",
                  kLeftShiftDown + Stroke(0x14, 0x3A, 0, kNum | kShift | kCaps) + Carried(u"x"),
                  {0x2D78},
                  0x62},
        Win32Case{"a key's sequence", Carried(u"\x1b[A"), {0x4800}, 0x00},
        Win32Case{
            "a sequence between typed keys",
            Stroke('A', 0x1E, 'a', kNum) + Carried(u"\x1b[1;5C") + Stroke('B', 0x30, 'b', kNum),
            {0x1E61, 0x7400, 0x3062},
            0x20},
        Win32Case{"a terminal's answer gives no key", Carried(u"\x1b[?61;6;22c"), {}, 0x00},
        Win32Case{"a bracketed paste arrives as its characters",
                  Carried(u"\x1b[200~12\x1b[201~"),
                  {0x0231, 0x0332},
                  0x00},
        Win32Case{"a character beyond code page 437 in two halves",
                  Carried(u"a\U0001F600b"),
                  {0x1E61, 0x3062},
                  0x00}));

// A carried Esc may be the start of a sequence, so it waits 25 ms: fed at 100, due at 125. A Tick
// at exactly the deadline is enough. The release report that follows the Esc must not end the
// wait.
TEST(Win32DecoderTest, ACarriedEscWaitsAsTheEscKeyOnItsOwn) {
  KeyDecoder decoder;
  decoder.Feed(Carried(u"\x1b"), 100);
  EXPECT_EQ(decoder.Deadline(), 125);
  decoder.Tick(125);
  EXPECT_EQ(TakeAll(decoder), Keys{0x011B});
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
}

// A report cut short or broken is dropped whole; the next one counts.
TEST(Win32DecoderTest, BrokenOrCutReportsAreDroppedWhole) {
  // Expecting just the 3062h of this keystroke shows both that no part of the broken report is
  // typed as characters and that the decoder finds the next start.
  const std::string next = Stroke('B', 0x30, 'b', kNum);
  // Each entry has one thing wrong, and the numeric limits are passed by exactly one. The state
  // padded with zeros is still 32 in value, so its length alone has to drop the report.
  for (const std::string& broken : {
           std::string("\x1b[65;30;97;1;32;1;1_"),      // a seventh field
           std::string("\x1b[65;30;97;2;32;1_"),        // down neither 0 nor 1
           std::string("\x1b[65;30;65536;1;32;1_"),     // no UTF-16 unit
           std::string("\x1b[65536;30;97;1;32;1_"),     // no virtual key
           std::string("\x1b[65;30;97;1;4294967296_"),  // a state beyond 32 bits
           std::string("\x1b[65;30;97;1;32;65536_"),    // a repeat count beyond 16 bits
           std::string("\x1b[65;30:1;97;1;32;1_"),      // a sub-field
           std::string("\x1b[?65;30;97;1;32;1_"),       // a private marker
           std::string("\x1b[65;30;97;1;32;1$_"),       // an intermediate byte
           std::string("\x1b[65;30;97;1;00000000000000000000000000000000000000000000032;1_"),
           std::string("\x1b[65;30;97;1"),  // cut by the next report
       }) {
    KeyDecoder decoder;
    decoder.Feed(broken + next, 0);
    EXPECT_EQ(TakeAll(decoder), Keys{0x3062}) << broken.substr(1);
  }
  KeyDecoder decoder;
  decoder.Feed("\x1b[65;30;97;1", 0);
  // The full wait after the bytes fed at 0 is enough to give up the unfinished report. The next
  // one must then start afresh and not be read as the rest of it.
  decoder.Tick(KeyDecoder::kSequenceTimeoutMs);
  EXPECT_EQ(TakeAll(decoder), Keys{}) << "cut by time";
  decoder.Feed(next, 1000);
  EXPECT_EQ(TakeAll(decoder), Keys{0x3062});
}

// 65535 is the largest count a report may have. The BIOS keyboard buffer holds 15 words, so no
// more than that come out.
TEST(Win32DecoderTest, AHeldKeyRepeatsAtMostABufferFull) {
  KeyDecoder decoder;
  decoder.Feed(Report('A', 0x1E, 'a', true, kNum, 65535), 0);
  EXPECT_EQ(TakeAll(decoder), Keys(15, 0x1E61));
}

// F1 to F12 alone and with Shift, Ctrl and Alt: the codes of the BIOS's table.
TEST(Win32DecoderTest, FunctionKeysWithModifiers) {
  // F1 to F10 have consecutive scan codes, and so do F11 and F12.
  struct Modifier {
    unsigned state;
    std::uint16_t f1, f11;
  };
  constexpr Modifier kModifiers[] = {{kNum, 0x3B00, 0x8500},
                                     {kNum | kShift, 0x5400, 0x8700},
                                     {kNum | kLeftCtrl, 0x5E00, 0x8900},
                                     {kNum | kRightCtrl, 0x5E00, 0x8900},
                                     {kNum | kLeftAlt, 0x6800, 0x8B00}};
  for (const Modifier& m : kModifiers) {
    for (unsigned n = 0; n < 12; ++n) {
      unsigned scan = n < 10 ? 0x3B + n : 0x57 + n - 10;
      // The codes run in two rows, like the scan codes: Ctrl-F10 is 5E00h + 900h = 6700h,
      // Shift-F12 is 8700h + 100h = 8800h. The sum is an unsigned int, which the braces of
      // Keys{expected} would not narrow without the cast.
      auto expected =
          static_cast<std::uint16_t>(n < 10 ? m.f1 + n * 0x100 : m.f11 + (n - 10) * 0x100);
      KeyDecoder decoder;
      // The virtual keys run from 70h to 7Bh without a break at F11. The modifier comes from the
      // state alone, with no report of its own key.
      decoder.Feed(Stroke(0x70 + n, scan, 0, m.state), 0);
      EXPECT_EQ(TakeAll(decoder), Keys{expected}) << "F" << n + 1 << " state " << m.state;
    }
  }
}

// A plain cursor sequence must not switch the mode on, while a Shift press, which gives no key,
// must. The Up key queued before the switch stays in place.
TEST(Win32DecoderTest, SpeaksWin32OnceAReportCame) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.SpeaksWin32());
  decoder.Feed("\x1b[A", 0);
  EXPECT_FALSE(decoder.SpeaksWin32());
  decoder.Feed(kLeftShiftDown, 10);
  EXPECT_TRUE(decoder.SpeaksWin32());
  EXPECT_FALSE(decoder.SpeaksKitty());
  EXPECT_EQ(TakeAll(decoder), Keys{0x4800});
  EXPECT_EQ(decoder.ShiftFlags(), 0x22);
}

}  // namespace
}  // namespace zifra::platform::host
