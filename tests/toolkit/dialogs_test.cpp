/*
 * Draws buttons, the message box, the hotkey label and the yes/no question, checks characters and
 * colours cell by cell, and scripts keys to see how the waiting ones end. Two shared states link
 * the calls: ExitKeys(), the keys a waiting button accepts, and LastExitKey(), the one that ended
 * it. Run reports kReturned when the dialog came back and kStopped when the script's stop was
 * reached first, which leaves the waiting dialog's screen to be read. Columns and rows count from
 * 1; an attribute has the background in its high hex digit and the text colour in its low one.
 */
#include "toolkit/dialogs.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/console.h"
#include "support/bios_keys.h"
#include "support/screen.h"
#include "support/toolkit_test.h"
#include "toolkit/key_codes.h"
#include "toolkit/keys.h"
#include "toolkit/output.h"

namespace zifra::toolkit {
namespace {

namespace console = platform::console;
using test::AttrAt;
using test::CharAt;
using test::RangeHasAttr;
using test::RunEnd;
using test::TextAt;

using test::keys::kDown;
using test::keys::kEnter;
using test::keys::kEsc;
using test::keys::kF1;
using test::keys::kLeft;
using test::keys::kRight;
using test::keys::kSpace;
using test::keys::kTab;
using test::keys::kUp;

class DialogsTest : public test::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    SetHelpLineEnabled(true);
  }
  // Twelve cells are just enough for " Hilfe dazu " with its blank on either side.
  std::string HelpLine() { return TextAt(1, 25, 12); }
};

TEST_F(DialogsTest, ButtonShadowHalfBlocksBelowAndRight) {
  SetColors(7, 7);
  // The button covers columns 10 to 15 of row 5. Its shadow is shifted by one cell, so it takes
  // columns 11 to 16 of row 6 and column 16 of row 5; the cells at columns 10 and 17 prove that it
  // goes no further.
  ButtonShadow(10, 5, 6, 3);
  EXPECT_EQ(TextAt(11, 6, 6), "▄▄▄▄▄▄");
  EXPECT_TRUE(RangeHasAttr(11, 6, 6, 0x03));
  EXPECT_EQ(TextAt(16, 5, 1), "▄");
  EXPECT_EQ(AttrAt(16, 5), 0x30);
  EXPECT_EQ(CharAt(10, 6), ' ');
  EXPECT_EQ(CharAt(17, 6), ' ');
  EXPECT_EQ(console::Attribute(), 0x30) << "black on the shadow colour stays current";
}

TEST_F(DialogsTest, ButtonShadowIsLeftOutOnMonochrome) {
  dev.SetMonochrome(true);
  ButtonShadow(10, 5, 6, 3);
  EXPECT_EQ(CharAt(11, 6), ' ');
  EXPECT_EQ(CharAt(16, 5), ' ');
}

TEST_F(DialogsTest, ActiveButtonShowsBracketsAndHelp) {
  // The last of the three flags makes a button wait for a key. With false it draws and returns, so
  // no Run is needed here.
  Button(5, 3, 15, 4, 7, true, true, false, "Drucken", "Hilfe dazu");
  EXPECT_EQ(TextAt(5, 3, 9), "[Drucken]");
  EXPECT_TRUE(RangeHasAttr(5, 3, 9, 0x4F));
  EXPECT_EQ(TextAt(6, 4, 9), "▄▄▄▄▄▄▄▄▄");
  EXPECT_EQ(TextAt(14, 3, 1), "▄");
  EXPECT_EQ(HelpLine(), " Hilfe dazu ");
  EXPECT_EQ(ExitKeys().count(), 255u) << "an empty key set becomes 1 to 255";
  // An extended key arrives as 0 followed by its scan code, and the scan code is what ends a wait,
  // so 0 itself stays out of the set.
  EXPECT_FALSE(ExitKeys().test(0));
}

TEST_F(DialogsTest, InactiveButtonIsBlackBetweenBlanksWithoutHelp) {
  Button(5, 3, 15, 4, 7, false, false, false, "Drucken", "Hilfe dazu");
  EXPECT_EQ(TextAt(5, 3, 9), " Drucken ");
  EXPECT_TRUE(RangeHasAttr(5, 3, 9, 0x40));
  EXPECT_EQ(CharAt(2, 25), ' ') << "no help line";
}

TEST_F(DialogsTest, MonochromeButtonIsBlackOnLightGreyWithoutShadow) {
  dev.SetMonochrome(true);
  Button(5, 3, 15, 4, 7, true, true, false, "OK", "");
  EXPECT_TRUE(RangeHasAttr(5, 3, 4, 0x70));
  EXPECT_EQ(CharAt(6, 4), ' ');
  // Monochrome replaces the colours of the active button; the inactive one keeps black on the
  // caller's background 4, as on a colour screen.
  Button(5, 6, 15, 4, 7, false, false, false, "OK", "");
  EXPECT_TRUE(RangeHasAttr(5, 6, 4, 0x40));
}

TEST_F(DialogsTest, WaitingButtonEndsOnTheScanCodeAndFlushesBothSides) {
  // The exit set is empty and so accepts every code from 1 to 255. The q would end the wait at
  // once if it were not flushed before it, and the r would be left over if nothing were flushed
  // after it.
  dev.PushTypeAhead('q');
  dev.PushKey(kF1);
  dev.PushTypeAhead('r');
  ASSERT_EQ(Run([] { Button(5, 3, 15, 4, 7, true, false, true, "Weiter", ""); }),
            RunEnd::kReturned);
  EXPECT_EQ(LastExitKey(), 0x3B);
  EXPECT_EQ(dev.KeysLeft(), 0u);
}

TEST_F(DialogsTest, WaitingButtonAcceptsOnlyTheCallersKeys) {
  ExitKeys().set(13);
  dev.Type("a");
  dev.PushKey(kEsc);
  dev.PushKey(kF1);
  dev.PushKey(kEnter);
  dev.PushKey('z');
  dev.PushStop();
  ASSERT_EQ(Run([] { Button(5, 3, 15, 4, 7, true, false, true, "Weiter", ""); }),
            RunEnd::kReturned);
  // The a, Esc and F1 are read and dropped because only 13 is in the set. Enter ends the wait,
  // which leaves the z unread, and the caller's set survives unchanged.
  EXPECT_EQ(LastExitKey(), 13);
  EXPECT_EQ(dev.KeysLeft(), 1u);
  EXPECT_EQ(ExitKeys().count(), 1u);
}

TEST_F(DialogsTest, MessageBoxEndsOnAnyKeyAndKeepsTheCallersKeys) {
  // 75 and 77 are the scan codes of Left and Right. F1 is not among them and must still close the
  // box, so the box waits with a set of its own and then puts the caller's back.
  ExitKeys().set(75);
  ExitKeys().set(77);
  dev.PushKey(kF1);
  ASSERT_EQ(Run([] { MessageBox(30, 20, 15, 2, 1, true, true, true, "Taste"); }),
            RunEnd::kReturned);
  EXPECT_EQ(TextAt(30, 20, 12), "[    OK    ]");
  EXPECT_TRUE(RangeHasAttr(30, 20, 12, 0x2F));
  EXPECT_EQ(TextAt(42, 20, 1), "▄");
  EXPECT_EQ(LastExitKey(), 0x3B);
  EXPECT_EQ(ExitKeys().count(), 2u);
  EXPECT_TRUE(ExitKeys().test(75) && ExitKeys().test(77));
  EXPECT_EQ(dev.KeysLeft(), 0u);
}

TEST_F(DialogsTest, HotkeyLabelHighlightsOneCharacterAndShadowsTheText) {
  // The final 2 is a position counted from 1, so the u at column 4 gets text colour 4 on
  // background 7, and the letters around it stay black.
  HotkeyLabel(3, 2, 0, 7, 4, 1, true, "Wurzel", 2);
  EXPECT_EQ(TextAt(3, 2, 6), "Wurzel");
  EXPECT_EQ(AttrAt(3, 2), 0x70);
  EXPECT_EQ(AttrAt(4, 2), 0x74);
  EXPECT_TRUE(RangeHasAttr(5, 2, 4, 0x70));
  EXPECT_EQ(TextAt(4, 3, 6), "▄▄▄▄▄▄");
  EXPECT_EQ(TextAt(9, 2, 1), "▄");
}

// The question at column 10 of row 5 with a gap of 5: "Ja" in 10..21, "Nein" in 25..36.
bool Ask(bool initially_yes, bool with_shadow = false) {
  // Text colour 15 marks the chosen button and 7 the other, both on background 1, with 14 for the
  // hotkey and 3 for the shadow. Since each button is 12 cells wide, the gap of 5 leaves three
  // untouched cells, columns 22 to 24.
  return AskYesNo(10, 5, 5, 15, 7, 1, 14, 3, with_shadow, initially_yes, "Wirklich?");
}

TEST_F(DialogsTest, YesNoLayoutAndColours) {
  dev.PushStop();
  ASSERT_EQ(Run([] { Ask(true); }), RunEnd::kStopped);
  EXPECT_EQ(TextAt(10, 5, 27), "[    Ja    ]       Nein    ");
  EXPECT_EQ(AttrAt(10, 5), 0x1F);
  EXPECT_TRUE(RangeHasAttr(11, 5, 5, 0x1E)) << "blanks and J in the hotkey colour";
  EXPECT_TRUE(RangeHasAttr(16, 5, 6, 0x1F));
  EXPECT_EQ(AttrAt(22, 5), 0x07) << "the gap is not written";
  EXPECT_EQ(AttrAt(25, 5), 0x17);
  EXPECT_TRUE(RangeHasAttr(26, 5, 4, 0x1E));
  EXPECT_TRUE(RangeHasAttr(30, 5, 7, 0x17));
  EXPECT_EQ(TextAt(1, 25, 11), " Wirklich? ");
}

TEST_F(DialogsTest, YesNoShadowsBothButtonsAndEmptiesTheExitKeys) {
  // Unlike the message box, the question clears the caller's exit keys, and has done so by the
  // time it waits.
  ExitKeys().set(5);
  dev.PushStop();
  ASSERT_EQ(Run([] { Ask(false, true); }), RunEnd::kStopped);
  EXPECT_EQ(TextAt(11, 6, 12), "▄▄▄▄▄▄▄▄▄▄▄▄");
  EXPECT_EQ(TextAt(22, 5, 1), "▄");
  EXPECT_EQ(TextAt(26, 6, 12), "▄▄▄▄▄▄▄▄▄▄▄▄");
  EXPECT_EQ(TextAt(37, 5, 1), "▄");
  EXPECT_EQ(TextAt(25, 5, 12), "[   Nein   ]");
  EXPECT_TRUE(ExitKeys().none());
}

TEST_F(DialogsTest, MonochromeYesNoUsesFixedColoursAndNoHotkeyColour) {
  dev.SetMonochrome(true);
  dev.PushStop();
  ASSERT_EQ(Run([] { Ask(true, true); }), RunEnd::kStopped);
  EXPECT_TRUE(RangeHasAttr(10, 5, 12, 0x70));
  EXPECT_TRUE(RangeHasAttr(25, 5, 12, 0x72));
  EXPECT_EQ(CharAt(11, 6), ' ') << "no shadow";
}

// One run of the question: the button chosen at the start, the keys typed, and the answer and exit
// key expected. The exit key is 27 after Esc and 0 after the other ways to answer.
struct YesNoCase {
  const char* name;
  bool initially_yes;
  std::vector<std::uint16_t> keys;
  bool answer;
  std::uint8_t last_exit_key;
};

class YesNoKeysTest : public DialogsTest, public ::testing::WithParamInterface<YesNoCase> {};

TEST_P(YesNoKeysTest, AnswersAndShowsTheAnswerChosen) {
  const YesNoCase& c = GetParam();
  for (std::uint16_t key : c.keys) dev.PushKey(key);
  // Starting from the opposite answer makes the test fail if the result is never assigned.
  bool answer = !c.answer;
  ASSERT_EQ(Run([&] { answer = Ask(c.initially_yes); }), RunEnd::kReturned);
  EXPECT_EQ(answer, c.answer);
  EXPECT_EQ(LastExitKey(), c.last_exit_key);
  EXPECT_EQ(dev.KeysLeft(), 0u) << "the last key answered";
  EXPECT_EQ(CharAt(c.answer ? 10 : 25, 5), '[');
  EXPECT_EQ(CharAt(c.answer ? 25 : 10, 5), ' ');
}

// Capital H, M, P and K have the codes 72, 77, 80 and 75, which are also the scan codes of Up,
// Right, Down and Left, so typing them moves the choice too. There are two buttons, so each move
// toggles: Right, Space and Down from yes give no, yes, no, and Enter then answers no. J, N and
// Esc need no Enter.
INSTANTIATE_TEST_SUITE_P(
    EveryKey, YesNoKeysTest,
    ::testing::Values(
        YesNoCase{"EnterKeepsNo", false, {kEnter}, false, 0},
        YesNoCase{"EnterKeepsYes", true, {kEnter}, true, 0},
        YesNoCase{"Tab", false, {kTab, kEnter}, true, 0},
        YesNoCase{"Space", false, {kSpace, kEnter}, true, 0},
        YesNoCase{"TabTwice", false, {kTab, kTab, kEnter}, false, 0},
        YesNoCase{"Up", false, {kUp, kEnter}, true, 0},
        YesNoCase{"Down", false, {kDown, kEnter}, true, 0},
        YesNoCase{"Left", true, {kLeft, kEnter}, false, 0},
        YesNoCase{"Right", true, {kRight, kEnter}, false, 0},
        YesNoCase{"TypedH", false, {0x2348, kEnter}, true, 0},
        YesNoCase{"TypedM", false, {0x324D, kEnter}, true, 0},
        YesNoCase{"TypedP", false, {0x1950, kEnter}, true, 0},
        YesNoCase{"TypedK", false, {0x254B, kEnter}, true, 0},
        YesNoCase{"SmallJ", false, {0x246A}, true, 0},
        YesNoCase{"CapitalJ", false, {0x244A}, true, 0},
        YesNoCase{"SmallN", true, {0x316E}, false, 0},
        YesNoCase{"CapitalN", true, {0x314E}, false, 0}, YesNoCase{"Esc", true, {kEsc}, false, 27},
        YesNoCase{"OthersIgnored", true, {0x1071, kF1, 0x0F00, 0x1C00 | 'h', kEnter}, true, 0},
        YesNoCase{"EnterAfterToggles", true, {kRight, kSpace, kDown, kEnter}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Every key code, alone and as the second half of an extended key, into the question and the
// OK box: the question stays answerable and the box ends on each with that code. Ctrl-Ins copies
// and is no key (copy_source_test).
TEST_F(DialogsTest, SweepOfEveryKeyCode) {
  for (int extended = 0; extended <= 1; ++extended) {
    for (int code = 1; code <= 255; ++code) {
      if (extended && code == toolkit::keys::kCtrlIns) continue;
      SCOPED_TRACE(::testing::Message() << "code " << code << (extended ? " extended" : ""));
      // As in the BIOS, the scan code sits in the high byte and the character in the low one. An
      // extended key has character 0, so code 59 becomes 0x3B00.
      auto key = static_cast<std::uint16_t>(extended ? code << 8 : code);
      dev.PushKey(key);
      dev.PushKey(kEnter);
      // Even codes start on yes and odd ones on no, so the sweep covers both starting choices.
      ASSERT_EQ(Run([&] { Ask(code % 2 == 0); }), RunEnd::kReturned);
      EXPECT_NE(CharAt(10, 5) == '[', CharAt(25, 5) == '[') << "exactly one button is chosen";
      // Codes that answer at once, such as 27 or 13, leave the added Enter unread. It has to be
      // taken out here, or it would still be in the script when the message box runs.
      if (dev.KeysLeft() > 0) {
        ASSERT_EQ(Run([] { GetKey(); }), RunEnd::kReturned);
      }

      dev.PushKey(key);
      ASSERT_EQ(Run([] { MessageBox(30, 20, 15, 2, 1, true, true, true, ""); }), RunEnd::kReturned);
      EXPECT_EQ(LastExitKey(), code);
      EXPECT_EQ(dev.KeysLeft(), 0u);
    }
  }
}

}  // namespace
}  // namespace zifra::toolkit
