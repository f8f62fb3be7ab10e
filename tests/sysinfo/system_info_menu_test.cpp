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

namespace keys = testing::keys;
using testing::AttrAt;
using testing::RunEnd;
using testing::ScreenDump;
using testing::ScreenRow;
using testing::TextAt;

class SystemInfoMenuTest : public testing::ProgramTest {
 protected:
  // Down to "Systeminfos" and Enter, then the keys for the picker, up to the next wait.
  void OpenPicker(const std::string& typed = "",
                  std::initializer_list<std::uint16_t> picker_keys = {}) {
    dev.PushKey(keys::kDown);
    dev.PushKey(keys::kEnter);
    if (!typed.empty()) dev.Type(typed);
    for (std::uint16_t key : picker_keys) dev.PushKey(key);
    dev.PushStop();
    ASSERT_EQ(RunProgram(), RunEnd::kStopped) << ScreenDump();
  }

  static bool ScreenHas(const std::string& text) {
    for (int row = 1; row <= 25; ++row) {
      if (ScreenRow(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(SystemInfoMenuTest, PickerOpensBesideTheEntryWithItsHotkeys) {
  OpenPicker();
  const shared::ColorScheme& scheme = shared::Scheme();
  EXPECT_EQ(TextAt(3, 6, 25), " Systeminformationen...  ");
  EXPECT_EQ(TextAt(3, 7, 25), " Speicherinformationen...");
  EXPECT_EQ(TextAt(3, 8, 25), " CMOS Informationen...   ");
  EXPECT_EQ(TextAt(2, 5, 1), "┌");
  EXPECT_EQ(AttrAt(4, 6), scheme.MenuSelectBg * 16 + scheme.PickSelectFg);
  EXPECT_EQ(AttrAt(5, 7), 0x70 + scheme.PickHotkeyFg);  // the p of Speicher...
  EXPECT_EQ(AttrAt(4, 7), 0x70 + scheme.MenuFg);
  EXPECT_EQ(AttrAt(4, 8), 0x70 + scheme.PickHotkeyFg);  // the C of CMOS
  EXPECT_EQ(AttrAt(2, 5), 0x70 + 4);
  EXPECT_EQ(TextAt(2, 25, 30), "Mit [Positionierungstasten] od");
  // The pull-down menu stays open behind the list.
  EXPECT_EQ(TextAt(3, 3, 5), "About");
}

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
    EXPECT_TRUE(ScreenHas(c.title)) << c.typed << "\n" << ScreenDump();
    // The section is shown over the clean desktop, without the pull-down.
    EXPECT_FALSE(ScreenHas("About         Alt-F1")) << c.typed;
  }
}

TEST_F(SystemInfoMenuTest, EscReturnsToTheMenuWithoutAScreen) {
  OpenPicker("", {keys::kEsc});
  EXPECT_FALSE(ScreenHas("Systeminformationen..."));
  EXPECT_EQ(shell::Menu().CurrentMenu, 1);
  EXPECT_EQ(shell::Menu().CurrentItem, 2);
  EXPECT_EQ(TextAt(3, 4, 11), "Systeminfos");
  EXPECT_TRUE(toolkit::ExitKeys().none());
}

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
