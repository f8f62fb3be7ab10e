/*
 * Checks the text that leaves the last screen behind in the terminal when the program ends. Most
 * cases put a few cells on a blank screen and compare the exact bytes for a cursor position and
 * colour depth. The cursor decides how much is kept: the rows above it, and in its own row the
 * cells to its left.
 */
#include "platform/host/terminal/exit_screen.h"

#include <gtest/gtest.h>

#include "platform/host/terminal/terminal_model.h"

namespace zifra::platform::host {
namespace {

ScreenBuffer NormalBlanks() {
  ScreenBuffer screen{};
  for (std::size_t i = 0; i < screen.size(); i += 2) {
    screen[i] = ' ';
    screen[i + 1] = 0x07;
  }
  return screen;
}

// Each char is one character code for one cell, so box characters are given as code page bytes,
// not as UTF-8.
void Put(ScreenBuffer& screen, int column, int row, std::string_view text, std::uint8_t attribute) {
  for (char ch : text) {
    std::size_t at = CellOffset(column, row);
    screen[at] = static_cast<std::uint8_t>(ch);
    screen[at + 1] = attribute;
    ++column;
  }
}

TEST(ExitScreenTest, RowsAboveTheCursorBecomeTrimmedLinesAndThePromptFollows) {
  ScreenBuffer screen = NormalBlanks();
  Put(screen, 3, 1, "plain", 0x07);
  Put(screen, 5, 3, " Das war ", 0x1F);
  Put(screen, 1, 4, "x", 0x07);
  std::string text = ExitScreenText(screen, HardwareCursor{1, 5, true}, ColorDepth::kTrueColor);
  EXPECT_EQ(text,
            "  plain\r\n"
            "\r\n"
            "    \x1b[0;38;2;255;255;255;48;2;0;0;170m Das war \x1b[0m\r\n"
            "x\r\n");
}

TEST(ExitScreenTest, ColouredBlanksAreKeptAndNormalOnesBetweenThemToo) {
  ScreenBuffer screen = NormalBlanks();
  Put(screen, 1, 1, "  ", 0x70);
  // Attribute 08h differs from the normal 07h, so this blank is not trimmed. The normal blanks in
  // columns 3 and 4 are then needed to keep its place.
  Put(screen, 5, 1, " ", 0x08);
  std::string text = ExitScreenText(screen, HardwareCursor{1, 2, true}, ColorDepth::kAnsi16);
  EXPECT_EQ(text, "\x1b[0;30;47m  \x1b[0m  \x1b[0;90;40m \x1b[0m\r\n");
}

TEST(ExitScreenTest, ColoursChangeWithinALineWithoutAResetInBetween) {
  ScreenBuffer screen = NormalBlanks();
  Put(screen, 1, 1, "ab", 0x1F);
  // From 1Fh to 1Eh only the foreground changes, so only that colour is sent.
  Put(screen, 3, 1, "c", 0x1E);
  std::string text = ExitScreenText(screen, HardwareCursor{1, 2, true}, ColorDepth::kPalette256);
  EXPECT_EQ(text, "\x1b[0;38;5;231;48;5;19mab\x1b[38;5;227mc\x1b[0m\r\n");
}

TEST(ExitScreenTest, CursorInsideARowKeepsTheCellsLeftOfItAsTheyAre) {
  ScreenBuffer screen = NormalBlanks();
  Put(screen, 1, 1, "C:\\>", 0x07);
  // Column 6 leaves five cells: the four of the prompt and the blank after it, which is not
  // trimmed. No line end follows.
  EXPECT_EQ(ExitScreenText(screen, HardwareCursor{6, 1, true}, ColorDepth::kTrueColor), "C:\\> ");
  EXPECT_EQ(ExitScreenText(screen, HardwareCursor{1, 1, true}, ColorDepth::kTrueColor), "");
}

TEST(ExitScreenTest, FarewellWindowLeavesItsRowsAndThePromptOnRow22) {
  ScreenBuffer screen = NormalBlanks();
  Put(screen, 17, 8, "\xC9\xCD Das war \xCD\xBB", 0x7F);
  Put(screen, 36, 11, "Z I F R A", 0x70);
  std::string text = ExitScreenText(screen, HardwareCursor{1, 22, true}, ColorDepth::kTrueColor);
  // With 30 rows the 21 lines above the cursor fit without scrolling, so screen rows and terminal
  // rows agree.
  test::TerminalModel terminal(80, 30);
  terminal.Feed(text);
  EXPECT_EQ(terminal.TextAt(17, 8, 13), "╔═ Das war ═╗");
  EXPECT_EQ(terminal.At(20, 8).pen.bg, "AAAAAA");
  EXPECT_EQ(terminal.TextAt(36, 11, 9), "Z I F R A");
  EXPECT_EQ(terminal.At(36, 11).pen.fg, "000000");
  EXPECT_EQ(terminal.At(1, 12).pen, test::ModelPen{});
  EXPECT_EQ(terminal.CursorRow(), 22);
  EXPECT_EQ(terminal.CursorColumn(), 1);
  EXPECT_TRUE(terminal.controls.empty());
}

TEST(ExitScreenTest, MonochromeUsesNoColours) {
  ScreenBuffer screen = NormalBlanks();
  Put(screen, 1, 1, "ab", 0x70);
  Put(screen, 3, 1, "c", 0x0F);
  EXPECT_EQ(ExitScreenText(screen, HardwareCursor{1, 2, true}, ColorDepth::kMonochrome),
            "\x1b[0;7mab\x1b[0;1mc\x1b[0m\r\n");
}

}  // namespace
}  // namespace zifra::platform::host
