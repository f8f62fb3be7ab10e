// The calculator through the real terminal path: opened with F2, one computation, left with Esc.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"
#include "support/clipboard_reader.h"

namespace zifra::test {
namespace {

constexpr const char* kF2 = "\x1bOQ";
constexpr const char* kEsc = "\x1b";

class CalculatorEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump(); }

  // The calculator drops keys typed ahead, so each key waits for the effect of the one before.
  void Press(const std::string& bytes, const std::function<bool()>& effect) {
    session.Type(bytes);
    ASSERT_TRUE(session.WaitFor(effect, kStepMs) && WaitUntilSettled(session))
        << "after key " << bytes.back() << "\n"
        << session.ScreenDump();
  }

  bool DisplayShows(const std::string& number) {
    return session.TextAt(27, 5, 28) == std::string(27 - number.size(), ' ') + number + " ";
  }

  PtySession session{ZIFRA_BINARY, Size(80, 25)};
};

TEST_F(CalculatorEndToEnd, SquareRootOfSixteen) {
  Press(kF2, [&] { return session.ScreenContains(" Rechner "); });
  EXPECT_TRUE(DisplayShows(" 0")) << session.ScreenDump();
  CellColors display = session.ColorsAt(33, 5);
  EXPECT_EQ(display.fg, kWhite);
  EXPECT_EQ(display.bg, kBlue);
  EXPECT_EQ(session.TextAt(27, 7, 8), " Wurzel ");
  Press("1", [&] { return DisplayShows(" 1"); });
  Press("6", [&] { return DisplayShows(" 16"); });
  Press("w", [&] { return DisplayShows(" 4"); });
  Press(kEsc, [&] { return !session.ScreenContains(" Rechner "); });
  EXPECT_EQ(session.TextAt(2, 3, 22), " About         Alt-F1 ") << session.ScreenDump();
}

// A terminal's bracketed paste, in one write as a terminal sends it: the number arrives whole,
// though the calculator drops keys typed ahead, and Ctrl-Ins copies the display back out.
TEST_F(CalculatorEndToEnd, APastedNumberArrivesWholeAndCtrlInsCopiesTheDisplay) {
  Press(kF2, [&] { return session.ScreenContains(" Rechner "); });
  Press("\x1b[200~48879\r\n7\x1b[201~", [&] { return DisplayShows(" 48879"); });
  Press("\x1b[2;5~", [&] { return session.ScreenContains(" Kopiert: 48879 "); });
  EXPECT_EQ(LastCopied(session.Output()), "48879");
}

}  // namespace
}  // namespace zifra::test
