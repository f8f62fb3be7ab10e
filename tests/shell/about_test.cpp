/*
 * Checks the about screen, the quit question and the farewell window by running the shell's own
 * functions on virtual devices. Keys, or a stop that freezes the run at its next key wait, are
 * queued before Run; the test then looks at how the run ended and at what is on the screen. Both
 * fixtures start the shell first, because the dialogs are drawn with the state that StartUp
 * leaves. Sweeps call SetUp again for each key so that no key depends on the one before, and the
 * farewell is judged by what the devices recorded when the program ended.
 */
#include "shell/about.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "shell/menu.h"
#include "shell/startup.h"
#include "support/bios_keys.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::shell {
namespace {

namespace keys = test::keys;
using test::AttrAt;
using test::AttrPicture;
using test::Picture;
using test::RunEnd;
using test::ScreenDump;
using test::TextAt;

class AboutTest : public test::ProgramTest {
 protected:
  // The base class has to prepare the devices before StartUp uses them. The sweeps also call this
  // in the middle of a test to begin afresh.
  void SetUp() override {
    ProgramTest::SetUp();
    StartUp();
  }
};

TEST_F(AboutTest, AboutScreenWithItsBoxAndOkButton) {
  // With no key before it, the stop ends the run while the box still waits to be closed, so the
  // whole box is on the screen.
  dev.PushStop();
  ASSERT_EQ(Run([] { ShowAbout(true); }), RunEnd::kStopped);
  // Columns 17 to 64 and rows 8 to 21. The button's shadow is half a cell high: beside the button
  // ▄ is black on grey, so its lower half is dark, and in the row below it is grey on black, so
  // the upper half is dark.
  EXPECT_EQ(Picture(17, 8, 48, 14),
            "╔══════════════════╡ Über ╞════════════════════╗\n"
            "║                                              ║\n"
            "║  ┌────────────────────────────────────────┐  ║\n"
            "║  │               Z I F R A                │  ║\n"
            "║  │              Version 2.2               │  ║\n"
            "║  └────────────────────────────────────────┘  ║\n"
            "║                                              ║\n"
            "║                                              ║\n"
            "║                                              ║\n"
            "║                                              ║\n"
            "║                                              ║\n"
            "║                 [    OK    ]▄                ║\n"
            "║                  ▄▄▄▄▄▄▄▄▄▄▄▄                ║\n"
            "╚══════════════════════════════════════════════╝\n");
  // The box: upper and left edges and the texts in the text colour, the rest in white; the
  // title and the button white on green, the button's shadow grey on black.
  EXPECT_EQ(AttrPicture(17, 8, 48, 14, {{0x70, '.'}, {0x7F, 'w'}, {0x2F, 'G'}, {0x07, 's'}}),
            "wwwwwwwwwwwwwwwwwwwwGGGGGGwwwwwwwwwwwwwwwwwwwwww\n"
            "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\n"
            "www.........................................wwww\n"
            "www.wwwwwwwwwwwwwww...........wwwwwwwwwwwwwwwwww\n"
            "www.wwwwwwwwwwwww............wwwwwwwwwwwwwwwwwww\n"
            "www.wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\n"
            "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\n"
            "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\n"
            "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\n"
            "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\n"
            "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\n"
            "wwwwwwwwwwwwwwwwwwGGGGGGGGGGGG.wwwwwwwwwwwwwwwww\n"
            "wwwwwwwwwwwwwwwwwwwsssssssssssswwwwwwwwwwwwwwwww\n"
            "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\n");
  EXPECT_EQ(TextAt(1, 25, 44), " Mit jeder beliebigen [Taste] geht's weiter ");
}

TEST_F(AboutTest, AnyKeyClosesTheAboutScreenAlsoAnExtendedOne) {
  // An ordinary key has its character in the low byte, an extended one like F1 has a code in the
  // high byte and 0 below. No key left afterwards shows that both kinds were taken whole.
  for (std::uint16_t key : {std::uint16_t{'x'}, keys::kF1, keys::kEsc}) {
    dev.PushKey(key);
    ASSERT_EQ(Run([] { ShowAbout(true); }), RunEnd::kReturned) << key;
    EXPECT_EQ(dev.KeysLeft(), 0u);
  }
}

TEST_F(AboutTest, SweepOfEveryKeyClosesTheAboutScreenAndLeavesNoKeyWaiting) {
  for (int code = 1; code <= 255; ++code) {
    // Each code is tried as a character and as an extended key: 59 gives ';' and 0x3B00, which is
    // F1. Counting starts at 1 because 0 would give the value 0 both times.
    for (auto key : {static_cast<std::uint16_t>(code), static_cast<std::uint16_t>(code << 8)}) {
      // Ctrl-Ins copies the screen and is no key.
      if (key == test::keys::kCtrlIns) continue;
      SetUp();
      dev.PushKey(key);
      ASSERT_EQ(Run([] { ShowAbout(true); }), RunEnd::kReturned) << std::hex << key;
      EXPECT_EQ(dev.KeysLeft(), 0u) << std::hex << key;
    }
  }
}

TEST_F(AboutTest, QuitQuestionStartsOnNein) {
  dev.PushStop();
  ASSERT_EQ(Run([] { AskQuit(); }), RunEnd::kStopped);
  EXPECT_EQ(TextAt(21, 13, 40), "╔═════════════╡ Beenden ╞══════════════╗");
  EXPECT_EQ(TextAt(23, 15, 36), "Wollen Sie ZIFRA wirklich BEENDEN ? ");
  EXPECT_EQ(TextAt(27, 17, 12), "     Ja     ");
  // The brackets mark the chosen button, here the one that does not quit, so a hasty Enter returns
  // to the menu.
  EXPECT_EQ(TextAt(42, 17, 12), "[   Nein   ]");
  EXPECT_EQ(AttrAt(42, 17), 0x2F) << "the chosen button is white on green";
  // The text of this button starts at column 27 with five spaces, so J stands at 32 and the a at
  // 33.
  EXPECT_EQ(AttrAt(32, 17), 0x2E) << "J in yellow";
  EXPECT_EQ(AttrAt(33, 17), 0x20) << "the other button is black on green";
}

TEST_F(AboutTest, AnswersThatReturnToTheMenu) {
  struct Case {
    // Enter alone takes the preselected Nein. Two Tabs go round both buttons back to it, and so
    // does Left followed by Right, so Enter after them must return as well.
    std::vector<std::uint16_t> keys;
  } cases[] = {{{keys::kEsc}},
               {{keys::kEnter}},
               {{'n'}},
               {{'N'}},
               {{keys::kTab, keys::kTab, keys::kEnter}},
               {{keys::kLeft, keys::kRight, keys::kEnter}}};
  for (const Case& c : cases) {
    for (std::uint16_t key : c.keys) dev.PushKey(key);
    EXPECT_EQ(Run([] { AskQuit(); }), RunEnd::kReturned) << c.keys.size();
  }
}

class FarewellTest : public AboutTest {
 protected:
  // Call it only after a run that ended with kProgramEnded, since it reads the exit code, screen
  // and cursor of that end.
  void ExpectFarewell() {
    EXPECT_EQ(exit_code, 0);
    const platform::ScreenBuffer& screen = dev.exit_screen;
    // A cell is two bytes, the code page 437 character and then its attribute. That is why the
    // frame is compared with codes such as 0xB5 for ╡ and 0xC8 for ╚ rather than with UTF-8 text.
    auto char_at = [&](int column, int row) { return screen[platform::CellOffset(column, row)]; };
    auto attr_at = [&](int column, int row) {
      return screen[platform::CellOffset(column, row) + 1];
    };
    EXPECT_EQ(char_at(35, 8), 0xB5) << "left title junction";
    EXPECT_EQ(char_at(36, 8), ' ');
    EXPECT_EQ(char_at(37, 8), 'D');
    EXPECT_EQ(char_at(45, 8), 0xC6) << "right title junction";
    EXPECT_EQ(attr_at(37, 8), 0x2F);
    EXPECT_EQ(char_at(36, 11), 'Z');
    EXPECT_EQ(char_at(17, 19), 0xC8) << "farewell window ends on row 19";
    // The about box has the [ of its button in this very cell. Here it is the ═ of the lower edge,
    // as this window is two rows shorter and waits for no key.
    EXPECT_EQ(char_at(35, 19), 0xCD) << "no OK button";
    // The top left corner lies outside the window and must be blank in light grey on black, the
    // usual colours of a DOS prompt.
    EXPECT_EQ(attr_at(1, 1), 0x07);
    EXPECT_EQ(char_at(1, 1), ' ');
    // The cursor is left visible below the window, whose last row is 19, so that later output does
    // not write into it.
    EXPECT_EQ(dev.exit_cursor.column, 1);
    EXPECT_EQ(dev.exit_cursor.row, 22);
    EXPECT_TRUE(dev.exit_cursor.visible);
    EXPECT_TRUE(dev.break_checking);
    EXPECT_EQ(platform::console::Attribute(), 0x07);
  }
};

TEST_F(FarewellTest, JaEndsTheProgramWithTheFarewellWindow) {
  for (std::uint16_t key : {std::uint16_t{'j'}, std::uint16_t{'J'}}) {
    dev.PushKey(key);
    ASSERT_EQ(Run([] { AskQuit(); }), RunEnd::kProgramEnded);
    ExpectFarewell();
  }
  // From the preselected Nein one Tab leads to Ja, so Enter now quits.
  dev.PushKey(keys::kTab);
  dev.PushKey(keys::kEnter);
  ASSERT_EQ(Run([] { AskQuit(); }), RunEnd::kProgramEnded);
  ExpectFarewell();
}

TEST_F(FarewellTest, MonochromeFarewellKeepsModeSeven) {
  dev.SetMonochrome(true);
  // SetUp has already started the shell in colour. It is reset and started again so that StartUp
  // meets the monochrome display.
  ResetShell();
  StartUp();
  dev.PushKey('j');
  ASSERT_EQ(Run([] { AskQuit(); }), RunEnd::kProgramEnded);
  EXPECT_EQ(platform::console::TextMode(), 7);
  ExpectFarewell();
}

TEST_F(FarewellTest, SweepOfEveryKeyInTheQuestionEndsOnlyForJa) {
  for (int code = 1; code <= 255; ++code) {
    for (auto key : {static_cast<std::uint16_t>(code), static_cast<std::uint16_t>(code << 8)}) {
      SetUp();
      dev.PushKey(key);
      // Closes the question if the swept key did not. Without it, an ignored key would leave the
      // run waiting instead of returning.
      dev.PushKey(keys::kEsc);
      // Only the character counts: 'j' is 0x6A, while 0x6A00 is an extended key and must not quit.
      bool ja = key == 'j' || key == 'J';
      EXPECT_EQ(Run([] { AskQuit(); }), ja ? RunEnd::kProgramEnded : RunEnd::kReturned)
          << std::hex << key << "\n"
          << ScreenDump();
    }
  }
}

}  // namespace
}  // namespace zifra::shell
