// The system information sections through the real terminal path, on whatever machine runs them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"

namespace zifra::test {
namespace {

// Walks the program's menus by key and reads the sections back from the emulated screen. Every
// test gets a fresh fixture and so its own running program, which SetUp holds until it takes keys.
// From there a key is typed together with the screen change it must cause, and the helpers wait
// for the drawing to settle where the next key depends on it.
constexpr const char* kDown = "\x1b[B";
constexpr const char* kEnter = "\r";

class SysinfoEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump(); }

  void Press(const std::string& bytes, const std::function<bool()>& effect) {
    session.Type(bytes);
    ASSERT_TRUE(session.WaitFor(effect, kStepMs)) << session.ScreenDump();
  }

  // From the first entry of the ZIFRA menu, or from "Systeminfos" itself.
  void OpenPicker(bool from_first_entry = true) {
    if (from_first_entry) MoveToSysteminfos();
    Press(kEnter, [&] { return session.ScreenContains("CMOS Informationen..."); });
    ASSERT_TRUE(WaitUntilSettled(session));
  }

  void MoveToSysteminfos() {
    Press(kDown, [&] {
      // Yellow on green marks the highlighted entry; the key counts as handled only once the
      // highlight has arrived here.
      CellColors colors = session.ColorsAt(3, 4);
      return colors.fg == kYellow && colors.bg == kGreen;
    });
    ASSERT_TRUE(WaitUntilSettled(session));
  }

  // The OK button drops keys typed while it is drawn.
  void WaitForOkButton() {
    ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains("[    OK    ]"); }, kStepMs))
        << session.ScreenDump();
    ASSERT_TRUE(WaitUntilSettled(session));
  }

  PtySession session{ZIFRA_BINARY, Size(80, 25)};
};

TEST_F(SysinfoEndToEnd, SystemInformationShowsThisMachineAndEndsOnAKey) {
  OpenPicker();
  Press("s", [&] { return session.ScreenContains("Systeminformationen ╞"); });
  WaitForOkButton();
  EXPECT_EQ(session.TextAt(24, 5, 17), "              AT ") << session.ScreenDump();
  // TextAt takes column, row and width: 17 cells from column 24, so the padding is compared too.
  EXPECT_EQ(session.TextAt(24, 7, 17), " 3:  80*25 Farbe ");
  EXPECT_EQ(session.TextAt(5, 17, 21), "Gesamt (Akt.Laufw.) :");
  EXPECT_TRUE(session.ScreenContains("C:")) << "the current directory is drive C:";
  Press("x", [&] { return !session.ScreenContains("Systeminformationen ╞"); });
}

TEST_F(SysinfoEndToEnd, MemoryAndCmosSections) {
  OpenPicker();
  Press("p", [&] { return session.ScreenContains("Speicherinformatioen"); });
  WaitForOkButton();
  EXPECT_TRUE(session.ScreenContains("655360 (640KB)"));
  EXPECT_TRUE(session.ScreenContains("3.00"));
  Press(kEnter, [&] { return !session.ScreenContains("Speicherinformatioen"); });
  ASSERT_TRUE(WaitUntilSettled(session));
  // The highlight still stands on "Systeminfos" here; another Down would move it off.
  OpenPicker(false);
  // The frame character tells the section's title from the picker entry "CMOS Informationen...",
  // which is already on the screen.
  Press("c", [&] { return session.ScreenContains("CMOS Informationen ╞"); });
  WaitForOkButton();
  EXPECT_TRUE(session.ScreenContains("Video Typ       :"));
}

}  // namespace
}  // namespace zifra::test
