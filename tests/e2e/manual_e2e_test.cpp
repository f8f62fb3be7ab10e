// The manual through the real terminal path: the program started from the source tree finds
// HANDBUCH.TXT there, F1 shows it and Esc brings the menu back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"

namespace zifra::test {
namespace {

constexpr const char* kF1 = "\x1bOP";
constexpr const char* kEsc = "\x1b";

// Runs the program with the source tree as its working directory, as `make run` does.
class ManualEndToEnd : public ::testing::Test {
 protected:
  static std::filesystem::path InSourceTree() {
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(ZIFRA_SOURCE_DIR);
    return before;
  }

  std::filesystem::path previous_directory_ = InSourceTree();
  PtySession session{ZIFRA_BINARY, Size(80, 25)};

  void TearDown() override { std::filesystem::current_path(previous_directory_); }
};

TEST_F(ManualEndToEnd, F1ShowsTheManualAndEscLeavesIt) {
  ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
  ASSERT_EQ(session.TextAt(2, 25, 14), "F1 Handbuch │ ") << session.ScreenDump();
  session.Type(kF1);
  ASSERT_TRUE(session.WaitFor([&] { return session.ScreenContains(" Hilfe "); }, kStepMs))
      << session.ScreenDump();
  EXPECT_TRUE(session.ScreenContains("Handbuch zur Version 2.2")) << session.ScreenDump();
  EXPECT_TRUE(session.WaitForText(25, 22, "Suche :", kStepMs)) << session.ScreenDump();
  EXPECT_EQ(session.TextAt(79, 3, 1), "▲");

  // The viewer drops keys typed ahead, so each letter waits for the search it starts.
  std::string search;
  for (char letter : std::string("druck")) {
    session.Type(std::string(1, letter));
    search += static_cast<char>(letter - 'a' + 'A');
    ASSERT_TRUE(session.WaitForText(33, 22, "■" + search + "■", kStepMs)) << session.ScreenDump();
  }
  EXPECT_NE(session.TextAt(3, 3, 76).find("Druck"), std::string::npos) << "the first hit on top";

  session.Type(kEsc);
  EXPECT_TRUE(session.WaitFor([&] { return !session.ScreenContains(" Hilfe "); }, kStepMs))
      << session.ScreenDump();
  EXPECT_EQ(session.TextAt(2, 3, 22), " About         Alt-F1 ");
}

}  // namespace
}  // namespace zifra::test
