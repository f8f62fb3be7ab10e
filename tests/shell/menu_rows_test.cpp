/*
 * Checks the menu table as data, without running the program: the length of the texts, the hotkey
 * each text names, and which rows carry help and an action. Menus and lines count from 1, and the
 * tests walk them with EntryCount.
 */
#include "shell/menu_rows.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/cp437.h"
#include "support/languages.h"
#include "support/program_test.h"

namespace zifra::shell {
namespace {

class MenuRowsTest : public test::ProgramTest {};

// The names the entries give their hotkeys, written out here to be checked against the rows.
std::string HotkeyName(std::uint8_t code) {
  // Hotkeys are scan codes: 60 gives "F2" and 105 gives "Alt-F2". An empty result means the code
  // has no name here.
  if (code >= 59 && code <= 68) return "F" + std::to_string(code - 58);
  if (code >= 104 && code <= 113) return "Alt-F" + std::to_string(code - 103);
  return code == 45 ? "Alt-X" : "";
}

bool EndsWithAHotkeyName(const std::string& text) {
  for (int code = 1; code < 256; ++code) {
    std::string name = HotkeyName(static_cast<std::uint8_t>(code));
    // The blank in front keeps "Alt-F1" from also counting as "F1". Codes without a name are
    // skipped, as a lone blank would match other texts.
    if (!name.empty() && text.ends_with(" " + name)) return true;
  }
  return false;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TEST_F(MenuRowsTest, EntryTextsHaveTheirLengths) {
  // The text is in code page 437, where ► is one byte, so size() equals the cells: 11 + 8 + 1 =
  // 20.
  EXPECT_EQ(MenuEntry(1, 2), "Systeminfos        ►"_cp);
  // Separators have length 3. Shorter menus leave zeros at the end, which the loop does not reach.
  int lengths[kMenuCount][5] = {{20, 20, 3, 20},  {23, 3, 23, 23},    {26, 26}, {26},
                                {26, 26, 26, 26}, {24, 24, 3, 17, 21}};
  for (int m = 1; m <= kMenuCount; ++m) {
    for (int line = 1; line <= EntryCount(m); ++line) {
      EXPECT_EQ(static_cast<int>(MenuEntry(m, line).size()), lengths[m - 1][line - 1]) << m << line;
    }
  }
}

// The hotkey an entry shows is the one it answers to, in either language.
TEST_F(MenuRowsTest, EveryTextNamesItsRowsHotkeyAndNoOther) {
  for (bool english : {false, true}) {
    if (english) test::SpeakEnglish();
    for (int m = 1; m <= kMenuCount; ++m) {
      for (int line = 1; line <= EntryCount(m); ++line) {
        std::string text = Trimmed(MenuEntry(m, line));
        std::uint8_t hotkey = Row(m, line).hotkey;
        // Zero stands for no hotkey, and the text must then not promise one.
        if (hotkey == 0) {
          EXPECT_FALSE(EndsWithAHotkeyName(text)) << text;
        } else {
          EXPECT_TRUE(text.ends_with(" " + HotkeyName(hotkey))) << text << " " << int(hotkey);
        }
      }
    }
  }
}

TEST_F(MenuRowsTest, EntriesHaveHelpAndActionAndSeparatorsNeither) {
  // Shared by all menus, so a hotkey used twice is caught across menus too; insert() reports false
  // for the second.
  std::set<std::uint8_t> hotkeys;
  for (int m = 1; m <= kMenuCount; ++m) {
    for (int line = 1; line <= EntryCount(m); ++line) {
      const MenuRow& row = Row(m, line);
      bool entry = !IsSeparator(row);
      EXPECT_EQ(!row.help.empty(), entry) << m << "/" << line;
      EXPECT_EQ(row.action != nullptr, entry) << m << "/" << line;
      if (row.hotkey != 0) {
        EXPECT_TRUE(hotkeys.insert(row.hotkey).second) << int(row.hotkey);
      }
    }
  }
  // Fixes one row of each kind, as the loop only compares the rows with IsSeparator's own answer.
  EXPECT_FALSE(IsSeparator(Row(1, 1)));
  EXPECT_TRUE(IsSeparator(Row(1, 3)));
}

}  // namespace
}  // namespace zifra::shell
