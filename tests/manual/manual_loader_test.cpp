#include "manual/manual_loader.h"

#include <gtest/gtest.h>

#include "manual/manual_lines.h"
#include "shared/program_state.h"
#include "support/bios_keys.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::manual {
namespace {

namespace keys = test::keys;
using test::AttrAt;
using test::RangeHasAttr;
using test::RunEnd;
using test::ScreenDump;
using test::ScreenRow;
using test::TextAt;

class ManualLoaderTest : public test::ProgramTest {
 protected:
  // Without a data directory the manual that otherwise lies there is not found.
  void WithoutManual() { dev.data_directory.clear(); }
  bool ReportShown() { return TextAt(19, 11, 41) == "Handbuch nicht gefunden oder fehlerhaft !"; }
  // The title stands in the window's top border, on row 2.
  bool ViewerShown() { return ScreenRow(2).find(" Hilfe ") != std::string::npos; }
};

TEST_F(ManualLoaderTest, ShowsANoteWhileLoadingAndKeepsTheLines) {
  dev.AddFile("HANDBUCH.TXT", "Erste\r\nZweite\r\n");
  ASSERT_EQ(RunTool(LoadManual), RunEnd::kReturned);
  EXPECT_EQ(TextAt(30, 12, 21), "╔═══════════════════╗");
  EXPECT_EQ(TextAt(30, 13, 21), "║ Lade Handbuch...  ║");
  EXPECT_TRUE(RangeHasAttr(31, 13, 17, 0x70));
  EXPECT_TRUE(shared::HelpEnabled());
  ASSERT_EQ(LineCount(), 2);
  EXPECT_EQ(ManualLine(2), "Zweite");
}

// The cells of a presented screen as bytes; the note is plain ASCII.
std::string PresentedText(const platform::ScreenBuffer& screen, int column, int row, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    text += static_cast<char>(screen[platform::CellOffset(c, row)]);
  }
  return text;
}

TEST_F(ManualLoaderTest, TheNoteIsOnTheScreenWhileTheFileIsReadAndTheReadIsBounded) {
  dev.AddFile("HANDBUCH.TXT", "Erste\r\n");
  ASSERT_EQ(RunTool(LoadManual), RunEnd::kReturned);
  // Compares the screen as it was presented at the moment of the read; the final screen would not
  // show that the note came first.
  EXPECT_EQ(PresentedText(dev.presented_at_read, 31, 13, 19), " Lade Handbuch...  ");
  EXPECT_EQ(dev.read_limit, kMaxManualBytes);
}

TEST_F(ManualLoaderTest, AManualThatFailsToReadIsReportedAndSwitchesF1Off) {
  dev.AddUnreadableFile("HANDBUCH.TXT");
  // Enter closes the report, so that F1 reaches the menu, where it must do nothing.
  dev.PushKey(keys::kEnter);
  dev.PushKey(keys::kF1);
  dev.PushStop();
  ASSERT_EQ(RunProgram(), RunEnd::kStopped);
  EXPECT_FALSE(shared::HelpEnabled());
  EXPECT_FALSE(ViewerShown()) << ScreenDump();
  EXPECT_EQ(TextAt(1, 25, 32), " Name, Version, Copyright, etc. ") << "no F1 prefix";

  // The second run gets no key and therefore stops with the report still open.
  SetUp();
  dev.AddUnreadableFile("HANDBUCH.TXT");
  dev.PushStop();
  ASSERT_EQ(RunProgram(), RunEnd::kStopped);
  EXPECT_TRUE(ReportShown()) << ScreenDump();
}

// The first run stops at the report to check its text and colours; the second closes it and goes
// on to the menu.
TEST_F(ManualLoaderTest, MissingManualIsReportedOnceAndSwitchesF1Off) {
  WithoutManual();
  dev.PushStop();
  ASSERT_EQ(RunProgram(), RunEnd::kStopped);
  ASSERT_TRUE(ReportShown()) << ScreenDump();
  EXPECT_NE(ScreenRow(9).find(" Fehler "), std::string::npos);
  EXPECT_EQ(TextAt(19, 12, 37), "Hilfe wurde im Programm deaktiviert !");
  EXPECT_TRUE(RangeHasAttr(19, 11, 41, 0x4E));
  EXPECT_EQ(TextAt(33, 14, 12), "[    OK    ]");
  EXPECT_EQ(AttrAt(34, 14), 0x2F);
  EXPECT_EQ(TextAt(2, 25, 42), "Mit jeder beliebigen [Taste] geht's weiter");
  EXPECT_FALSE(shared::HelpEnabled());

  SetUp();
  WithoutManual();
  dev.PushKey(keys::kEnter);
  dev.PushKey(keys::kF1);
  // The semicolon is character 3Bh, the same number as F1's scan code, and has to be switched off
  // along with F1.
  dev.PushKey(';');
  dev.PushStop();
  ASSERT_EQ(RunProgram(), RunEnd::kStopped);
  EXPECT_FALSE(ReportShown()) << "the report comes only once\n" << ScreenDump();
  EXPECT_FALSE(ViewerShown()) << ScreenDump();
  EXPECT_EQ(TextAt(2, 3, 22), " About         Alt-F1 ");
  EXPECT_EQ(TextAt(1, 25, 32), " Name, Version, Copyright, etc. ");
}

TEST_F(ManualLoaderTest, F1AndItsTypedCodeOpenTheViewerWhenTheManualLoaded) {
  // Both elements must have the same type for the list to be deduced, so the character is widened
  // explicitly.
  for (std::uint16_t key : {keys::kF1, std::uint16_t{';'}}) {
    // Each key needs its own run, as the viewer opened by the first would take the second.
    SetUp();
    dev.PushKey(key);
    dev.PushStop();
    ASSERT_EQ(RunProgram(), RunEnd::kStopped);
    EXPECT_TRUE(ViewerShown()) << std::hex << key << "\n" << ScreenDump();
    EXPECT_EQ(TextAt(3, 3, 8), "Handbuch");
  }
}

}  // namespace
}  // namespace zifra::manual
