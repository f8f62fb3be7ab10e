/*
 * Runs the program into a tool and checks what copying and pasting do there. ToolCopyTest sends
 * Ctrl-Ins after the tool's keys and looks at `dev.copied` and the note in row 25. ToolPasteTest
 * puts a paste between two lists of keys and compares the screens. Typed and Then build the key
 * lists; a test with several cases calls SetUp before each run.
 */
#include "shell/tool_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bios_keys.h"
#include "support/languages.h"
#include "support/program_test.h"
#include "support/screen.h"
#include "toolkit/help_note.h"

namespace zifra::shell {
namespace {

namespace keys = test::keys;
using test::RunEnd;
using test::ScreenDump;
using test::TextAt;

class ToolCopyTest : public test::ProgramTest {
 protected:
  // The keys from the desktop, then Ctrl-Ins; stops while the note stands or after it.
  RunEnd CopyAfter(const std::vector<std::uint16_t>& keys, int wait_ms = 0) {
    for (std::uint16_t key : keys) dev.PushKey(key);
    dev.PushKey(test::keys::kCtrlIns);
    // With 0 the program stops while the note is still up; toolkit::kNoteMs lets its time run out
    // first.
    dev.PushWait(wait_ms);
    dev.PushStop();
    return RunProgram();
  }
};

std::vector<std::uint16_t> Typed(std::string_view text) {
  std::vector<std::uint16_t> codes;
  // Cast through the unsigned byte, as a signed char above 127 would be extended: 0x84 must become
  // 0x0084, not 0xFF84.
  for (char ch : text) codes.push_back(static_cast<std::uint8_t>(ch));
  return codes;
}

// Appends to its own copy of the first list, so the caller's list stays as it was.
std::vector<std::uint16_t> Then(std::vector<std::uint16_t> first,
                                const std::vector<std::uint16_t>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

TEST_F(ToolCopyTest, EachToolCopiesItsValueInFocusAndSaysSo) {
  struct Case {
    const char* tool;
    std::vector<std::uint16_t> keys;
    std::string copied;
  };
  // Copies are UTF-8: three steps right reach code 3, the heart, and 0x84 in the second key is ä
  // in code page 437, copied as C3 A4. The converter's value comes back in its field's form,
  // "cafe" as "CAFE".
  const std::vector<Case> cases = {
      {"overview, code 3", {keys::kF3, keys::kRight, keys::kRight, keys::kRight}, "\xE2\x99\xA5"},
      {"overview, code 228", {keys::kF3, 0x1E84}, "\xC3\xA4"},
      {"converter, decimal", Then({keys::kF5}, Typed("48879")), "48879"},
      {"converter, base 16",
       Then({keys::kF5, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown,
             keys::kDown},
            Typed("cafe")),
       "CAFE"},
      {"calculator", Then({keys::kF2}, Typed("12*3=")), "36"},
      {"colour codes", {keys::kF8, keys::kRight}, "1"},
      {"colour attributes", {keys::kAltF2, keys::kRight, keys::kRight}, "2"},
  };
  for (const Case& c : cases) {
    SetUp();
    ASSERT_EQ(CopyAfter(c.keys), RunEnd::kStopped) << c.tool << "\n" << ScreenDump();
    // One key press makes one copy; asserted before the element is read.
    ASSERT_EQ(dev.copied.size(), 1u) << c.tool;
    EXPECT_EQ(dev.copied[0], c.copied) << c.tool << "\n" << ScreenDump();
    EXPECT_TRUE(TextAt(1, 25, 80).starts_with(" Kopiert: " + c.copied + " ")) << c.tool << "\n"
                                                                              << ScreenDump();
  }
}

TEST_F(ToolCopyTest, ScreensWithoutAValueCopyTheirLinesAndTheNoteGoesAfterTwoSeconds) {
  // Esc does nothing on the desktop, so it stands for the desktop itself.
  for (std::uint16_t tool : {keys::kF4, keys::kF1, keys::kEsc}) {
    // The first run, without a copy, records the expected lines and the help line; the second
    // checks the copy and the note, the third that the help line returns.
    SetUp();
    dev.PushKey(tool);
    dev.PushStop();
    ASSERT_EQ(RunProgram(), RunEnd::kStopped);
    std::string help = TextAt(1, 25, 80);
    std::string lines;
    for (int row = 1; row < 25; ++row) {
      std::string line = TextAt(1, row, 80);
      // On a blank row nothing is found, and npos + 1 wraps to 0, so the whole line is erased.
      line.erase(line.find_last_not_of(' ') + 1);
      lines += line + "\n";
    }

    SetUp();
    ASSERT_EQ(CopyAfter({tool}), RunEnd::kStopped);
    ASSERT_EQ(dev.copied.size(), 1u);
    // Compares up to the last line break; what follows it in the copy is not checked here.
    EXPECT_EQ(dev.copied[0].substr(0, dev.copied[0].rfind('\n') + 1), lines)
        << "the lines as shown, trailing blanks cut";
    EXPECT_EQ(TextAt(1, 25, 24), " Kopiert: der Bildschirm");

    SetUp();
    ASSERT_EQ(CopyAfter({tool}, toolkit::kNoteMs), RunEnd::kStopped);
    EXPECT_EQ(TextAt(1, 25, 80), help);
  }
}

TEST_F(ToolCopyTest, InTheKeyboardViewerCtrlInsIsAKeyToShow) {
  ASSERT_EQ(CopyAfter({keys::kF7}), RunEnd::kStopped);
  EXPECT_TRUE(dev.copied.empty());
  // Ctrl-Ins is 0x0400, so its code on the screen proves that the viewer took the key instead of
  // copying.
  EXPECT_NE(ScreenDump().find("0400"), std::string::npos) << ScreenDump();
  EXPECT_EQ(ScreenDump().find("Kopiert"), std::string::npos);
}

TEST_F(ToolCopyTest, TheNoteSpeaksEnglish) {
  test::SpeakEnglish();
  ASSERT_EQ(CopyAfter(Then({keys::kF5}, Typed("42"))), RunEnd::kStopped);
  EXPECT_EQ(TextAt(1, 25, 11), " Copied: 42");
}

class ToolPasteTest : public test::ProgramTest {
 protected:
  // The keys from the desktop, the paste, the keys after it; stops at the wait after them.
  std::string ScreenAfter(const std::vector<std::uint16_t>& before, std::string_view paste,
                          const std::vector<std::uint16_t>& after = {}) {
    for (std::uint16_t key : before) dev.PushKey(key);
    // An empty text queues no paste at all, which gives the plain screen to compare with.
    if (!paste.empty()) dev.Paste(paste);
    for (std::uint16_t key : after) dev.PushKey(key);
    dev.PushStop();
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
    EXPECT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
    return ScreenDump();
  }
};

TEST_F(ToolPasteTest, APasteArrivesWholeWhereTypedKeysAheadAreDropped) {
  std::vector<std::uint16_t> base16 = {keys::kF5};
  for (int i = 0; i < 6; ++i) base16.push_back(keys::kDown);
  struct Case {
    const char* where;
    std::vector<std::uint16_t> before;
    std::string paste;
    std::vector<std::uint16_t> after;
    int column, row;
    std::string shown;
  };
  // The converted results show that no character was lost: CAFE is 51966, 123456 is
  // 11110001001000000 in binary and 228 is 11100100. Row 0 means the text may stand anywhere; the
  // manual search is checked at its exact place.
  const std::vector<Case> cases = {
      {"calculator", {keys::kF2}, "48879", {}, 0, 0, "48879"},
      {"converter, base 16", base16, "CAFE", {}, 0, 0, "51966"},
      {"converter, decimal", {keys::kF5}, "123456", {}, 0, 0, "11110001001000000"},
      {"number field of the overview",
       {keys::kF3, keys::kTab},
       "228",
       {keys::kEnter},
       0,
       0,
       "11100100"},
      {"manual search", {keys::kF1}, "zeile 3", {}, 33, 22, "■ZEILE 3■"},
  };
  std::string manual;
  for (int line = 1; line <= 40; ++line) manual += "Zeile " + std::to_string(line) + "\r\n";
  for (const Case& c : cases) {
    SetUp();
    dev.AddFile("HANDBUCH.TXT", manual);
    std::string screen = ScreenAfter(c.before, c.paste, c.after);
    if (c.row == 0) {
      EXPECT_NE(screen.find(c.shown), std::string::npos) << c.where << "\n" << screen;
    } else {
      EXPECT_EQ(TextAt(c.column, c.row, 9), c.shown) << c.where << "\n" << screen;
    }
  }
}

TEST_F(ToolPasteTest, TheKeyboardViewerShowsNothingOfAPaste) {
  std::string unpasted = ScreenAfter({keys::kF7}, "");
  SetUp();
  EXPECT_EQ(ScreenAfter({keys::kF7}, "abc"), unpasted);
  SetUp();
  // Shows that the viewer still reacts, so the equality above is not due to a screen that never
  // changes.
  EXPECT_NE(ScreenAfter({keys::kF7}, "abc", {'q'}), unpasted) << "a key after it shows";
}

}  // namespace
}  // namespace zifra::shell
