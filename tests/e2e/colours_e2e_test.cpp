// The colour tools through the real terminal path: each opens with its key and Esc leaves it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/desktop_waits.h"
#include "e2e/pty_session.h"

namespace zifra::test {
namespace {

constexpr const char* kEsc = "\x1b";

class ColoursEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(WaitForKeyInput(session)) << session.ScreenDump(); }

  void Press(const std::string& bytes, const char* name, const std::function<bool()>& effect) {
    session.Type(bytes);
    ASSERT_TRUE(session.WaitFor(effect, kStepMs) && WaitUntilSettled(session))
        << "after " << name << "\n"
        << session.ScreenDump();
  }

  bool FirstPullDownOpen() { return session.TextAt(2, 3, 22) == " About         Alt-F1 "; }

  PtySession session{ZIFRA_BINARY, Size(80, 25)};
};

TEST_F(ColoursEndToEnd, EachColourToolOpensWithItsKeyAndEscLeavesIt) {
  struct Tool {
    const char* key;
    const char* name;
    std::string title;
  } tools[] = {
      {"\x1b[19~", "F8", " Farbencodes "},
      {"\x1b[20~", "F9", " Farbübersicht "},
      {"\x1b[21~", "F10", " Normale Kombinationen "},
      {"\x1b[1;3Q", "Alt-F2", " Farbattribute "},
  };
  for (const Tool& tool : tools) {
    Press(tool.key, tool.name, [&] { return session.ScreenContains(tool.title); });
    EXPECT_FALSE(FirstPullDownOpen()) << tool.name;
    Press(kEsc, "Esc", [&] { return FirstPullDownOpen(); });
    EXPECT_FALSE(session.ScreenContains(tool.title)) << tool.name;
  }
}

TEST_F(ColoursEndToEnd, ColourCodeSwatchesShowTheirColours) {
  // The name of the marked colour is written after every swatch.
  Press("\x1b[19~", "F8", [&] {
    return session.ScreenContains(" Farbencodes ") && session.ScreenContains(" Schwarz ");
  });
  // Swatches of grid row 1 stand on screen row 7 from column 9, eight columns apart.
  EXPECT_EQ(session.ColorsAt(17, 7).fg, kBlue) << session.ScreenDump();
  EXPECT_EQ(session.ColorsAt(25, 7).fg, kGreen);
  EXPECT_EQ(session.ColorsAt(41, 7).fg, kRed);
  EXPECT_EQ(session.ColorsAt(41, 7).bg, kLightGrey);
  EXPECT_EQ(session.ColorsAt(57, 9).fg, kYellow) << "colour 14 on grid row 2";
}

}  // namespace
}  // namespace zifra::test
