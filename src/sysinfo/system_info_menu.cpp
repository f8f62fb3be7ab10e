#include "sysinfo/system_info_menu.h"

#include "shell/menu.h"
#include "shell/startup.h"
#include "sysinfo/cmos_info.h"
#include "sysinfo/memory_info.h"
#include "sysinfo/system_info.h"
#include "toolkit/dialogs.h"
#include "toolkit/key_codes.h"
#include "toolkit/pick_list.h"
#include "toolkit/screen_stack.h"

namespace zifra::sysinfo {
namespace {

namespace keys = toolkit::keys;

// Slot 0 holds the screen with the open pull-down, slot 1 the clean desktop.
constexpr int kMenuScreenSlot = 0;
constexpr int kDesktopSlot = 1;

int PickSection() {
  const shell::ColorScheme& scheme = shell::Scheme();
  toolkit::PickEntries entries{};
  entries[0] = "Systeminformationen...";
  entries[1] = "Speicherinformationen...";
  entries[2] = "CMOS Informationen...";
  toolkit::PickColors colors{.frame = 4,
                             .background = 15,
                             .ignored = scheme.MenuSelectFg,
                             .bar_background = scheme.MenuSelectBg,
                             .text = scheme.MenuFg,
                             .bar = scheme.PickSelectFg,
                             .hotkey = scheme.PickHotkeyFg};
  const shell::MenuState& menu = shell::Menu();
  return toolkit::PickList(shell::Geometry(menu.CurrentMenu).PullLeft + 1, menu.CurrentItem + 4,
                           colors, 1, 3, entries, true, false, "", shell::HelpChoose());
}

}  // namespace

void ShowSystemInfoMenu() {
  toolkit::RestoreScreen(kMenuScreenSlot, false);
  toolkit::ExitKeys().reset();
  toolkit::ExitKeys().set(keys::kLeft).set(keys::kRight);
  int section = PickSection();
  toolkit::ExitKeys().reset();
  toolkit::RestoreScreen(kDesktopSlot, false);
  std::uint8_t exit_key = toolkit::LastExitKey();
  if (exit_key == keys::kLeft || exit_key == keys::kRight) {
    shell::MenuNavigate(exit_key);
    return;
  }
  switch (section) {
    case 1:
      ShowSystemInfo();
      break;
    case 2:
      ShowMemoryInfo();
      break;
    case 3:
      ShowCmosInfo();
      break;
    default:
      break;
  }
}

}  // namespace zifra::sysinfo
