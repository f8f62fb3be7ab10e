/*
 * Checks the small window that asks for a decimal number over a given row. One test stops the run
 * while the field is being edited and compares the window's text and colours; the other lets Enter
 * finish it and checks the number and the screen that comes back. Both rely on the coloured
 * background that SetUp lays down.
 */
#include "toolkit/direct_entry.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "support/bios_keys.h"
#include "support/screen.h"
#include "support/toolkit_test.h"
#include "toolkit/dialogs.h"
#include "toolkit/keys.h"
#include "toolkit/output.h"
#include "toolkit/windows.h"

namespace zifra::toolkit {
namespace {

namespace console = platform::console;
namespace keys = test::keys;
using test::AttrPicture;
using test::Picture;
using test::RunEnd;

constexpr int kSlot = 18;

class DirectEntryTest : public test::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    SetHelpLineEnabled(true);
    SetColors(1, 3);
    // The colours must be set first, since clearing fills the screen with the current ones: 1 on 3
    // gives 0x31, which sets the background apart from the window.
    console::ClearWindow();
  }

  std::int32_t Ask(int row) { return AskDirectEntry(row, kSlot, 7, 15, "Wert eingeben"); }
};

TEST_F(DirectEntryTest, SmallWindowOverTheRowWithTheTitleAndTheField) {
  dev.Type("42");
  dev.PushStop();
  // A key left by the caller, which must no longer be in the set while the field waits.
  ExitKeys().set(0x1B);
  ASSERT_EQ(Run([&] { Ask(12); }), RunEnd::kStopped);
  EXPECT_EQ(Picture(27, 11, 27, 3),
            " ┌───┤ Direkteingabe ├───┐ \n"
            " │ Dezimalnummer :   42  │ \n"
            " └───────────────────────┘ \n");
  // White on grey, the title white on green, the edited field white on blue.
  EXPECT_EQ(AttrPicture(27, 11, 27, 3, {{0x31, '.'}, {0x7F, 'w'}, {0x2F, 't'}, {0x1F, 'F'}}),
            ".wwwwwtttttttttttttttwwwww.\n"
            ".wwwwwwwwwwwwwwwwwwFFFFFww.\n"
            ".wwwwwwwwwwwwwwwwwwwwwwwww.\n");
  EXPECT_TRUE(console::Cursor().visible);
  EXPECT_TRUE(ExitKeys().none()) << "only the field's own keys end it";
  EXPECT_EQ(test::TextAt(1, 25, 15), " Wert eingeben ");
}

TEST_F(DirectEntryTest, GivesTheNumberAndTheScreenBack) {
  struct Case {
    int row;
    const char* typed;
    std::int32_t number;
  } cases[] = {{12, "65", 65}, {10, "999", 999}, {10, "", 0}, {3, "7", 7}};
  for (const Case& c : cases) {
    SetUp();
    // A copy by value, as the dialog draws over the live buffer.
    const platform::ScreenBuffer before = console::Buffer();
    dev.Type(c.typed);
    dev.PushKey(keys::kEnter);
    // None of the cases expects -1, so a call that gives nothing back is noticed; an empty field
    // counts as 0.
    std::int32_t number = -1;
    ASSERT_EQ(Run([&] { number = Ask(c.row); }), RunEnd::kReturned) << c.typed;
    EXPECT_EQ(number, c.number) << c.typed;
    EXPECT_EQ(console::Buffer(), before) << c.typed << "\n" << test::ScreenDump();
    EXPECT_FALSE(console::Cursor().visible);
  }
}

}  // namespace
}  // namespace zifra::toolkit
