/*
 * Checks what StartUp leaves behind: the desktop, the colour scheme, shared texts and flags, the
 * toolkit's switches and the path of the manual. StartUp takes the display type, environment,
 * files and argument count from the virtual devices, so a test sets those first. Where StartUp
 * waits for a key it is called through Run, which reports whether it returned or was stopped.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/cp437.h"
#include "shared/color_scheme.h"
#include "shared/program_state.h"
#include "shared/shared_texts.h"
#include "support/program_test.h"
#include "support/screen.h"
#include "toolkit/keys.h"
#include "toolkit/number_field.h"
#include "toolkit/windows.h"

namespace zifra::shell {
namespace {

using test::AttrAt;
using test::RangeHasAttr;
using test::ScreenRow;
using test::TextAt;

class StartupTest : public test::ProgramTest {};

// Appends glyph by glyph because the shade takes three bytes in UTF-8, so the 80 cells make a
// string of 240 bytes.
std::string Pattern() {
  std::string line;
  for (int i = 0; i < 80; ++i) line += "░";
  return line;
}

TEST_F(StartupTest, ColourDesktopHasBluePatternOnLightGreyAndTheBanner) {
  StartUp();
  for (int row = 2; row <= 23; ++row) {
    EXPECT_EQ(ScreenRow(row), Pattern()) << row;
    EXPECT_TRUE(RangeHasAttr(1, row, 80, 0x71)) << row;
  }
  EXPECT_EQ(ScreenRow(1), std::string(80, ' '));
  EXPECT_TRUE(RangeHasAttr(1, 1, 80, 0x71));
  // 31 cells of banner and 49 blanks fill the 80 columns.
  EXPECT_EQ(ScreenRow(24), "     Z I F R A      Version 2.2" + std::string(49, ' '));
  EXPECT_TRUE(RangeHasAttr(1, 24, 80, 0x1F));
  EXPECT_EQ(ScreenRow(25), std::string(80, ' '));
  EXPECT_TRUE(RangeHasAttr(1, 25, 80, 0x1F));
}

TEST_F(StartupTest, MonochromeDesktopIsBlackPatternOnLightGrey) {
  dev.SetMonochrome(true);
  StartUp();
  // Mode 7 is the BIOS text mode of monochrome displays; colour displays use mode 3.
  EXPECT_EQ(platform::console::TextMode(), 7);
  EXPECT_EQ(AttrAt(1, 2), 0x70);
  EXPECT_EQ(AttrAt(6, 24), 0x1F);
  EXPECT_EQ(shared::Scheme().MenuFg, 15);
  EXPECT_EQ(shared::Scheme().MenuBg, 0);
}

TEST_F(StartupTest, SharedTextsFlagsAndToolkitSwitches) {
  StartUp();
  EXPECT_EQ(platform::console::TextMode(), 3);
  EXPECT_EQ(shared::VersionText(), "2.2");
  EXPECT_EQ(shared::Banner(), "Z I F R A   Version 2.2");
  // On because SetUp has put a manual into the data directory.
  EXPECT_TRUE(shared::HelpEnabled());
  EXPECT_EQ(shared::NormalAttribute(), 0x07);
  EXPECT_FALSE(platform::console::Cursor().visible);
  EXPECT_FALSE(dev.break_checking);
  EXPECT_TRUE(toolkit::ClockEnabled());
  EXPECT_TRUE(toolkit::HelpLineEnabled());
  EXPECT_TRUE(toolkit::ShadowsEnabled());
  toolkit::InputColors colors = toolkit::InputFieldColors();
  EXPECT_EQ(colors.label_fg, 15);
  EXPECT_EQ(colors.bg, 1);
  EXPECT_EQ(colors.fresh_bg, 2);
}

TEST_F(StartupTest, ManualIsFoundInTheCurrentDirectoryThenOnPathThenInTheDataDirectory) {
  struct Case {
    std::string file;
    std::string expected;
  } cases[] = {
      {"HANDBUCH.TXT", "HANDBUCH.TXT"},
      {"/usr/local/bin/HANDBUCH.TXT", "/usr/local/bin/HANDBUCH.TXT"},
      {"/opt/zifra/share/HANDBUCH.TXT", "/opt/zifra/share/HANDBUCH.TXT"},
      {"/elsewhere/HANDBUCH.TXT", ""},
  };
  for (const Case& c : cases) {
    ResetShell();
    // Devices of its own for each case, so neither the manual from SetUp nor that of an earlier
    // case can be found.
    platform::VirtualDevices fresh;
    fresh.Install();
    // One directory without and one with a closing slash: the path found must have exactly one
    // slash before the file name in either form.
    fresh.SetEnvironment("PATH", "/usr/bin:/usr/local/bin/");
    fresh.data_directory = "/opt/zifra/share";
    fresh.AddFile(c.file, "text");
    StartUp();
    EXPECT_EQ(shared::ManualPath(), c.expected) << c.file;
    // Puts the fixture's devices back before fresh goes out of scope.
    dev.Install();
  }
}

TEST_F(StartupTest, ArgumentsAreAnsweredWithAMessageThatWaitsForAKey) {
  dev.SetArgumentCount(2);
  dev.PushStop();
  ASSERT_EQ(Run([] { StartUp(); }), test::RunEnd::kStopped);
  EXPECT_EQ(ScreenRow(1), std::string(80, ' '));
  EXPECT_EQ(TextAt(1, 2, 56), "ZIFRA : Es werden keine Parameteraufrufe unterstützt !  ");
  EXPECT_EQ(TextAt(1, 3, 31), "Mit beliebiger Taste weiter... ");
  EXPECT_EQ(AttrAt(1, 2), 0x07);
}

TEST_F(StartupTest, AfterTheArgumentMessageOneKeyStartsTheProgram) {
  dev.SetArgumentCount(1);
  dev.PushKey('x');
  ASSERT_EQ(Run([] { StartUp(); }), test::RunEnd::kReturned);
  // The message took the key, so none is left for the program.
  EXPECT_EQ(dev.KeysLeft(), 0u);
  EXPECT_EQ(TextAt(6, 24, 9), "Z I F R A");
}

}  // namespace
}  // namespace zifra::shell
