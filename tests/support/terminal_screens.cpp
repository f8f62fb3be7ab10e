#include "support/terminal_screens.h"

#include "platform/console.h"

namespace zifra::test {
namespace {

bool LooksLikeTime(char32_t glyph, int column) {
  return (column == 73 || column == 76) ? glyph == U':' : glyph >= U'0' && glyph <= U'9';
}

}  // namespace

bool InClock(int column, int row) {
  return row == 0 && column >= 71 && column <= 78;
}

bool ClockGlyphAgrees(char32_t expected, char32_t shown, int column) {
  return !LooksLikeTime(expected, column) || LooksLikeTime(shown, column);
}

bool ClockCellAgrees(char32_t expected, char32_t shown, int column) {
  auto time_or_blank = [column](char32_t glyph) {
    return glyph == U' ' || LooksLikeTime(glyph, column);
  };
  return time_or_blank(expected) && time_or_blank(shown);
}

platform::ScreenBuffer TerminalScreenTest::Expected(const std::vector<std::uint16_t>& keys,
                                                    std::uint8_t shift_flags,
                                                    std::uint8_t extended_shift_flags) {
  ProgramTest::SetUp();
  if (!manual.empty()) dev.AddFile(kDataDirectory + "/HANDBUCH.TXT", manual);
  // A terminal has no Insert mode of its own and always reports an enhanced keyboard.
  dev.shift_flags = shift_flags;
  dev.extended_shift_flags = extended_shift_flags;
  for (std::uint16_t key : keys) dev.PushKey(key);
  dev.PushStop();
  // A program that ends leaves its last screen behind, the farewell of the quit question.
  if (RunProgram() == RunEnd::kProgramEnded) {
    cursor = dev.exit_cursor;
    return dev.exit_screen;
  }
  cursor = platform::console::Cursor();
  return platform::console::Buffer();
}

}  // namespace zifra::test
