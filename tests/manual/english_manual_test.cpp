// The manual in English: F1 shows MANUAL.TXT where one is found, the German manual where not;
// the note, the error window and the viewer keep the German frames with English texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "manual/manual_loader.h"
#include "shared/program_state.h"
#include "support/bios_keys.h"
#include "support/languages.h"
#include "support/program_test.h"
#include "support/screen.h"

namespace zifra::manual {
namespace {

namespace keys = test::keys;
using test::RunEnd;
using test::ScreenDump;
using test::TextAt;

class EnglishManualTest : public test::ProgramTest {
 protected:
  // The program started, with F1 and the keys after it, up to the wait for the next key.
  platform::ScreenBuffer ShowManual(bool english, const std::vector<std::uint16_t>& keys) {
    if (english) test::SpeakEnglish();
    for (std::uint16_t key : keys) dev.PushKey(key);
    dev.PushStop();
    EXPECT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
    return test::ScreenNow();
  }

  // The same screen in German and in English, the files prepared anew for each run: the English
  // screen stays for the text checks, and its frames must be the German ones.
  void ExpectGermanFrames(const std::function<void()>& prepare,
                          const std::vector<std::uint16_t>& keys) {
    prepare();
    platform::ScreenBuffer german = ShowManual(false, keys);
    SetUp();
    prepare();
    platform::ScreenBuffer english = ShowManual(true, keys);
    EXPECT_EQ(test::FrameDifferences(german, english), "") << ScreenDump(english);
  }
};

// The search for MANUAL.TXT covers the current directory, PATH and the data directory before
// HANDBUCH.TXT is looked for at all.
struct ManualFiles {
  const char* name;
  bool english;
  std::vector<std::string> files;  // besides HANDBUCH.TXT in the data directory
  std::string path;
  std::string first_line;
};

class ManualFileTest : public EnglishManualTest,
                       public ::testing::WithParamInterface<ManualFiles> {};

TEST_P(ManualFileTest, F1ShowsTheManualOfTheLanguageWhereOneIsFound) {
  const ManualFiles& c = GetParam();
  dev.SetEnvironment("PATH", "/usr/bin:/opt/bin");
  for (const std::string& file : c.files) dev.AddFile(file, "Manual in " + file + "\r\n");
  ShowManual(c.english, {keys::kF1});
  EXPECT_EQ(shared::ManualPath(), c.path);
  EXPECT_EQ(TextAt(3, 3, static_cast<int>(c.first_line.size())), c.first_line) << ScreenDump();
}

INSTANTIATE_TEST_SUITE_P(
    BothLanguages, ManualFileTest,
    ::testing::Values(
        ManualFiles{"EnglishInTheDataDirectory",
                    true,
                    {"/zifra/MANUAL.TXT"},
                    "/zifra/MANUAL.TXT",
                    "Manual in /zifra/MANUAL.TXT"},
        ManualFiles{"EnglishOnPathBeforeGermanHere",
                    true,
                    {"HANDBUCH.TXT", "/opt/bin/MANUAL.TXT"},
                    "/opt/bin/MANUAL.TXT",
                    "Manual in /opt/bin/MANUAL.TXT"},
        ManualFiles{"EnglishInTheCurrentDirectory",
                    true,
                    {"MANUAL.TXT"},
                    "MANUAL.TXT",
                    "Manual in MANUAL.TXT"},
        ManualFiles{"EnglishWithOnlyTheGermanManual", true, {}, "/zifra/HANDBUCH.TXT", "Handbuch"},
        ManualFiles{"GermanBesideAnEnglishManual",
                    false,
                    {"MANUAL.TXT", "/zifra/MANUAL.TXT"},
                    "/zifra/HANDBUCH.TXT",
                    "Handbuch"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnglishManualTest, GermanWithOnlyAnEnglishManualHasNoHelp) {
  dev.data_directory.clear();
  dev.AddFile("MANUAL.TXT", "Manual\r\n");
  ShowManual(false, {});
  EXPECT_EQ(shared::ManualPath(), "");
  EXPECT_FALSE(shared::HelpEnabled());
}

TEST_F(EnglishManualTest, TheLoadingNoteSpeaksEnglish) {
  test::SpeakEnglish();
  ASSERT_EQ(RunTool(LoadManual), RunEnd::kReturned);
  EXPECT_EQ(TextAt(30, 13, 21), "║ Loading manual... ║");
  EXPECT_EQ(TextAt(30, 14, 21), "╚═══════════════════╝");
}

TEST_F(EnglishManualTest, TheErrorWindowKeepsItsFrameWithTheEnglishMessage) {
  ExpectGermanFrames([this] { dev.data_directory.clear(); }, {});
  EXPECT_EQ(TextAt(36, 9, 8), "  Error ");
  EXPECT_EQ(TextAt(19, 11, 30), "Manual not found or damaged!  ");
  EXPECT_EQ(TextAt(19, 12, 29), "Help has been switched off!  ");
  EXPECT_EQ(TextAt(33, 14, 12), "[    OK    ]");
  EXPECT_EQ(TextAt(1, 25, 26), " Press any [key] to go on ");
}

TEST_F(EnglishManualTest, TheViewerKeepsItsFrameWithTheEnglishTitleAndPrompt) {
  std::string manual;
  for (int i = 1; i <= 30; ++i) manual += "Line " + std::to_string(i) + "\r\n";
  ExpectGermanFrames(
      [&] {
        dev.AddFile("MANUAL.TXT", manual);
        dev.AddFile("HANDBUCH.TXT", manual);
      },
      {keys::kF1, keys::kPgDn, 'l', 'i', 'n', 'e', ' ', '2'});
  EXPECT_EQ(TextAt(37, 2, 7), "  Help ");
  EXPECT_EQ(TextAt(25, 22, 7), "Search:");
  EXPECT_EQ(TextAt(33, 22, 8), "■LINE 2■");
  EXPECT_EQ(TextAt(3, 22, 9), "   12/30 ");
  EXPECT_EQ(TextAt(3, 3, 7), "Line 12");
}

// Every text at the full length its budget allows: no frame moves, nothing is cut, nothing is
// left in German. The manual's lines are figures, which read the same in any language.
TEST_F(EnglishManualTest, TheErrorWindowAndTheViewerKeepTheirFramesInThePseudoLanguage) {
  std::string manual;
  for (int i = 1; i <= 30; ++i) manual += std::to_string(i) + "\r\n";
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::vector<std::uint16_t> keys;
  } cases[] = {
      {"error window", [this] { dev.data_directory.clear(); }, {}},
      {"viewer", [&] { dev.AddFile("HANDBUCH.TXT", manual); }, {keys::kF1, keys::kPgDn, '1'}},
  };
  for (const Case& c : cases) {
    SetUp();
    c.prepare();
    platform::ScreenBuffer german = ShowManual(false, c.keys);
    SetUp();
    c.prepare();
    test::SpeakPseudo();
    platform::ScreenBuffer pseudo = ShowManual(false, c.keys);
    EXPECT_EQ(test::PseudoDifferences(german, pseudo), "") << c.what << "\n" << ScreenDump(pseudo);
  }
}

}  // namespace
}  // namespace zifra::manual
