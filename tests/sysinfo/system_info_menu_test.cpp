/*
 * Plays scripted keys into the whole program to open the information picker from the first menu,
 * then reads what is left on the screen. OpenPicker queues the keys and a stop, and runs the
 * program until that stop. The tests then compare cells and colours, and look at the menu position
 * and the exit keys, which outlive the picker. Tests with a table of cases call SetUp again before
 * each one, because OpenPicker counts its keys from the menu's starting position.
 */
#include "sysinfo/system_info_menu.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "shared/color_scheme.h"
#include "shell/menu.h"
#include "support/bios_keys.h"
#include "support/program_test.h"
#include "support/screen.h"
#include "toolkit/dialogs.h"

namespace zifra::sysinfo {
namespace {

namespace keys = test::keys;
using test::RunEnd;
using test::ScreenDump;
using test::ScreenRow;
using test::TextAt;

class SystemInfoMenuTest : public test::ProgramTest {
 protected:
  // Down to "Systeminfos" and Enter, then the keys for the picker, up to the next wait.
  void OpenPicker(const std::string& typed = "",
                  std::initializer_list<std::uint16_t> picker_keys = {}) {
    // The order of the queue is the order of typing: the way to the picker first, then the letters
    // in typed, then picker_keys.
    dev.PushKey(keys::kDown);
    dev.PushKey(keys::kEnter);
    if (!typed.empty()) dev.Type(typed);
    for (std::uint16_t key : picker_keys) dev.PushKey(key);
    dev.PushStop();
    // A failed ASSERT leaves only this helper, not the calling test, so the caller's own checks
    // still run afterwards.
    ASSERT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
  }

  // Looks at each row by itself, so a text broken over two rows is not found.
  static bool ScreenHas(const std::string& text) {
    for (int row = 1; row <= 25; ++row) {
      if (ScreenRow(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(SystemInfoMenuTest, PickerOpensBesideTheEntryWithItsHotkeys) {
  OpenPicker();
  // The pull-down stays open behind the list.
  EXPECT_EQ(test::Picture(1, 2, 32, 9),
            "┌──────────────────────┐░░░░░░░░\n"
            "│ About         Alt-F1 │░░░░░░░░\n"
            "│ Systeminfos        ► │░░░░░░░░\n"
            "├┌──────────────────────────┐░░░\n"
            "││ Systeminformationen...   │░░░\n"
            "└│ Speicherinformationen... │░░░\n"
            "░│ CMOS Informationen...    │░░░\n"
            "░└──────────────────────────┘░░░\n"
            "░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░\n");
  // Red frames on grey, the bars in the scheme's selection colours, the hotkeys p and C in the
  // scheme's hotkey colour, and the shadows.
  const shared::ColorScheme& scheme = shared::Scheme();
  // An attribute is background * 16 + foreground: background 2 with foreground 15 gives 47, that
  // is 0x2F. The 0x70 of the next two values is background 7 in the same way.
  auto bar = static_cast<std::uint8_t>(scheme.MenuSelectBg * 16 + scheme.PickSelectFg);
  auto hotkey = static_cast<std::uint8_t>(0x70 + scheme.PickHotkeyFg);
  auto text = static_cast<std::uint8_t>(0x70 + scheme.MenuFg);
  // Blanks are told apart by their attribute too. The bar fills the whole inside of the list and
  // covers its hotkey, while the other entries are coloured only as far as their text reaches and
  // the blanks beside them keep the red of the frame. The hotkey of the second entry is its second
  // letter, as S already belongs to the first.
  EXPECT_EQ(test::AttrPicture(
                1, 2, 32, 9,
                {{0x74, 'r'}, {text, '.'}, {bar, 'B'}, {hotkey, 'h'}, {0x71, 'd'}, {0x08, 's'}}),
            "rrrrrrrrrrrrrrrrrrrrrrrrdddddddd\n"
            "r......................rsddddddd\n"
            "rBBBBBBBBBBBBBBBBBBBBBBrsddddddd\n"
            "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrddd\n"
            "rrBBBBBBBBBBBBBBBBBBBBBBBBBBrsdd\n"
            "rrr.h......................rrsdd\n"
            "drrh....................rrrrrsdd\n"
            "drrrrrrrrrrrrrrrrrrrrrrrrrrrrsdd\n"
            "ddssssssssssssssssssssssssssssdd\n");
  EXPECT_EQ(TextAt(2, 25, 30), "Mit [Positionierungstasten] od");
}

// Enter alone takes the first entry, and Up from there wraps round to the last. A hotkey opens its
// section at once, without Enter and in either case.
TEST_F(SystemInfoMenuTest, EachSectionByHotkeyOrEnter) {
  struct Case {
    std::string typed;
    std::initializer_list<std::uint16_t> keys;
    const char* title;
  } cases[] = {
      {"", {keys::kEnter}, "╡ Systeminformationen ╞"},
      {"", {keys::kDown, keys::kEnter}, "╡ Speicherinformatioen ╞"},
      {"", {keys::kUp, keys::kEnter}, "╡ CMOS Informationen ╞"},
      {"s", {}, "╡ Systeminformationen ╞"},
      {"p", {}, "╡ Speicherinformatioen ╞"},
      {"P", {}, "╡ Speicherinformatioen ╞"},
      {"c", {}, "╡ CMOS Informationen ╞"},
      {"C", {}, "╡ CMOS Informationen ╞"},
  };
  for (const Case& c : cases) {
    SetUp();
    OpenPicker(c.typed, c.keys);
    // The frame ends are part of the title searched for, so an entry of the picker with the same
    // words cannot satisfy the check.
    EXPECT_TRUE(ScreenHas(c.title)) << c.typed << "\n" << ScreenDump();
    // The section is shown over the clean desktop, without the pull-down.
    EXPECT_FALSE(ScreenHas("About         Alt-F1")) << c.typed;
  }
}

// Esc closes the picker only: the pull-down stays open with its second entry current.
TEST_F(SystemInfoMenuTest, EscReturnsToTheMenuWithoutAScreen) {
  OpenPicker("", {keys::kEsc});
  EXPECT_FALSE(ScreenHas("Systeminformationen..."));
  EXPECT_EQ(shell::Menu().CurrentMenu, 1);
  EXPECT_EQ(shell::Menu().CurrentItem, 2);
  EXPECT_EQ(TextAt(3, 4, 11), "Systeminfos");
  EXPECT_TRUE(toolkit::ExitKeys().none());
}

// Left from the first menu wraps round to the sixth. In both directions the neighbour's pull-down
// opens with its first entry current.
TEST_F(SystemInfoMenuTest, LeftAndRightLeaveSidewaysToTheNeighbouringMenu) {
  struct Case {
    std::uint16_t key;
    int menu;
    const char* first_entry;
    int column;
  } cases[] = {{keys::kLeft, 6, "Dez. ASCII Liste drucken", 55},
               {keys::kRight, 2, "Taschenrechner...    F2", 10}};
  for (const Case& c : cases) {
    SetUp();
    OpenPicker("", {c.key});
    EXPECT_EQ(shell::Menu().CurrentMenu, c.menu);
    EXPECT_EQ(shell::Menu().CurrentItem, 1);
    // The size in bytes equals the width in cells only while these entries are plain ASCII; an
    // umlaut takes two bytes in UTF-8.
    EXPECT_EQ(TextAt(c.column, 3, static_cast<int>(std::string(c.first_entry).size())),
              c.first_entry)
        << ScreenDump();
    EXPECT_FALSE(ScreenHas("Systeminformationen..."));
    EXPECT_FALSE(ScreenHas("Systeminfos"));
    EXPECT_TRUE(toolkit::ExitKeys().none()) << "the arrows do not stay exit keys";
  }
}

}  // namespace
}  // namespace zifra::sysinfo
