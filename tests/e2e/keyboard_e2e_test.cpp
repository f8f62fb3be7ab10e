// The keyboard viewer through the real terminal path: keys as a terminal sends them, their
// codes and descriptions on the screen, and the way back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"

namespace zifra::test {
namespace {

constexpr const char* kF7 = "\x1b[18~";
constexpr const char* kEsc = "\x1b";

class KeyboardEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump();
    Press(kF7, [&] { return session.ScreenContains(" Scancodes "); });
  }

  void Press(const std::string& bytes, const std::function<bool()>& effect) {
    session.Type(bytes);
    ASSERT_TRUE(session.WaitFor(effect, kStepMs) && WaitUntilSettled(session))
        << session.ScreenDump();
  }

  // The description field, window row 9.
  bool Describes(const std::string& text) { return session.TextAt(37, 11, text.size()) == text; }
  std::string EscCount() { return session.TextAt(57, 21, 1); }

  PtySession session{ZIFRA_BINARY, Size(80, 25)};
};

TEST_F(KeyboardEndToEnd, ShowsTheKeyAndTwoEscLeave) {
  Press("a", [&] { return Describes("Kleinbuchstabe a"); });
  EXPECT_EQ(session.TextAt(36, 6, 31), "          7777            1E61 ");
  EXPECT_EQ(session.TextAt(37, 10, 15), "Normale Taste  ");
  Press("\x1b[Z", [&] { return Describes("Shift Tabulator"); });
  EXPECT_EQ(session.TextAt(36, 6, 31), "          3840            0F00 ");
  Press(kEsc, [&] { return EscCount() == "1"; });
  EXPECT_TRUE(Describes("Escape"));
  Press(kEsc, [&] { return !session.ScreenContains(" Scancodes "); });
  EXPECT_EQ(session.TextAt(2, 3, 22), " About         Alt-F1 ") << "the menu is back";
}

// A terminal that answers the query of the kitty keyboard protocol reports every key with its
// press and release: the held Shift key shows while it is down.
TEST_F(KeyboardEndToEnd, KittyReportsShowHeldKeysLive) {
  session.Type("\x1b[?0u");
  Press("\x1b[57441;2u", [&] { return session.TextAt(36, 14, 9) == " L.Shift "; });
  Press("\x1b[57441;1:3u", [&] { return session.TextAt(36, 14, 9) == "         "; });
  Press("\x1b[27u", [&] { return EscCount() == "1"; });
}

}  // namespace
}  // namespace zifra::test
