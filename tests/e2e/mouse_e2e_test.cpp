// The mouse through the real terminal path: the modes the program asks for, and clicks as the
// emulator reports them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <utility>

#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"

namespace zifra::test {
namespace {

constexpr const char* kAltX = "\x1bx";

void QuitWithJ(PtySession& session) {
  ASSERT_TRUE(WaitUntilSettled(session)) << session.ScreenDump();
  session.Type(kAltX);
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains(" Beenden "); }, kStepMs))
      << session.ScreenDump();
  session.Type("j");
  ASSERT_TRUE(session.WaitForExit(kStepMs).has_value());
}

TEST(MouseEndToEnd, ZifraMouseOffLeavesTheMouseModesAlone) {
  for (const char* off : {"off", "0", "no"}) {
    PtySession::Options options = Size(80, 25);
    options.environment.emplace_back("ZIFRA_MOUSE", off);
    PtySession session(ZIFRA_BINARY, options);
    ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
    EXPECT_EQ(session.MouseReporting(), 0) << off;
    QuitWithJ(session);
    for (const char* mode : {"?1000", "?1002", "?1003", "?1006"}) {
      EXPECT_EQ(session.Output().find(mode), std::string::npos) << off << " " << mode;
    }
  }
}

TEST(MouseEndToEnd, TheModesAreOnWhileTheProgramRunsAndOffAtItsEnd) {
  PtySession session(ZIFRA_BINARY, Size(80, 25));
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  EXPECT_EQ(session.MouseReporting(), 2);
  EXPECT_TRUE(session.MouseSgr());
  QuitWithJ(session);
  EXPECT_EQ(session.MouseReporting(), 0);
  EXPECT_FALSE(session.MouseSgr());
}

// A click on the title "Dezimal" (columns 9 to 17) opens its menu, in a larger terminal too,
// where the screen is centred.
TEST(MouseEndToEnd, AClickOnAMenuTitleOpensIt) {
  for (auto [columns, rows] : {std::pair{80, 25}, std::pair{100, 31}}) {
    PtySession session(ZIFRA_BINARY, Size(columns, rows));
    int left = (columns - 80) / 2;
    int top = (rows - 25) / 2;
    ASSERT_TRUE(WaitForKeyInput(session, left, top)) << session.ScreenDump();
    ASSERT_TRUE(WaitUntilSettled(session));
    session.Click(left + 12, top + 1);
    EXPECT_TRUE(
        session.WaitFor([&] { return session.ColorsAt(left + 9, top + 1).bg == kGreen; }, kStepMs))
        << columns << "x" << rows << "\n"
        << session.ScreenDump();
    QuitWithJ(session);
  }
}

TEST(MouseEndToEnd, AClickOnJaInTheQuitQuestionEndsTheProgram) {
  PtySession session(ZIFRA_BINARY, Size(80, 25));
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  ASSERT_TRUE(WaitUntilSettled(session));
  session.Type(kAltX);
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains(" Beenden "); }, kStepMs));
  ASSERT_TRUE(WaitUntilSettled(session));
  // The right button is Esc: the question goes, and Alt-X brings it back.
  session.Click(20, 10, 3);
  ASSERT_TRUE(session.WaitFor([&] { return !session.ScreenContains(" Beenden "); }, kStepMs));
  ASSERT_TRUE(WaitUntilSettled(session));
  session.Type(kAltX);
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains(" Beenden "); }, kStepMs));
  ASSERT_TRUE(WaitUntilSettled(session));
  std::string dump = session.ScreenDump();
  std::size_t at = dump.find("Ja");
  ASSERT_NE(at, std::string::npos) << dump;
  std::size_t line_start = dump.rfind('\n', at);
  int row =
      static_cast<int>(std::count(dump.begin(), dump.begin() + static_cast<long>(at), '\n')) + 1;
  // The cell of "J": count the cells of the row's text before it.
  std::string row_text = dump.substr(line_start + 1, at - line_start - 1);
  int cells = 0;
  for (unsigned char ch : row_text) cells += (ch & 0xC0) != 0x80;
  session.Click(cells + 1, row);
  std::optional<int> status = session.WaitForExit(kStepMs);
  ASSERT_TRUE(status.has_value()) << session.ScreenDump();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

}  // namespace
}  // namespace zifra::test
