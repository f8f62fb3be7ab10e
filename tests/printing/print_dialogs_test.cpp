/*
 * Checks the question asked before printing, its retry loop and the box shown after a print error,
 * by their text on the screen and the bytes that reach the printer. Keys are queued first; then
 * the dialog runs either to its end or until it waits for a key beyond the queued ones, where the
 * screen can be examined while the window is still open. The scripted printer supplies the status
 * of each attempt and can fail chosen writes, which leads the dialog to success, to another
 * question or to a refusal.
 */
#include "printing/print_dialogs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "printing/print_fixture.h"
#include "support/bios_keys.h"

namespace zifra::printing {
namespace {

namespace keys = test::keys;
using test::AttrAt;
using test::ScreenDump;
using test::ScreenRow;
using test::TextAt;

// The low byte is the character, 'n' and 'x', and the high byte the scan code.
constexpr std::uint16_t kKeyN = 0x316E, kKeyX = 0x2D78;
// Not ready, as the BIOS reports a printer that is switched off or out of paper.
constexpr std::uint8_t kOffline = 0xC8;

class PrintDialogsTest : public test::PrintTest {
 protected:
  // For runs in which the queued keys answer the question; a run that does not return fails in
  // RunToEnd and leaves the answer false.
  bool Confirm(const std::string& title = "Farbtabelle drucken...") {
    bool answer = false;
    RunToEnd([&] { answer = ConfirmPrint(title); });
    return answer;
  }
  // Leaves the question open, waiting for a key, so that its window can be read from the screen.
  void ConfirmToStop(const std::string& title = "Farbtabelle drucken...") {
    RunToStop([&] { ConfirmPrint(title); });
  }
  // The window's inside starts at screen column 19, row 10.
  static std::string Inside(int column, int row, int length) {
    // Inside(1, 1) is screen cell (19, 10), and Inside(2, 8) is (20, 17), the line of the
    // messages.
    return TextAt(18 + column, 9 + row, length);
  }
};

TEST_F(PrintDialogsTest, QuestionShowsTitleTextsButtonsAndHelpLine) {
  ConfirmToStop();
  EXPECT_EQ(TextAt(18, 9, 1), "╔");
  EXPECT_NE(ScreenRow(9).find(" Drucken "), std::string::npos) << ScreenDump();
  EXPECT_EQ(Inside(2, 2, 22), "Farbtabelle drucken...");
  EXPECT_EQ(Inside(2, 4, 32), "Wollen Sie das Drucken starten ?");
  // The message line is blank until an attempt has failed; 31 is the length of the error text that
  // can appear there.
  EXPECT_EQ(Inside(2, 8, 31), std::string(31, ' '));
  EXPECT_EQ(Inside(7, 6, 12), "[    Ja    ]");
  EXPECT_EQ(Inside(22, 6, 12), "    Nein    ");
  EXPECT_EQ(AttrAt(18 + 2, 9 + 2), 0x70);
  EXPECT_EQ(TextAt(1, 25, 56), " Wählen Sie, ob Sie den Druck starten wollen oder nicht ");
}

TEST_F(PrintDialogsTest, LongTitleIsCutTo37Characters) {
  ConfirmToStop("Eine sehr lange Überschrift für den Druck..."_cp);
  // The 37th character is the "D"; the 38th cell must still be blank.
  EXPECT_EQ(Inside(2, 2, 38), "Eine sehr lange Überschrift für den D ");
}

TEST_F(PrintDialogsTest, YesWithReadyPrinterInitialisesItAndOpensTheProgressWindow) {
  dev.PushKey(keys::kEnter);
  // Typed ahead of the attempt, so it must not be left over as a key for the list that follows.
  dev.PushTypeAhead(kKeyX);
  EXPECT_TRUE(Confirm());
  EXPECT_EQ(dev.printed, "\x1b@");
  EXPECT_TRUE(dev.tones.empty());
  EXPECT_EQ(dev.KeysLeft(), 0u) << "keys typed before the attempt are dropped";
  EXPECT_EQ(TextAt(19, 11, 11), " Drucke... ");
  EXPECT_EQ(TextAt(18, 10, 1), "╔");
  EXPECT_EQ(TextAt(18, 18, 1), "╚");
  EXPECT_EQ(platform::console::WhereX(), 1);
  EXPECT_EQ(platform::console::WhereY(), 3);
}

TEST_F(PrintDialogsTest, AttemptShowsABlinkingMessage) {
  std::string shown;
  std::uint8_t attribute = 0;
  // Reads the screen from within the status request, since the message is gone once the question
  // has returned.
  printer.on_status = [&] {
    shown = TextAt(20, 17, 37);
    attribute = AttrAt(20, 17);
  };
  dev.PushKey(keys::kEnter);
  EXPECT_TRUE(Confirm());
  EXPECT_EQ(shown, "Versuche, den Drucker anzusprechen...");
  // The window's 0x70 with the blink bit 0x80 added.
  EXPECT_EQ(attribute, 0xF0);
}

TEST_F(PrintDialogsTest, NotReadyStatusSendsNothingAndAsksAgain) {
  printer.statuses = {kOffline};
  dev.PushKey(keys::kEnter);
  ConfirmToStop();
  EXPECT_EQ(printer.writes, 0);
  ASSERT_EQ(dev.tones.size(), 1u);
  EXPECT_EQ(dev.tones[0].hertz, 300);
  EXPECT_EQ(dev.tones[0].milliseconds, 30);
  EXPECT_EQ(Inside(2, 2, 22), "Farbtabelle drucken...");
  // The blanks matter: the new question has to cover all 32 characters of the longer first one.
  EXPECT_EQ(Inside(2, 4, 32), "Erneuter Versuch ?              ");
  EXPECT_EQ(Inside(2, 8, 37), "Fehler : Drucker nicht bereit !      ");
  // The same cell held the blinking attribute during the attempt, so the blinking has to end with
  // it.
  EXPECT_EQ(AttrAt(20, 17), 0x70);
  EXPECT_EQ(Inside(7, 6, 12), "[    Ja    ]") << "yes is chosen again";
}

// The printer answers at the third attempt, after failing in either way.
TEST_F(PrintDialogsTest, RetryUntilThePrinterAnswers) {
  // Attempt 1 gets 0x90, which lets the write go out, and write 1 fails. Attempt 2 is offline and
  // writes nothing. Attempt 3 finds the script used up and the printer ready, and write 2
  // succeeds. That makes two writes and two tones for three Enters.
  printer.statuses = {0x90, kOffline};
  printer.failing_writes = {1};
  for (int attempt = 0; attempt < 3; ++attempt) dev.PushKey(keys::kEnter);
  EXPECT_TRUE(Confirm());
  EXPECT_EQ(printer.writes, 2) << "the failed status sends no initialise command";
  EXPECT_EQ(dev.printed, "\x1b@");
  EXPECT_EQ(dev.tones.size(), 2u);
  EXPECT_EQ(TextAt(19, 11, 10), " Drucke...");
}

// The keys of an answer "Nein", the first one given while the printer is not ready.
class DeclineTest : public PrintDialogsTest,
                    public ::testing::WithParamInterface<std::vector<std::uint16_t>> {};

TEST_P(DeclineTest, SendsNothingAndLeavesTheQuestion) {
  printer.statuses = {kOffline};
  for (std::uint16_t key : GetParam()) dev.PushKey(key);
  EXPECT_FALSE(Confirm());
  EXPECT_EQ(printer.writes, 0);
  EXPECT_EQ(Inside(2, 2, 22), "Farbtabelle drucken...");
  EXPECT_EQ(dev.KeysLeft(), 0u);
}

// Esc, the letter, and Tab to the other button each refuse the first question. The last case says
// yes first, meets the offline status and refuses the second question.
INSTANTIATE_TEST_SUITE_P(Answers, DeclineTest,
                         ::testing::Values(std::vector<std::uint16_t>{keys::kEsc},
                                           std::vector<std::uint16_t>{kKeyN},
                                           std::vector<std::uint16_t>{keys::kTab, keys::kEnter},
                                           std::vector<std::uint16_t>{keys::kEnter, keys::kEsc}));

TEST_F(PrintDialogsTest, ErrorBoxWaitsForAKey) {
  RunToStop(ReportPrintError);
  EXPECT_NE(ScreenRow(10).find(" Hmm... "), std::string::npos) << ScreenDump();
  EXPECT_EQ(TextAt(10, 10, 1), "╔");
  EXPECT_EQ(TextAt(12, 12, 52), "Es ist ein Fehler während des Druckens aufgetreten !");
  EXPECT_EQ(TextAt(12, 13, 52), "Der Druck kann jetzt nicht mehr fortgesetzt werden !");
  EXPECT_EQ(TextAt(32, 15, 12), "[    OK    ]");
  EXPECT_EQ(AttrAt(32, 15), 0x2F);
}

TEST_F(PrintDialogsTest, ErrorBoxGivesBackTheScreenAfterAnyKey) {
  platform::ScreenBuffer before = platform::console::Buffer();
  // F1 has no character and is read in two halves, so the box must take both; a single read would
  // leave the scan code pending.
  dev.PushKey(keys::kF1);
  RunToEnd(ReportPrintError);
  EXPECT_TRUE(platform::console::Buffer() == before) << ScreenDump();
  EXPECT_EQ(dev.KeysLeft(), 0u);
  EXPECT_FALSE(platform::KeyPressed()) << "the scan code of F1 is used up too";
}

}  // namespace
}  // namespace zifra::printing
