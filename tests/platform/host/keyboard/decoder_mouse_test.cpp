/*
 * Checks that KeyDecoder turns the mouse reports of terminals into MouseEvents, both in the SGR
 * form (Esc [ < numbers, then M or m) and in the older X10 form (Esc [ M and three bytes). Two
 * tables of ReportCase drive it: one lists the events expected, the other holds reports that must
 * vanish without leaving a key. Each table entry is decoded twice, in one read and byte by byte,
 * so the state kept between reads is tested too. The single tests at the end cover timeouts, the
 * order of keys and mouse events, and reports after the kitty protocol is on.
 */
#include "platform/host/keyboard/decoder_mouse.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/host/keyboard/decoded_keys.h"
#include "platform/host/keyboard/decoder.h"

namespace zifra::platform::host {
namespace {

using Action = MouseEvent::Action;
using Events = std::vector<InputEvent>;

// The modifiers come in the order shift, alt, ctrl, so Ctrl alone is false, false, true. Buttons
// count from 1 (left, middle, right); wheel events are expected with button 0.
MouseEvent Mouse(Action action, int button, int column, int row, bool shift = false,
                 bool alt = false, bool ctrl = false) {
  MouseEvent event;
  event.action = action;
  event.button = button;
  event.column = column;
  event.row = row;
  event.shift = shift;
  event.alt = alt;
  event.ctrl = ctrl;
  return event;
}

Events TakeEvents(KeyDecoder& decoder) {
  Events events;
  while (decoder.HasInput()) events.push_back(decoder.TakeInput());
  return events;
}

// The bytes arrive at once, or one by one 1 ms apart; every timeout passes after them.
Events Decode(std::string_view bytes, bool bytewise = false) {
  KeyDecoder decoder;
  decoder.Tick(FeedAll(decoder, bytes, bytewise) + 1000);
  return TakeEvents(decoder);
}

struct ReportCase {
  const char* terminal;
  std::string bytes;
  // Left empty for reports that must be dropped: DroppedReportTest compares with a fixed key
  // instead.
  std::vector<MouseEvent> events;
};

// GoogleTest uses this operator to show the parameter, so control bytes are spelled out instead of
// acting on the terminal that displays them.
std::ostream& operator<<(std::ostream& out, const ReportCase& c) {
  out << c.terminal << " ";
  for (char ch : c.bytes) {
    // Where char is signed, 0xFF would be negative without this cast and print as ffffffff.
    auto byte = static_cast<unsigned char>(ch);
    if (byte == 0x1B) {
      out << "ESC";
    } else if (byte < 0x20 || byte >= 0x7F) {
      out << "\\x" << std::hex << static_cast<unsigned>(byte) << std::dec;
    } else {
      out << ch;
    }
  }
  return out;
}

class MouseReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(MouseReportTest, GivesItsEventsWholeOrSplitAfterEveryByte) {
  const ReportCase& c = GetParam();
  Events expected;
  for (const MouseEvent& event : c.events) expected.push_back(InputEvent::OfMouse(event));
  EXPECT_EQ(Decode(c.bytes), expected);
  EXPECT_EQ(Decode(c.bytes, true), expected);
}

// The first SGR number is the button, 0 to 2, plus 4 for Shift, 8 for Alt, 16 for Ctrl, 32 for
// motion and 64 for the wheel: 81 is 64 + 16 + 1, wheel down with Ctrl. X10 sends the same value
// and the cell as bytes with 32 added, so 0x70 0x39 is column 112 - 32 = 80, row 57 - 32 = 25. An
// X10 release, # or 35 - 32 = 3, names no button; the decoder must remember the press, so those
// cases send both.
INSTANTIATE_TEST_SUITE_P(
    Reports, MouseReportTest,
    ::testing::Values(
        ReportCase{"xterm SGR left press", "\x1b[<0;12;5M", {Mouse(Action::kPress, 1, 12, 5)}},
        ReportCase{"xterm SGR left release", "\x1b[<0;12;5m", {Mouse(Action::kRelease, 1, 12, 5)}},
        ReportCase{"kitty SGR middle",
                   "\x1b[<1;2;3M\x1b[<1;2;3m",
                   {Mouse(Action::kPress, 2, 2, 3), Mouse(Action::kRelease, 2, 2, 3)}},
        ReportCase{"VTE SGR right", "\x1b[<2;80;25M", {Mouse(Action::kPress, 3, 80, 25)}},
        ReportCase{"xterm SGR drag, left held", "\x1b[<32;13;5M", {Mouse(Action::kDrag, 1, 13, 5)}},
        ReportCase{"Alacritty SGR wheel",
                   "\x1b[<64;7;8M\x1b[<65;7;8M",
                   {Mouse(Action::kWheelUp, 0, 7, 8), Mouse(Action::kWheelDown, 0, 7, 8)}},
        ReportCase{
            "xterm SGR Shift, Alt, Ctrl",
            "\x1b[<4;1;1M\x1b[<8;1;1M\x1b[<16;1;1M",
            {Mouse(Action::kPress, 1, 1, 1, true), Mouse(Action::kPress, 1, 1, 1, false, true),
             Mouse(Action::kPress, 1, 1, 1, false, false, true)}},
        ReportCase{"kitty SGR Ctrl with the wheel",
                   "\x1b[<81;3;3M",
                   {Mouse(Action::kWheelDown, 0, 3, 3, false, false, true)}},
        ReportCase{"foot SGR beyond column 223",
                   "\x1b[<0;300;240M\x1b[<0;300;240m",
                   {Mouse(Action::kPress, 1, 300, 240), Mouse(Action::kRelease, 1, 300, 240)}},
        ReportCase{"rxvt X10 press and release",
                   "\x1b[M !!\x1b[M#!!",
                   {Mouse(Action::kPress, 1, 1, 1), Mouse(Action::kRelease, 1, 1, 1)}},
        ReportCase{"X10 right press and release",
                   "\x1b[M\x22\x70\x39\x1b[M\x23\x70\x39",
                   {Mouse(Action::kPress, 3, 80, 25), Mouse(Action::kRelease, 3, 80, 25)}},
        ReportCase{"X10 drag", "\x1b[M@++", {Mouse(Action::kDrag, 1, 11, 11)}},
        ReportCase{"X10 wheel",
                   "\x1b[M`!!\x1b[Ma!!",
                   {Mouse(Action::kWheelUp, 0, 1, 1), Mouse(Action::kWheelDown, 0, 1, 1)}},
        ReportCase{"X10 column 223, the form's last",
                   "\x1b[M0\xff\x21",
                   {Mouse(Action::kPress, 1, 223, 1, false, false, true)}}));

// None is an event nor a key: the key after each is the only thing decoded.
class DroppedReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(DroppedReportTest, IsDroppedWholeAndNeverTyped) {
  const ReportCase& c = GetParam();
  // Bytes leaked from the report would show up as keys before this a; a decoder still stuck in the
  // report would swallow it.
  Events only_a{InputEvent::OfKey(0x1E61)};
  EXPECT_EQ(Decode(c.bytes + "a"), only_a);
  EXPECT_EQ(Decode(c.bytes + "a", true), only_a);
}

// Motion without a button is 32 + 3 = 35, in X10 the byte C (67 - 32). The last case gives column
// 32 - 32 = 0, while cells count from 1.
INSTANTIATE_TEST_SUITE_P(
    Malformed, DroppedReportTest,
    ::testing::Values(ReportCase{"motion without a button (mode 1003)", "\x1b[<35;4;4M", {}},
                      ReportCase{"two numbers", "\x1b[<0;4M", {}},
                      ReportCase{"four numbers", "\x1b[<0;4;4;4M", {}},
                      ReportCase{"an empty number", "\x1b[<0;;4M", {}},
                      ReportCase{"column 0", "\x1b[<0;0;4M", {}},
                      ReportCase{"a number too large", "\x1b[<0;99999999999;4M", {}},
                      ReportCase{"button 8", "\x1b[<128;4;4M", {}},
                      ReportCase{"wheel sideways", "\x1b[<66;4;4M", {}},
                      ReportCase{"a wheel released", "\x1b[<64;4;4m", {}},
                      ReportCase{"a release of no button", "\x1b[<3;4;4m", {}},
                      ReportCase{"the wrong final byte", "\x1b[<0;4;4u", {}},
                      ReportCase{"an intermediate byte", "\x1b[<0;4;4$M", {}},
                      ReportCase{"X10 release with nothing pressed", "\x1b[M#!!", {}},
                      ReportCase{"X10 motion without a button", "\x1b[MC!!", {}},
                      ReportCase{"X10 cell beyond its range", "\x1b[M  !", {}}));

TEST(MouseReportTest, CutReportsAreDroppedWholeOnceTheirTimeIsUp) {
  for (std::string cut : {"\x1b[<0;12", "\x1b[<0;12;5", "\x1b[M", "\x1b[M !"}) {
    KeyDecoder decoder;
    decoder.Feed(cut, 0);
    decoder.Tick(KeyDecoder::kSequenceTimeoutMs);
    // One millisecond after the cut report expired. Were Esc [ M still open, the a would be taken
    // as one of its three bytes.
    decoder.Feed("a", KeyDecoder::kSequenceTimeoutMs + 1);
    EXPECT_EQ(TakeEvents(decoder), Events{InputEvent::OfKey(0x1E61)}) << cut.substr(1);
  }
}

TEST(MouseReportTest, KeysAndMouseEventsKeepTheirOrder) {
  Events expected{InputEvent::OfKey(0x1E61), InputEvent::OfMouse(Mouse(Action::kPress, 1, 2, 2)),
                  InputEvent::OfKey(0x4800)};
  EXPECT_EQ(Decode("a\x1b[<0;2;2M\x1b[A"), expected);
}

TEST(MouseReportTest, ReportsStillDecodeOnceKittyKeysAreOn) {
  KeyDecoder decoder;
  // The first sequence is a terminal's answer to the kitty keyboard query; it gives no event of
  // its own, so the press stands alone.
  decoder.Feed("\x1b[?1u\x1b[<0;9;9M", 0);
  EXPECT_EQ(TakeEvents(decoder), Events{InputEvent::OfMouse(Mouse(Action::kPress, 1, 9, 9))});
}

}  // namespace
}  // namespace zifra::platform::host
