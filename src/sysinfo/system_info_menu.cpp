/*
 * Runs the small picker for the three information screens and starts the one chosen. While it is
 * open, Left and Right also end it, and they are handed back to the caller instead of starting a
 * screen. The exit keys and the last exit key are toolkit state shared by all lists, so they are
 * set, cleared and read in a fixed order around the pick.
 */
#include "sysinfo/system_info_menu.h"

#include "platform/messages.h"
#include "shared/color_scheme.h"
#include "shared/screen_slots.h"
#include "shared/shared_texts.h"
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

int PickSection(int column, int row) {
  const shared::ColorScheme& scheme = shared::Scheme();
  // PickList gets 1 and 3 as its range and counts from 1, so entries[0] is section 1; the
  // remaining slots stay empty.
  toolkit::PickEntries entries{};
  // Each English entry is padded to its German width, so the list keeps its frame.
  entries[0] = Tr("Systeminformationen...");
  entries[1] = Tr("Speicherinformationen...");
  entries[2] = Tr("CMOS Informationen...");
  toolkit::PickColors colors{.frame = 4,
                             .background = 15,
                             .ignored = scheme.MenuSelectFg,
                             .bar_background = scheme.MenuSelectBg,
                             .text = scheme.MenuFg,
                             .bar = scheme.PickSelectFg,
                             .hotkey = scheme.PickHotkeyFg};
  return toolkit::PickList(column, row, colors, 1, 3, entries, true, false, "",
                           shared::HelpChoose());
}

}  // namespace

std::uint8_t ShowSystemInfoMenu(int column, int row) {
  toolkit::RestoreScreen(shared::kMomentSlot, false);
  toolkit::ExitKeys().reset();
  toolkit::ExitKeys().set(keys::kLeft).set(keys::kRight);
  int section = PickSection(column, row);
  // Cleared before a section opens, so that Left and Right do not stay exit keys for later lists.
  toolkit::ExitKeys().reset();
  toolkit::RestoreScreen(shared::kDesktopSlot, false);
  std::uint8_t exit_key = toolkit::LastExitKey();
  // Tested before the section number, as leaving sideways must not open the entry under the bar.
  if (exit_key == keys::kLeft || exit_key == keys::kRight) return exit_key;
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
    // A number outside 1 to 3 opens nothing and returns 0 like a finished section.
    default:
      break;
  }
  return 0;
}

}  // namespace zifra::sysinfo
