// The toolkit's dialogs in English: the same frames, buttons and fields as in German, the English
// words in them, and the answer keys that follow the words.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "support/bios_keys.h"
#include "support/languages.h"
#include "support/screen.h"
#include "support/toolkit_test.h"
#include "toolkit/dialogs.h"
#include "toolkit/direct_entry.h"
#include "toolkit/keys.h"
#include "toolkit/windows.h"

namespace zifra::toolkit {
namespace {

using test::AttrAt;
using test::CharAt;
using test::RunEnd;
using test::ScreenDump;
using test::TextAt;

class EnglishDialogsTest : public test::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    SetHelpLineEnabled(true);
  }

  // The screen a dialog leaves when it waits for a key, in German or English.
  platform::ScreenBuffer Draw(const std::function<void()>& dialog, bool english) {
    SetUp();
    if (english) pseudo_ ? test::SpeakPseudo() : test::SpeakEnglish();
    dev.PushStop();
    EXPECT_EQ(Run(dialog), RunEnd::kStopped) << ScreenDump();
    return test::ScreenNow();
  }

  // Draws the dialog in both languages; the English screen stays for the text checks.
  void ExpectGermanFrames(const std::function<void()>& dialog) {
    platform::ScreenBuffer german = Draw(dialog, false);
    platform::ScreenBuffer english = Draw(dialog, true);
    EXPECT_EQ(test::FrameDifferences(german, english), "") << ScreenDump(english);
    pseudo_ = true;
    platform::ScreenBuffer pseudo = Draw(dialog, true);
    EXPECT_EQ(test::PseudoDifferences(german, pseudo), "") << ScreenDump(pseudo);
    pseudo_ = false;
    Draw(dialog, true);
  }

  bool pseudo_ = false;
};

bool Ask(bool initially_yes) {
  return AskYesNo(10, 5, 5, 15, 7, 1, 14, 3, true, initially_yes, "");
}

TEST_F(EnglishDialogsTest, YesNoButtonsCentreTheirWordsWithTheHotkeyHighlighted) {
  ExpectGermanFrames([] { Ask(false); });
  EXPECT_EQ(TextAt(10, 5, 12), "    Yes     ");
  EXPECT_EQ(TextAt(25, 5, 12), "[    No    ]");
  EXPECT_EQ(AttrAt(14, 5), 0x1E) << "Y in the hotkey colour";
  EXPECT_EQ(AttrAt(15, 5), 0x17);
  EXPECT_EQ(AttrAt(30, 5), 0x1E) << "N in the hotkey colour, another letter than Y";
  EXPECT_EQ(AttrAt(31, 5), 0x1F);

  ExpectGermanFrames([] { Ask(true); });
  EXPECT_EQ(TextAt(10, 5, 12), "[   Yes    ]");
  EXPECT_EQ(TextAt(25, 5, 12), "     No     ");
}

TEST_F(EnglishDialogsTest, OkBoxDirectEntryAndQuestionKeepTheirPlaces) {
  ExpectGermanFrames([] { MessageBox(30, 20, 15, 2, 1, true, true, true, ""); });
  EXPECT_EQ(TextAt(30, 20, 12), "[    OK    ]");

  ExpectGermanFrames([] { AskDirectEntry(12, 18, 7, 15, ""); });
  EXPECT_EQ(TextAt(33, 11, 15), " Direct entry  ");
  EXPECT_EQ(TextAt(30, 12, 16), "Decimal value : ");
}

TEST_F(EnglishDialogsTest, TheReportOfAWindowOffTheScreenSpeaksEnglish) {
  test::SpeakEnglish();
  ASSERT_EQ(Run([] { OpenWindow(5, 12, 20, 11, 1, 15, false, "Te\"st"); }), RunEnd::kProgramEnded);
  EXPECT_EQ(TextAt(1, 1, 29), "Warning, wrong window size : ");
  EXPECT_EQ(TextAt(1, 2, 48), "Left : 5 | Top : 12 | Right : 20 | Bottom : 11  ");
  EXPECT_EQ(TextAt(1, 3, 15), "Title: \"Te\"st\" ");
}

// The keys that answer the question follow the words on the buttons: j in German, y in English;
// n in both. A letter of the other language does not answer.
struct AnswerKey {
  bool english;
  std::uint16_t key;
  bool answers;
  bool yes;
};

class AnswerKeysTest : public EnglishDialogsTest,
                       public ::testing::WithParamInterface<AnswerKey> {};

TEST_P(AnswerKeysTest, AnswerAtOnceOnlyInTheirLanguage) {
  const AnswerKey& c = GetParam();
  if (c.english) test::SpeakEnglish();
  dev.PushKey(c.key);
  dev.PushStop();
  bool answer = false;
  RunEnd end = Run([&] { answer = Ask(!c.yes); });
  if (!c.answers) {
    EXPECT_EQ(end, RunEnd::kStopped) << "the question waits on";
    return;
  }
  ASSERT_EQ(end, RunEnd::kReturned);
  EXPECT_EQ(answer, c.yes);
  EXPECT_EQ(CharAt(c.yes ? 10 : 25, 5), '[') << ScreenDump();
}

INSTANTIATE_TEST_SUITE_P(
    BothLanguages, AnswerKeysTest,
    ::testing::Values(AnswerKey{false, 0x246A, true, true}, AnswerKey{false, 0x244A, true, true},
                      AnswerKey{false, 0x316E, true, false}, AnswerKey{false, 0x314E, true, false},
                      AnswerKey{false, 0x1579, false, true}, AnswerKey{false, 0x1559, false, true},
                      AnswerKey{true, 0x1579, true, true}, AnswerKey{true, 0x1559, true, true},
                      AnswerKey{true, 0x316E, true, false}, AnswerKey{true, 0x314E, true, false},
                      AnswerKey{true, 0x246A, false, true}, AnswerKey{true, 0x244A, false, true}),
    [](const auto& info) {
      return std::string(info.param.english ? "English" : "German") + "_" +
             static_cast<char>(info.param.key & 0xFF);
    });

}  // namespace
}  // namespace zifra::toolkit
