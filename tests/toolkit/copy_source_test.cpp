/*
 * Checks what Ctrl-Ins copies while GetKey waits: the value a live CopySource supplies, or
 * otherwise the screen as UTF-8 text. It also checks how the confirming note borrows the help line
 * and gives it back. Tests script keys, waits and stops into dev, run GetKey, then read dev.copied
 * and row 25. SetUp is called again inside a test wherever the next part needs the starting screen
 * back.
 */
#include "toolkit/copy_source.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/platform.h"
#include "support/bios_keys.h"
#include "support/screen.h"
#include "support/toolkit_test.h"
#include "toolkit/help_note.h"
#include "toolkit/keys.h"
#include "toolkit/output.h"

namespace zifra::toolkit {
namespace {

using test::AttrAt;
using test::RunEnd;
using test::TextAt;

constexpr const char* kHelp = " Hilfe zur Zeile";

class CopySourceTest : public test::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    SetHelpLineEnabled(true);
    ShowHelpLine("Hilfe zur Zeile", kHelpShow);
    // The first key erases the clock's place; what the note leaves is compared after it.
    dev.PushTypeAhead('x');
    Run([] { GetKey(); });
  }

  // Ctrl-Ins, then the keys; GetKey runs until it hands out a key or the script stops.
  RunEnd KeysAfterCopy(std::vector<std::uint16_t> keys, std::uint8_t* taken = nullptr) {
    dev.PushKey(test::keys::kCtrlIns);
    for (std::uint16_t key : keys) dev.PushKey(key);
    dev.PushStop();
    return Run([&] {
      std::uint8_t key = GetKey();
      if (taken) *taken = key;
      // With an empty key list the first GetKey already meets the stop, so the code after it does
      // not run and taken stays unwritten.
      dev.PushStop();
      GetKey();
    });
  }
};

TEST_F(CopySourceTest, WithoutAValueInFocusTheScreensLinesAreCopiedAsUtf8) {
  // Cell 0 is column 1 of row 1, so the copy opens with one glyph and a line break. The 0xFF
  // written below is a blank in code page 437 and must be trimmed like the spaces before it.
  platform::console::Buffer()[0] = 0x01;
  WriteAt(3, 2,
          "Gr\x94\xE1"
          "e  \xFF");
  EXPECT_EQ(KeysAfterCopy({}), RunEnd::kStopped);
  ASSERT_EQ(dev.copied.size(), 1u);
  const std::string& text = dev.copied[0];
  EXPECT_TRUE(
      text.starts_with("\xE2\x98\xBA\n  Gr\xC3\xB6\xC3\x9F"
                       "e\n\n"))
      << "code 1 as its glyph, trailing blanks cut: " << text;
  // Line breaks stand between the 25 rows and not after the last, which is why the text can end
  // with the help line.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 24) << "25 lines";
  EXPECT_TRUE(text.ends_with("\n Hilfe zur Zeile"));
  EXPECT_EQ(text.find_first_of("\x01\x1b\r\t\x7f"), std::string::npos);
  EXPECT_EQ(TextAt(1, 25, 25), " Kopiert: der Bildschirm ");
}

TEST_F(CopySourceTest, TheValueInFocusIsCopiedAndNamedOnTheHelpLine) {
  Text value = "\x03 1F";
  CopySource source([&] { return value; });
  std::uint8_t attribute = AttrAt(2, 25);
  EXPECT_EQ(KeysAfterCopy({}), RunEnd::kStopped);
  ASSERT_EQ(dev.copied.size(), 1u);
  EXPECT_EQ(dev.copied[0], "\xE2\x99\xA5 1F");
  // Sixteen cells are as many as the old help text filled, so the two blanks at the end show that
  // its last letters were erased.
  EXPECT_EQ(TextAt(1, 25, 16), " Kopiert: \xE2\x99\xA5 1F  ");
  EXPECT_EQ(AttrAt(12, 25), attribute) << "in the help line's colour";
}

TEST_F(CopySourceTest, TheNoteEndsAfterTwoSecondsOrWithTheNextKeyAndCtrlInsIsNoKey) {
  platform::ScreenBuffer before = platform::console::Buffer();
  dev.PushKey(test::keys::kCtrlIns);
  dev.PushWait(kNoteMs - 300);
  dev.PushStop();
  ASSERT_EQ(Run([] { GetKey(); }), RunEnd::kStopped);
  EXPECT_EQ(TextAt(1, 25, 9), " Kopiert:") << "still shown just before two seconds";

  SetUp();
  dev.PushKey(test::keys::kCtrlIns);
  dev.PushWait(kNoteMs);
  dev.PushStop();
  ASSERT_EQ(Run([] { GetKey(); }), RunEnd::kStopped);
  EXPECT_EQ(platform::console::Buffer(), before) << "gone after two seconds, nothing else changed";

  SetUp();
  std::uint8_t taken = 0;
  dev.PushKey(test::keys::kCtrlIns);
  dev.PushKey('a');
  ASSERT_EQ(Run([&] { taken = GetKey(); }), RunEnd::kReturned);
  EXPECT_EQ(taken, 'a') << "Ctrl-Ins itself is never handed out";
  EXPECT_EQ(platform::console::Buffer(), before) << "the key that may change the screen ends it";
}

TEST_F(CopySourceTest, AHelpLineDrawnWhileTheNoteStandsStays) {
  PostNote("Gedruckt nach /tmp/x.pdf");
  dev.PushStop();
  ASSERT_EQ(Run([] { GetKey(); }), RunEnd::kStopped);
  EXPECT_EQ(TextAt(1, 25, 25), " Gedruckt nach /tmp/x.pdf");
  // Ending the note must not bring back the help line it had covered, because a newer one has been
  // drawn since.
  ShowHelpLine("Neue Hilfe", kHelpShow);
  EndNote();
  EXPECT_EQ(TextAt(1, 25, 11), " Neue Hilfe");
}

TEST_F(CopySourceTest, ACtrlInsTypedAheadIsFlushedUnseen) {
  dev.PushTypeAhead(test::keys::kCtrlIns);
  ASSERT_EQ(Run([] { FlushKeys(); }), RunEnd::kReturned);
  EXPECT_TRUE(dev.copied.empty());
  EXPECT_EQ(TextAt(1, 25, 16), kHelp);
}

}  // namespace
}  // namespace zifra::toolkit
