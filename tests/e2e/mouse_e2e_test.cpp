// The mouse through the real terminal path: the modes the program asks for, and clicks as the
// emulator reports them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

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

}  // namespace
}  // namespace zifra::test
